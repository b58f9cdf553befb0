#include "autosend/autorun.h"

#include <algorithm>
#include <vector>

#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "outbound/filecopy.h"
#include "output/announce.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/errortext.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"

int AutoSkippedCount = 0;

namespace {

// 1-based, for the lines that name an entry.
int EntryPosition = 0;

constexpr std::uint8_t kOrdinaryFilesOnly = kAttrArchive;
constexpr std::size_t kMaxDirLength = 67;

Str<12> NameOfPath(std::string_view path) {
  std::size_t slash = path.find_last_of("\\:");
  return Str<12>(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Text SkippedForError(std::string_view path, int code) {
  return Text(path) + ": " + DosErrorText(code) + ", übersprungen"_cp;
}

// Runs the step; a run-time error inside it is given back as its code
// instead of ending the program. The ends that are not errors (a normal
// end, the operator's break) still end it.
template <typename Step>
int ErrorOf(Step step) {
  try {
    step();
  } catch (const ProgramExit& e) {
    if (e.Code == kExitNormal || e.Code == kExitBreak) throw;
    return e.Code;
  }
  return kErrNone;
}

// A file that cannot be read cannot be sent either: it is found out before
// anything is written for it.
void ReadFirstByte(std::string_view path) {
  DosFile file;
  Must(FileOpen(file, path, FileMode::Read));
  char byte;
  BlockRead(file, &byte, 1);
  FileClose(file);
}

// The stamp of the entry's file, read through the file as DOS does; false
// when it cannot be opened (the entry then counts as unchanged). A file that
// is there but cannot be opened is named, as one that cannot be read.
bool CurrentStamp(std::uint32_t& stamp) {
  DosFile file;
  if (int err = FileOpen(file, AutoSendEntry.Path, FileMode::Read); err != kErrNone) {
    if (FileExists(AutoSendEntry.Path)) AutoSkipLine(SkippedForError(AutoSendEntry.Path, err));
    return false;
  }
  stamp = GetFileTime(file);
  FileClose(file);
  return true;
}

void StoreFileTime(int index, std::uint32_t stamp) {
  AutoSendEntry.FileTime = stamp;
  SeekAutoSendEntry(index);
  WriteAutoSendEntry();
}

void TakeBoxData() {
  // The configured box decides, not the entry's name, which may be cut
  // before its "SAUG TAUSCH".
  HatchJob.MausDataFile = IsMausBoxName(HatchConfig.Boxes[HatchJob.BoxNo].Name) ? "m" : "";
  HatchJob.IsMaus = !HatchJob.MausDataFile.empty();
  HatchJob.MausName = AutoSendEntry.MausName;
  for (int c = 1; c <= 4; ++c) HatchJob.MausCriteria[c] = AutoSendEntry.MausCriteria[c];
  // The entry keeps no group: one chosen in an earlier dialog must not travel along.
  HatchJob.MausGroupText.clear();
}

// The names of every file entry, worked out once for the whole file.
std::vector<EntryNumbers> EntryNames;

void ReadEntryNames(int count) {
  std::vector<AutoEntryName> names(static_cast<std::size_t>(count));
  // Many records at a time: the run reads the file once more afterwards.
  constexpr int kRecordsPerRead = 128;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(kRecordsPerRead) * kAutoRecordSize);
  AutoSendEntryRec entry;
  SeekAutoSendEntry(0);
  for (int k = 0; k < count; k += kRecordsPerRead) {
    const int n = std::min(kRecordsPerRead, count - k);
    const std::size_t bytes = static_cast<std::size_t>(n) * kAutoRecordSize;
    if (BlockRead(AutoSendFile, block.data(), bytes) != bytes) Halt(kErrDiskRead);
    for (int i = 0; i < n; ++i) {
      DecodeAutoSendEntry(block.data() + static_cast<std::size_t>(i) * kAutoRecordSize, entry);
      names[static_cast<std::size_t>(k + i)] = {entry.IsDirectoryEntry, entry.TicName};
    }
  }
  EntryNames = AutoEntryNumberTable(names);
}

void EntryTicNumbers(int position) {
  const EntryNumbers& n = EntryNames[static_cast<std::size_t>(position - 1)];
  HatchJob.TicNumber = n.Tic;
  HatchJob.TicNumber2 = n.Order;
}

AutoSendResult SendFileEntry(int position) {
  if (HasWildcard(AutoSendEntry.Path)) {
    AutoSkipLine(AutoSendEntry.Path + ": Platzhalter im Dateinamen, übersprungen"_cp);
    return {};
  }
  EntryTicNumbers(position);
  HatchJob.FileName = NameOfPath(AutoSendEntry.Path);
  if (!FileExists(AutoSendEntry.Path)) return {};
  return HatchAutoFile();
}

AutoSendResult SendDirectoryEntry() {
  Text directory = AutoDirectoryPath(Copy(AutoSendEntry.Path, 1, kMaxDirLength));
  // Without a path the search would send the current directory.
  if (directory.empty()) {
    AutoSkipLine("Verzeichnis ohne Pfad, übersprungen"_cp);
    return {};
  }
  AutoSendResult result;
  SearchRec rec;
  for (int err = FindFirst(directory + "*.*", kOrdinaryFilesOnly, rec); err == kErrNone;
       err = FindNext(rec)) {
    if (rec.Attr & (kAttrDirectory | kAttrHidden | kAttrSystem | kAttrVolumeId)) continue;
    DrawAutoTicNumbers(HatchJob, HatchConfig);
    AutoSendEntry.Path = directory + rec.Name;
    HatchJob.FileName = rec.Name;
    AutoSendResult file = HatchAutoFile();
    if (file.End) return file;
    if (file.Sent) result.Sent = true;
  }
  return result;
}

// The entry just read, at 0-based index; sent when a file was hatched.
AutoSendResult SendEntry(int index) {
  int weekday = WeekdayNumber(GetDate().DayOfWeek);
  std::uint32_t stamp = 0;
  bool changed = true;
  if (AutoSendEntry.SendOnChange) changed = CurrentStamp(stamp) && stamp != AutoSendEntry.FileTime;
  // A change seen on a day without a tick is not remembered: the next ticked
  // day still sees it and sends it.
  if (!changed || !TestBit(AutoSendEntry.Weekdays, weekday)) return {};

  HatchJob.BoxNo = AutoBoxNumber(AutoSendEntry.BoxName);
  if (HatchJob.BoxNo == 0) {
    AutoSkipLine("Box " + AutoSendEntry.BoxName + " fehlt in CFG, übersprungen"_cp);
    return {};
  }
  TakeBoxData();
  if (AutoSendEntry.IsDirectoryEntry) return SendDirectoryEntry();
  AutoSendResult result = SendFileEntry(index + 1);
  // Only a change that has been sent is remembered: a failed hatch is tried again.
  if (result.Sent && AutoSendEntry.SendOnChange) StoreFileTime(index, stamp);
  return result;
}

}  // namespace

int WeekdayNumber(int dosDayOfWeek) {
  return dosDayOfWeek == 0 ? 7 : dosDayOfWeek;
}

int AutoBoxNumber(std::string_view boxName) {
  if (boxName.empty()) return 0;
  int found = 0;
  // The entry holds the name cut to 31 characters.
  for (int n = 1; n <= HatchConfig.BoxCount && n <= kMaxBoxes; ++n)
    if (Copy(HatchConfig.Boxes[n].Name, 1, 31) == boxName) found = n;
  return found;
}

void AutoSkipLine(std::string_view text) {
  ++AutoSkippedCount;
  AutoLogLine(text);
}

AutoSendResult HatchAutoFile() {
  const AutoSendEntryRec& entry = AutoSendEntry;
  BoxEntry& box = HatchConfig.Boxes[HatchJob.BoxNo];
  if (int err = ErrorOf([&] { ReadFirstByte(entry.Path); }); err != kErrNone) {
    AutoSkipLine(SkippedForError(entry.Path, err));
    return {};
  }
  // The box was found by this name; its full name stays, so that a name
  // longer than the entry's 31 characters is not cut in the orders.
  HatchJob.AreaNo = 1;
  HatchJob.AreaText = entry.AreaText;
  box.OwnAddress = entry.BoxOwnAddress;
  box.PointNumber = entry.BoxPointNumber;
  HatchJob.FilePath = entry.Path;
  std::size_t at = Pos("@", box.Name);
  box.Address = at > 0 ? Copy(box.Name, at + 1) : Text(box.Name);

  // What waits in OUTBOUND is judged before the file's line: a file that is
  // not sent gets one line only.
  AutoWaitingVerdict waiting;
  bool haveCrc = false;
  if (AutoWaitingNeedsCrc()) {
    if (int err = ErrorOf([&] { HatchJob.Crc = Crc32OfFile(HatchJob.FilePath); });
        err != kErrNone) {
      AutoSkipLine(SkippedForError(entry.Path, err));
      return {};
    }
    haveCrc = true;
    waiting = AutoJudgeWaiting(HatchJob.Crc);
    if (!waiting.Unchanged.empty()) {
      AutoLogLine(HatchJob.FileName + ": unverändert, wartet noch"_cp);
      return {};
    }
    if (!waiting.Conflict.empty()) {
      AutoSkipLine(entry.Path + " (Eintrag " + std::to_string(EntryPosition) + "): anderes " +
                   HatchJob.FileName + " wartet in " + waiting.Conflict + ", übersprungen"_cp);
      return {};
    }
  }

  const Text line = HatchJob.FileName + " wird nach " + box.Address + " gehatcht...";
  AutoLogLine(line);

  HatchJob.Description.clear();
  for (int i = 1; i <= kDescLineCount; ++i) HatchJob.DescLines[i].clear();
  for (int i = 1; i <= kLongDescLineCount; ++i) HatchJob.LongDescLines[i].clear();
  HatchJob.Replaces.clear();

  std::optional<ConfigEnd> end;
  int err = ErrorOf([&] {
    AutoDescription described = entry.AutoDiz ? AutoDescribe() : AutoDescription();
    if (described.End) {
      end = described.End;
      return;
    }
    if (!described.Problem.empty()) AutoSkipLine(described.Problem);
    if (entry.CrcCheck && haveCrc) {
      HatchJob.CrcText = HexLong(HatchJob.Crc);
    } else if (entry.CrcCheck) {
      // The percentage behind the line, which the log window has moved up one row.
      if (line.size() + 5 <= 62)
        ProgressBegin(11 + static_cast<int>(line.size()) + 1, HatchConfig.TopRow + 14,
                      HatchConfig.Colours[1]);
      try {
        HatchJob.Crc = Crc32OfFile(HatchJob.FilePath);
      } catch (...) {
        ProgressEnd();
        throw;
      }
      ProgressEnd();
      HatchJob.CrcText = HexLong(HatchJob.Crc);
    } else {
      HatchJob.CrcText.clear();
    }
  });
  if (end) return {.End = end};
  if (err != kErrNone) {
    AutoSkipLine(SkippedForError(entry.Path, err));
    return {};
  }
  AutoWithdrawStale(waiting);
  // The TIC file first, as the interactive hatch does: no order may attach
  // a TIC file that was never written.
  WriteTicFile(HatchJob, HatchConfig);
  WriteAnnouncement(HatchJob, HatchConfig);
  AutoNoteWritten();
  return {.Sent = true};
}

int AutoRunExitCode() {
  if (ConfigStopExitCode() != 0) return ConfigStopExitCode();
  return HatchConfig.AutoRun && AutoSkippedCount > 0 ? 1 : 0;
}

std::optional<ConfigEnd> RunAutoSend() {
  int top = HatchConfig.TopRow;
  for (int row = top + 3; row <= top + 16; ++row)
    WriteAt(9, row, HatchConfig.Colours[1], Blanks(64));
  AutoSkippedCount = 0;
  bool hatched = false;
  if (FileExists(AutoSendFileName())) {
    OpenAutoSendFile();
    int count = AutoSendCount();
    ReadEntryNames(count);
    AutoReadWaiting();
    SeekAutoSendEntry(0);
    // One pass from the first record on: a write-back rewrites the record
    // just read and so leaves the file at the next one.
    for (int k = 0; k < count; ++k) {
      ReadNextAutoSendEntry();
      EntryPosition = k + 1;
      AutoSendResult entry = SendEntry(k);
      if (entry.End) {
        CloseAutoSendFile();
        return entry.End;
      }
      if (entry.Sent) hatched = true;
    }
    CloseAutoSendFile();
  }
  AutoLogLine(hatched ? "Fertig..." : "Nix zum Hatchen...fertig...");
  return std::nullopt;
}
