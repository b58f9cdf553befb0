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

// The TIC file a file entry replaces; none for a directory entry.
Text OwnTicName(const HatchJobRec& job, const AutoSendEntryRec& entry) {
  return entry.IsDirectoryEntry ? Text() : "TK" + job.TicNumber + ".TIC";
}

// What the hatch's TIC file will say (its time plays no part).
WaitingTic TicOf(const HatchJobRec& job, const HatchConfigRec& config) {
  return ParseWaitingTic("TK" + job.TicNumber + ".TIC", TicFileText(job, config, DosDateTime{}));
}

}  // namespace

AutoWaiting AutoReadWaiting(const HatchConfigRec& config) {
  return {.Tics = ReadWaitingTicIndex(config), .Orders = std::nullopt};
}

bool AutoWaitingNeedsCrc(const AutoWaiting& waiting, const HatchJobRec& job,
                         const AutoSendEntryRec& entry) {
  const Text own = OwnTicName(job, entry);
  return CrcDecides(waiting.Tics.Of(job.FileName, own), job.FileName, own);
}

AutoWaitingVerdict AutoJudgeWaiting(const AutoWaiting& waiting, const HatchJobRec& job,
                                    const AutoSendEntryRec& entry, const HatchConfigRec& config,
                                    std::uint32_t crc) {
  AutoWaitingVerdict verdict;
  const Text own = OwnTicName(job, entry);
  std::vector<WaitingTic> others = waiting.Tics.Of(job.FileName, own);
  if (entry.IsDirectoryEntry) {
    const WaitingTic mine = TicOf(job, config);
    if (const WaitingTic* tic = SameAnnouncement(others, mine, crc)) {
      verdict.Unchanged = tic->Name;
      return verdict;
    }
    // Its own announcement of this very file, made before the file changed:
    // its CRC is wrong now, so it goes.
    for (const WaitingTic* tic : EarlierAnnouncements(others, mine, crc))
      if (SameUpperCase(HatchedPathOf(config, tic->Name), entry.Path))
        verdict.Stale.push_back(tic->Name);
    std::erase_if(others, [&](const WaitingTic& t) {
      return std::ranges::any_of(
          verdict.Stale, [&](const Str<12>& stale) { return SameUpperCase(t.Name, stale); });
    });
  }
  if (const WaitingTic* tic = ConflictingTic(others, job.FileName, crc, own))
    verdict.Conflict = tic->Name;
  return verdict;
}

void AutoWithdrawStale(AutoWaiting& waiting, const HatchConfigRec& config,
                       const AutoWaitingVerdict& verdict) {
  for (const Str<12>& stale : verdict.Stale) {
    if (!waiting.Orders) waiting.Orders = ReadTicOrders(config);
    WithdrawHatch(config, stale, *waiting.Orders);
    waiting.Tics.Remove(stale);
  }
}

void AutoNoteWritten(AutoWaiting& waiting, const HatchJobRec& job, const HatchConfigRec& config) {
  waiting.Tics.Put(TicOf(job, config));
  if (waiting.Orders && !job.IsMaus)
    waiting.Orders->Put(TicPathFor(config, job.TicNumber), Text("mb") + job.TicNumber2 + ".msg");
}
