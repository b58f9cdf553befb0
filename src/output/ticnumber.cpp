#include "output/ticnumber.h"

#include <string>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/outtext.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

// Enough to find a free name among some hundred thousand; a directory that
// full gets the last number drawn.
constexpr int kMaxDraws = 100000;

bool TicNameTaken(const HatchConfigRec& config, std::string_view number) {
  const Text& autoexec = config.AutoexecDir;
  return FileExists(TicPathFor(config, number)) || FileExists(autoexec + "ma" + number + ".MSG") ||
         FileExists(autoexec + "ma" + number + ".ZER");
}

bool OrderNameTaken(const HatchConfigRec& config, std::string_view number) {
  return FileExists(config.AutoexecDir + "mb" + number + ".msg");
}

Str<6> DrawTicNumber(const HatchConfigRec& config, std::string_view prefix) {
  Str<6> number;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    number = prefix + RandomNumberText();
    if (!TicNameTaken(config, number)) break;
  }
  return number;
}

Str<6> DrawOrderNumber(const HatchConfigRec& config) {
  Str<6> number;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    number = RandomNumberText();
    if (!OrderNameTaken(config, number)) break;
  }
  return number;
}

}  // namespace

void SeedTicNumbers(std::uint64_t seed) {
  SeedRandom(seed);
}

Str<6> RandomNumberText() {
  std::uint32_t a = RandomBelow(9999);
  std::uint32_t b = RandomBelow(9999);
  return Str<6>(std::to_string(a + b * 100000u));
}

void DrawTicNumbers(HatchJobRec& job, const HatchConfigRec& config) {
  job.BoxNoText = job.BoxNo == 10 ? Str<2>("X") : Str<2>(DecimalText(job.BoxNo));
  job.TicNumber = DrawTicNumber(config, job.BoxNoText);
  job.TicNumber2 = DrawOrderNumber(config);
}

void DrawAutoTicNumbers(HatchJobRec& job, const HatchConfigRec& config) {
  // The clean-up knows a TIC file's box by its third character only, so a
  // directory entry's TIC carries it as well.
  DrawTicNumbers(job, config);
}
