#include "autosend/autorun.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "autosend/records.h"
#include "autosend/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "outbound/filecopy.h"
#include "output/announce.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/scopeguard.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr std::uint8_t kOrdinaryFilesOnly = kAttrArchive;
constexpr std::size_t kMaxDirLength = 67;

Str<12> NameOfPath(std::string_view path) {
  std::size_t slash = path.find_last_of("\\:");
  return Str<12>(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A file that cannot be read cannot be sent either: it is found out before
// anything is written for it. The file stays open for its CRC.
int OpenReadable(DosFile& file, std::string_view path) {
  return RuntimeErrorOf([&] {
    Must(FileOpen(file, path, FileMode::Read));
    char byte;
    BlockRead(file, &byte, 1);
  });
}

AutoSendResult HatchOpenAutoFile(AutoRun& run, HatchJobRec& job, const HatchConfigRec& config,
                                 DosFile& file);

// The stamp of the entry's file, read through the file as DOS does; false
// when it cannot be opened (the entry then counts as unchanged). A file that
// is there but cannot be opened is named, as one that cannot be read.
bool CurrentStamp(AutoRun& run, const HatchConfigRec& config, std::uint32_t& stamp) {
  const Text& path = run.List.Entry.Path;
  DosFile file;
  if (int err = FileOpen(file, path, FileMode::Read); err != kErrNone) {
    if (FileExists(path)) AutoSkipLine(run, config, SkippedForErrorText(path, err));
    return false;
  }
  stamp = GetFileTime(file);
  FileClose(file);
  return true;
}

void StoreFileTime(AutoSendList& list, int index, std::uint32_t stamp) {
  list.Entry.FileTime = stamp;
  SeekAutoSendEntry(list, index);
  WriteAutoSendEntry(list);
}

// What every file of the entry is hatched with: its box and Maus choices.
HatchJobRec EntryHatch(const AutoSendEntryRec& entry, const HatchConfigRec& config, int boxNo) {
  HatchJobRec job;
  job.BoxNo = boxNo;
  // The configured box decides, not the entry's name, which may be cut
  // before its "SAUG TAUSCH".
  job.MausDataFile = IsMausBoxName(config.Boxes[boxNo].Name) ? "m" : "";
  job.IsMaus = !job.MausDataFile.empty();
  job.MausName = entry.MausName;
  for (int c = 1; c <= 4; ++c) job.MausCriteria[c] = entry.MausCriteria[c];
  job.AreaNo = 1;
  job.AreaText = entry.AreaText;
  return job;
}

// The installation as the entry sends: the box with the addresses stored in
// the entry. The box was found by this name; its full name stays, so that a
// name longer than the entry's 31 characters is not cut in the orders.
HatchConfigRec EntryInstallation(const AutoSendEntryRec& entry, const HatchConfigRec& config,
                                 int boxNo) {
  HatchConfigRec entryConfig = config;
  BoxEntry& box = entryConfig.Boxes[boxNo];
  box.OwnAddress = entry.BoxOwnAddress;
  box.PointNumber = entry.BoxPointNumber;
  std::size_t at = Pos("@", box.Name);
  box.Address = at > 0 ? Copy(box.Name, at + 1) : Text(box.Name);
  return entryConfig;
}

// The names of every file entry, worked out once for the whole file.
void ReadEntryNames(AutoRun& run, int count) {
  // Many records at a time: the run reads the file once more afterwards.
  constexpr std::size_t kRecordsPerRead = 128;
  std::vector<std::uint8_t> block(kRecordsPerRead * kAutoRecordSize);
  AutoSendEntryRec entry;
  SeekAutoSendEntry(run.List, 0);
  const auto total = static_cast<std::size_t>(count);
  run.EntryNames = AutoEntryNumberTable(total, [&](std::size_t i) {
    const std::size_t inBlock = i % kRecordsPerRead;
    if (inBlock == 0) {
      const std::size_t bytes = std::min(kRecordsPerRead, total - i) * kAutoRecordSize;
      if (BlockRead(run.List.File, block.data(), bytes) != bytes) Halt(kErrDiskRead);
    }
    DecodeAutoSendEntry(block.data() + inBlock * kAutoRecordSize, entry);
    return AutoEntryName{entry.IsDirectoryEntry, entry.TicName};
  });
}

void EntryTicNumbers(const AutoRun& run, HatchJobRec& job, int position) {
  const EntryNumbers n = run.EntryNames[static_cast<std::size_t>(position - 1)];
  job.TicNumber = n.Tic;
  job.TicNumber2 = n.Order;
}

AutoSendResult SendFileEntry(AutoRun& run, const HatchJobRec& entryJob,
                             const HatchConfigRec& config, int position) {
  const Text& path = run.List.Entry.Path;
  if (HasWildcard(path)) {
    AutoSkipLine(run, config, WildcardSkippedText(path));
    return {};
  }
  HatchJobRec job = entryJob;
  EntryTicNumbers(run, job, position);
  job.FileName = NameOfPath(path);
  DosFile file;
  if (int err = OpenReadable(file, path); err != kErrNone) {
    // A file that is not there is passed over without a line.
    if (FileExists(path)) AutoSkipLine(run, config, SkippedForErrorText(path, err));
    return {};
  }
  return HatchOpenAutoFile(run, job, config, file);
}

AutoSendResult SendDirectoryEntry(AutoRun& run, const HatchJobRec& entryJob,
                                  const HatchConfigRec& config) {
  Text directory = AutoDirectoryPath(Copy(run.List.Entry.Path, 1, kMaxDirLength));
  // Without a path the search would send the current directory.
  if (directory.empty()) {
    AutoSkipLine(run, config, DirectoryWithoutPathText);
    return {};
  }
  AutoSendResult result;
  SearchRec rec;
  for (int err = FindFirst(directory + "*.*", kOrdinaryFilesOnly, rec); err == kErrNone;
       err = FindNext(rec)) {
    if (rec.Attr & (kAttrDirectory | kAttrHidden | kAttrSystem | kAttrVolumeId)) continue;
    HatchJobRec job = entryJob;
    DrawAutoTicNumbers(job, config);
    run.List.Entry.Path = directory + rec.Name;
    job.FileName = rec.Name;
    AutoSendResult file = HatchAutoFile(run, job, config);
    if (file.End) return file;
    if (file.Sent) result.Sent = true;
  }
  return result;
}

// The entry just read, at 0-based index; sent when a file was hatched.
AutoSendResult SendEntry(AutoRun& run, const HatchConfigRec& config, int index) {
  const AutoSendEntryRec& entry = run.List.Entry;
  int weekday = WeekdayNumber(GetDate().DayOfWeek);
  std::uint32_t stamp = 0;
  bool changed = true;
  if (entry.SendOnChange) changed = CurrentStamp(run, config, stamp) && stamp != entry.FileTime;
  // A change seen on a day without a tick is not remembered: the next ticked
  // day still sees it and sends it.
  if (!changed || !TestBit(entry.Weekdays, weekday)) return {};

  const int boxNo = AutoBoxNumber(config, entry.BoxName);
  if (boxNo == 0) {
    AutoSkipLine(run, config, BoxMissingSkippedText(entry.BoxName));
    return {};
  }
  const HatchJobRec entryJob = EntryHatch(entry, config, boxNo);
  const HatchConfigRec entryConfig = EntryInstallation(entry, config, boxNo);
  if (entry.IsDirectoryEntry) return SendDirectoryEntry(run, entryJob, entryConfig);
  AutoSendResult result = SendFileEntry(run, entryJob, entryConfig, index + 1);
  // Only a change that has been sent is remembered: a failed hatch is tried again.
  if (result.Sent && entry.SendOnChange) StoreFileTime(run.List, index, stamp);
  return result;
}

}  // namespace

int WeekdayNumber(int dosDayOfWeek) {
  return dosDayOfWeek == 0 ? 7 : dosDayOfWeek;
}

int AutoBoxNumber(const HatchConfigRec& config, std::string_view boxName) {
  if (boxName.empty()) return 0;
  int found = 0;
  // The entry holds the name cut to 31 characters.
  for (int n = 1; n <= config.BoxCount && n <= kMaxBoxes; ++n)
    if (Copy(config.Boxes[n].Name, 1, 31) == boxName) found = n;
  return found;
}

void AutoSkipLine(AutoRun& run, const HatchConfigRec& config, std::string_view text) {
  ++run.State.SkippedCount;
  AutoLogLine(config, text);
}

AutoSendResult HatchAutoFile(AutoRun& run, HatchJobRec& job, const HatchConfigRec& config) {
  DosFile file;
  if (int err = OpenReadable(file, run.List.Entry.Path); err != kErrNone) {
    AutoSkipLine(run, config, SkippedForErrorText(run.List.Entry.Path, err));
    return {};
  }
  return HatchOpenAutoFile(run, job, config, file);
}

namespace {

// HatchAutoFile with the entry's file open and found readable.
AutoSendResult HatchOpenAutoFile(AutoRun& run, HatchJobRec& job, const HatchConfigRec& config,
                                 DosFile& file) {
  const AutoSendEntryRec& entry = run.List.Entry;
  const BoxEntry& box = config.Boxes[job.BoxNo];
  job.FilePath = entry.Path;

  // What waits in OUTBOUND is judged before the file's line: a file that is
  // not sent gets one line only.
  AutoWaitingVerdict verdict;
  bool haveCrc = false;
  if (AutoWaitingNeedsCrc(run.Waiting, job, entry)) {
    if (int err = RuntimeErrorOf([&] { job.Crc = Crc32OfOpenFile(file); }); err != kErrNone) {
      AutoSkipLine(run, config, SkippedForErrorText(entry.Path, err));
      return {};
    }
    haveCrc = true;
    verdict = AutoJudgeWaiting(run.Waiting, job, entry, config, job.Crc);
    if (!verdict.Unchanged.empty()) {
      AutoLogLine(config, UnchangedWaitsText(job.FileName));
      return {};
    }
    if (!verdict.Conflict.empty()) {
      AutoSkipLine(
          run, config,
          OtherWaitsSkippedText(entry.Path, run.EntryPosition, job.FileName, verdict.Conflict));
      return {};
    }
  }

  const Text line = HatchingToText(job.FileName, box.Address);
  AutoLogLine(config, line);

  std::optional<ConfigEnd> end;
  int err = RuntimeErrorOf([&] {
    AutoDescription described = entry.AutoDiz ? AutoDescribe(job, config) : AutoDescription();
    if (described.End) {
      end = described.End;
      return;
    }
    if (!described.Problem.empty()) AutoSkipLine(run, config, described.Problem);
    if (entry.CrcCheck && haveCrc) {
      job.CrcText = HexLong(job.Crc);
    } else if (entry.CrcCheck) {
      // The percentage behind the line, which the log window has moved up one row.
      std::optional<Progress> progress;
      if (line.size() + 5 <= 62)
        progress.emplace(ProgressSettings{}, 11 + static_cast<int>(line.size()) + 1,
                         config.TopRow + 14, config.Colours[1]);
      {
        const ScopeGuard stopProgress([&] {
          if (progress) progress->End();
        });
        job.Crc = Crc32OfOpenFile(file, progress ? &*progress : nullptr);
      }
      job.CrcText = HexLong(job.Crc);
    }
  });
  if (end) return {.End = end};
  if (err != kErrNone) {
    AutoSkipLine(run, config, SkippedForErrorText(entry.Path, err));
    return {};
  }
  AutoWithdrawStale(run.Waiting, config, verdict);
  // The TIC file first, as the interactive hatch does: no order may attach
  // a TIC file that was never written.
  WriteTicFile(job, config);
  WriteAnnouncement(job, config);
  AutoNoteWritten(run.Waiting, job, config);
  return {.Sent = true};
}

}  // namespace

int AutoRunExitCode(const AutoSendState& state, const HatchConfigRec& config) {
  return config.AutoRun && state.SkippedCount > 0 ? 1 : 0;
}

std::optional<ConfigEnd> RunAutoSend(AutoSendState& state, const HatchConfigRec& config) {
  int top = config.TopRow;
  for (int row = top + 3; row <= top + 16; ++row) WriteAt(9, row, config.Colours[1], Blanks(64));
  state.SkippedCount = 0;
  bool hatched = false;
  if (FileExists(AutoSendFileName())) {
    AutoRun run{state};
    OpenAutoSendFile(run.List);
    int count = AutoSendCount(run.List);
    ReadEntryNames(run, count);
    run.Waiting = AutoReadWaiting(config);
    SeekAutoSendEntry(run.List, 0);
    // One pass from the first record on: a write-back rewrites the record
    // just read and so leaves the file at the next one.
    for (int k = 0; k < count; ++k) {
      ReadNextAutoSendEntry(run.List);
      run.EntryPosition = k + 1;
      AutoSendResult entry = SendEntry(run, config, k);
      if (entry.End) {
        CloseAutoSendFile(run.List);
        return entry.End;
      }
      if (entry.Sent) hatched = true;
    }
    CloseAutoSendFile(run.List);
  }
  AutoLogLine(config, hatched ? RunDoneText : NothingToHatchText);
  return std::nullopt;
}
