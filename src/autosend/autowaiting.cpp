// The automatic sending against the hatches that wait in OUTBOUND.
#include <algorithm>
#include <optional>

#include "autosend/autorun.h"
#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/outtext.h"
#include "output/ticfile.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

// Read once per run; the run's own TIC files are put in as it writes them.
WaitingTicIndex Waiting;
// The orders of the TIC files, read when the first hatch is withdrawn.
std::optional<TicOrders> Orders;

// The TIC file a file entry replaces; none for a directory entry.
Text OwnTicName(const HatchJobRec& job, const AutoSendEntryRec& entry) {
  return entry.IsDirectoryEntry ? Text() : "TK" + job.TicNumber + ".TIC";
}

// What the hatch's TIC file will say (its time plays no part).
WaitingTic TicOf(const HatchJobRec& job, const HatchConfigRec& config) {
  return ParseWaitingTic("TK" + job.TicNumber + ".TIC", TicFileText(job, config, DosDateTime{}));
}

bool SamePath(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

}  // namespace

void AutoReadWaiting(const HatchConfigRec& config) {
  Waiting = WaitingTicIndex(ReadWaitingTics(config));
  Orders.reset();
}

bool AutoWaitingNeedsCrc(const HatchJobRec& job, const AutoSendEntryRec& entry) {
  return CrcDecides(Waiting.Of(job.FileName), job.FileName, OwnTicName(job, entry));
}

AutoWaitingVerdict AutoJudgeWaiting(const HatchJobRec& job, const AutoSendEntryRec& entry,
                                    const HatchConfigRec& config, std::uint32_t crc) {
  AutoWaitingVerdict verdict;
  const std::vector<WaitingTic>& same = Waiting.Of(job.FileName);
  std::vector<WaitingTic> others = same;
  if (entry.IsDirectoryEntry) {
    const WaitingTic mine = TicOf(job, config);
    if (const WaitingTic* tic = SameAnnouncement(same, mine, crc)) {
      verdict.Unchanged = tic->Name;
      return verdict;
    }
    // Its own announcement of this very file, made before the file changed:
    // its CRC is wrong now, so it goes.
    for (const WaitingTic* tic : EarlierAnnouncements(same, mine, crc))
      if (SamePath(HatchedPathOf(config, tic->Name), entry.Path))
        verdict.Stale.push_back(tic->Name);
    std::erase_if(others, [&](const WaitingTic& t) {
      for (const Str<12>& stale : verdict.Stale)
        if (SamePath(t.Name, stale)) return true;
      return false;
    });
  }
  if (const WaitingTic* tic = ConflictingTic(others, job.FileName, crc, OwnTicName(job, entry)))
    verdict.Conflict = tic->Name;
  return verdict;
}

void AutoWithdrawStale(const HatchConfigRec& config, const AutoWaitingVerdict& verdict) {
  for (const Str<12>& stale : verdict.Stale) {
    if (!Orders) Orders = ReadTicOrders(config);
    WithdrawHatch(config, stale, *Orders);
    Waiting.Remove(stale);
  }
}

void AutoNoteWritten(const HatchJobRec& job, const HatchConfigRec& config) {
  Waiting.Put(TicOf(job, config));
  if (Orders && !job.IsMaus) {
    std::vector<Text>& mine = (*Orders)[UpperCase(TicPathFor(config, job.TicNumber)).str()];
    const Text order = config.AutoexecDir + "mb" + job.TicNumber2 + ".msg";
    if (std::find(mine.begin(), mine.end(), order) == mine.end()) mine.push_back(order);
  }
}
