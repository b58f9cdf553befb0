// The automatic-sending run: every entry of KELDRIN.AUT that is due today is
// hatched without a dialog; a log window in the main window shows each file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "autosend/autosendstate.h"
#include "autosend/entrynames.h"
#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/waitingtic.h"
#include "platform/text.h"

// Once through KELDRIN.AUT. Started by -AUTO and by the editor's key 'a'.
// A configuration message that ends the run stops it at once and comes back.
// Each entry, and each file of a directory entry, is hatched with a hatch of
// its own and a copy of the installation that carries the entry's addresses.
// The state gets the run's count of skipped entries.
std::optional<ConfigEnd> RunAutoSend(AutoSendState& state, const HatchConfigRec& config);
// The exit code of a program end after -AUTO that no configuration message
// ended: 1 when an entry was skipped for an error, so a scheduler shows the
// run as failed; 0 otherwise.
int AutoRunExitCode(const AutoSendState& state, const HatchConfigRec& config);

// The hatches waiting in OUTBOUND, read at the start of the run; the run's
// own TIC files are put in as it writes them. The orders that attach TIC
// files are read when the first hatch is withdrawn.
struct AutoWaiting {
  WaitingTicIndex Tics;
  std::optional<TicOrders> Orders;
};

// One run through KELDRIN.AUT: the file with the entry being sent, that
// entry's 1-based position for the lines that name it, the names of every
// file entry, the hatches waiting in OUTBOUND, and the state that counts
// what was skipped.
struct AutoRun {
  AutoSendState& State;
  AutoSendList List;
  int EntryPosition = 0;
  EntryNumberTable EntryNames;
  AutoWaiting Waiting;
};
// What hatching a file or an entry came to: whether one was sent, or the
// configuration message that ends the run.
struct AutoSendResult {
  bool Sent = false;
  std::optional<ConfigEnd> End;
};
// Hatches the current entry's Path as job.FileName with job.BoxNo; not sent
// when the file could not be read (the run then goes on with a line).
AutoSendResult HatchAutoFile(AutoRun& run, HatchJobRec& job, const HatchConfigRec& config);
// The description from the FILE_ID.DIZ or picture header of job.FilePath. Problem is
// the line to log when the archive's listing shows a FILE_ID.DIZ but none
// could be read (the file then goes without a description), empty otherwise;
// End the configuration message that ends the run (no KELDRIN.CRU).
struct AutoDescription {
  Text Problem;
  std::optional<ConfigEnd> End;
};
AutoDescription AutoDescribe(HatchJobRec& job, const HatchConfigRec& config);

// ---------------------------------------------------------------------------
// Pieces of the run.

// 1 Monday .. 7 Sunday, from the DOS weekday (0 Sunday).
int WeekdayNumber(int dosDayOfWeek);
// The configured box the entry was made for: the last whose name, cut to 31
// characters, is the entry's BoxName; 0 when there is none.
int AutoBoxNumber(const HatchConfigRec& config, std::string_view boxName);
// Width of the long lines read from FILE_ID.DIZ for the hatch's box.
int AutoDescWidth(const HatchJobRec& job, const HatchConfigRec& config);
// job.DescLines[1..5] flowed word by word from LongDescLines.
void FlowMausDescription(HatchJobRec& job);

// One line into the log window, onto standard output without a terminal,
// and after the restored screen for -AUTO in a terminal.
void AutoLogLine(const HatchConfigRec& config, std::string_view text);
// The same for an entry that is skipped for an error; counts it.
void AutoSkipLine(AutoRun& run, const HatchConfigRec& config, std::string_view text);

// The hatches waiting in OUTBOUND, as the run starts.
AutoWaiting AutoReadWaiting(const HatchConfigRec& config);
// Whether the hatch's CRC is needed to judge the entry's file against them.
bool AutoWaitingNeedsCrc(const AutoWaiting& waiting, const HatchJobRec& job,
                         const AutoSendEntryRec& entry);
// What they mean for the current file with this CRC: another file of its
// name waits (Conflict), or, for a directory entry, the file waits unchanged
// for the same box and area (Unchanged); Stale are the entry's own earlier
// announcements of the file, from before it changed, which go before it is
// hatched again.
struct AutoWaitingVerdict {
  Str<12> Conflict, Unchanged;
  std::vector<Str<12>> Stale;
};
AutoWaitingVerdict AutoJudgeWaiting(const AutoWaiting& waiting, const HatchJobRec& job,
                                    const AutoSendEntryRec& entry, const HatchConfigRec& config,
                                    std::uint32_t crc);
void AutoWithdrawStale(AutoWaiting& waiting, const HatchConfigRec& config,
                       const AutoWaitingVerdict& verdict);
// The hatch's TIC file has been written.
void AutoNoteWritten(AutoWaiting& waiting, const HatchJobRec& job, const HatchConfigRec& config);

enum class ScrollDirection { Up, Down };
// Video BIOS functions 06h/07h over the rectangle (1-based); lines 0 or at
// least height clears it.
void ScrollWindow(int top, int left, int height, int width, ScrollDirection direction, int lines,
                  std::uint8_t attr);
