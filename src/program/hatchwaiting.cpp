// An interactive hatch against the hatches waiting in OUTBOUND: a file name
// waits with one content only.
#include <vector>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "outbound/filecopy.h"
#include "output/waitingtic.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "program/program.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

int Row(int offset) {
  return HatchConfig.TopRow + offset;
}

bool CopiesIntoOutbound() {
  return HatchConfig.CopyToOutbound && !Contains(HatchJob.FilePath, HatchConfig.OutboundDir);
}

bool AskToWithdraw(const WaitingTic& tic) {
  WriteAt(11, Row(15), Colour(3),
          PadToWidth(tic.Name + " wartet noch mit einem anderen " + HatchJob.FileName + ".", 60));
  const std::string_view question = "Wartenden Hatch zurückziehen und ersetzen (J/N) ?"_cp;
  WriteAt(11, Row(16), Colour(3), PadToWidth(question, 56));
  if (HatchConfig.BlindMode) PlaceCursor(11 + static_cast<int>(question.size()) + 1, Row(16));
  std::uint8_t answer = 0;
  ReadKeyCode(answer, false);
  WriteAt(11, Row(15), Colour(1), Blanks(60));
  WriteAt(11, Row(16), Colour(1), Blanks(56));
  return answer == 'j';
}

}  // namespace

bool WaitingHatchesGiveWay() {
  std::vector<WaitingTic> tics = ReadWaitingTics(HatchConfig);
  if (CopiesIntoOutbound())
    TakeCrcOfCopy(HatchConfig, tics, HatchJob.FileName,
                  HatchConfig.OutboundDir + HatchJob.FileName);
  if (!CrcDecides(tics, HatchJob.FileName, "")) return true;
  // A Maus hatch has no CRC of its own; the comparison needs one all the same.
  const std::uint32_t crc = HatchJob.IsMaus ? Crc32OfFile(HatchJob.FilePath) : HatchJob.Crc;
  while (const WaitingTic* tic = ConflictingTic(tics, HatchJob.FileName, crc, "")) {
    if (!AskToWithdraw(*tic)) return false;
    const Str<12> name = tic->Name;
    WithdrawHatch(HatchConfig, name);
    std::erase_if(tics, [&](const WaitingTic& t) { return t.Name == name; });
  }
  return true;
}
