#include "output/ticnumber.h"

#include <random>
#include <string>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/outtext.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

bool seeded = false;
std::uint64_t state = 0;

// Once per run: the clock alone repeats for two programs started within the
// same millisecond, so the process adds its own entropy.
void SeedOnce() {
  if (seeded) return;
  std::uint64_t extra = 0;
  try {
    std::random_device device;
    extra = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    extra = reinterpret_cast<std::uintptr_t>(&extra);
  }
  SeedTicNumbers(ClockTicksMs() ^ extra);
}

// splitmix64
std::uint64_t NextRandom() {
  SeedOnce();
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t Random(std::uint32_t limit) {
  return static_cast<std::uint32_t>(NextRandom() % limit);
}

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
  state = seed;
  seeded = true;
}

Str<6> RandomNumberText() {
  std::uint32_t a = Random(9999);
  std::uint32_t b = Random(9999);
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
