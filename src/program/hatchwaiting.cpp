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
#include "program/texts.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

// The same condition as copy in HatchOneFile; if the two differ, a CRC is taken for a copy that is
// not made, or missed for one that is.
bool CopiesIntoOutbound(const HatchJobRec& job, const HatchConfigRec& c) {
  return c.CopyToOutbound && !Contains(job.FilePath, c.OutboundDir);
}

// True on a small j only; every other key, a capital J included, keeps the waiting hatch. Both
// rows are blanked before the answer is returned.
bool AskToWithdraw(const HatchJobRec& job, const HatchConfigRec& c, const WaitingTic& tic) {
  const int top = c.TopRow;
  WriteAt(11, top + 15, c.Colours[3], PadToWidth(OtherWaitsText(tic.Name, job.FileName), 60));
  const std::string_view question = WithdrawQuestionText;
  WriteAt(11, top + 16, c.Colours[3], PadToWidth(question, 56));
  if (c.Look.Blind) PlaceCursor(11 + static_cast<int>(question.size()) + 1, top + 16);
  const std::uint8_t answer = ReadKeyCode(false).Char;
  WriteAt(11, top + 15, c.Colours[1], Blanks(60));
  WriteAt(11, top + 16, c.Colours[1], Blanks(56));
  return answer == 'j';
}

}  // namespace

bool WaitingHatchesGiveWay(const HatchJobRec& job, const HatchConfigRec& config) {
  std::vector<WaitingTic> tics = ReadWaitingTicIndex(config).Of(job.FileName);
  // HatchOneFile calls FinishCopy only after this method returned true, so the new content is not
  // yet under its name in OUTBOUND.
  if (CopiesIntoOutbound(job, config))
    TakeCrcOfCopy(config, tics, job.FileName, config.OutboundDir + job.FileName);
  if (!CrcDecides(tics, job.FileName, "")) return true;
  // A Maus hatch has no CRC of its own; the comparison needs one all the same.
  const std::uint32_t crc = job.IsMaus ? Crc32OfFile(job.FilePath) : job.Crc;
  // Each agreed withdrawal shortens tics, so the search moves on to the next conflict. A refusal
  // ends it, but hatches already withdrawn stay withdrawn.
  while (const WaitingTic* tic = ConflictingTic(tics, job.FileName, crc, "")) {
    if (!AskToWithdraw(job, config, *tic)) return false;
    // A copy, because tic points into the vector that erase_if rearranges.
    const Str<12> name = tic->Name;
    WithdrawHatch(config, name);
    std::erase_if(tics, [&](const WaitingTic& t) { return t.Name == name; });
  }
  return true;
}
