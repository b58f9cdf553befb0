#include "autosend/autorun.h"

#include "app/config.h"
#include "app/filecopy.h"
#include "app/hatchjob.h"
#include "autosend/records.h"
#include "output/announce.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"

int AutoSkippedEntries = 0;

namespace {

constexpr std::uint8_t kOrdinaryFilesOnly = kAttrArchive;
constexpr std::size_t kMaxDirLength = 67;

Str<12> NameOfPath(std::string_view path) {
  std::size_t slash = path.find_last_of("\\:");
  return Str<12>(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// True when the file's stamp differs from the one remembered; the new stamp
// is written back at once, so a change on a day without a tick is not sent
// later. A file that cannot be opened counts as unchanged.
bool FileChanged(int index) {
  DosFile file;
  if (FileOpen(file, AutoSendEntry.Path, FileMode::Read) != kErrNone) return false;
  std::uint32_t stamp = GetFileTime(file);
  FileClose(file);
  if (stamp == AutoSendEntry.FileTime) return false;
  AutoSendEntry.FileTime = stamp;
  SeekAutoSendEntry(index);
  WriteAutoSendEntry();
  return true;
}

void TakeBoxData() {
  HatchJob.MausDataFile = IsMausBoxName(AutoSendEntry.BoxName) ? "m" : "";
  HatchJob.IsMaus = !HatchJob.MausDataFile.empty();
  HatchJob.MausName = AutoSendEntry.MausName;
  for (int c = 1; c <= 4; ++c) HatchJob.MausCriteria[c] = AutoSendEntry.MausCriteria[c];
  // The entry keeps no group: one chosen in an earlier dialog must not travel along.
  HatchJob.MausGroupText.clear();
}

bool SendFileEntry() {
  Str<12> ticName = AutoSendEntry.TicName;
  HatchJob.TicNumber = ticName;
  HatchJob.TicNumber2 = "A" + ticName;
  HatchJob.FileName = NameOfPath(AutoSendEntry.Path);
  if (!FileExists(AutoSendEntry.Path)) return false;
  HatchAutoFile();
  return true;
}

bool SendDirectoryEntry() {
  Text directory = Copy(AutoSendEntry.Path, 1, kMaxDirLength);
  bool sent = false;
  SearchRec rec;
  for (int err = FindFirst(directory + "*.*", kOrdinaryFilesOnly, rec); err == kErrNone;
       err = FindNext(rec)) {
    if (rec.Attr & (kAttrDirectory | kAttrHidden | kAttrSystem | kAttrVolumeId)) continue;
    DrawAutoTicNumbers();
    AutoSendEntry.Path = directory + rec.Name;
    HatchJob.FileName = rec.Name;
    HatchAutoFile();
    sent = true;
  }
  return sent;
}

// One entry of the file at 0-based index; true when a file was hatched.
bool SendEntry(int index) {
  ReadAutoSendEntry(index);
  int weekday = WeekdayNumber(GetDate().DayOfWeek);
  bool changed = AutoSendEntry.SendOnChange ? FileChanged(index) : true;
  if (!changed || !TestBit(AutoSendEntry.Weekdays, weekday)) return false;

  TakeBoxData();
  HatchJob.BoxNo = AutoBoxNumber(AutoSendEntry.BoxName);
  if (HatchJob.BoxNo == 0) {
    AutoLogLine("Box " + AutoSendEntry.BoxName + " fehlt in CFG, übersprungen"_cp);
    ++AutoSkippedEntries;
    return false;
  }
  return AutoSendEntry.IsDirectoryEntry ? SendDirectoryEntry() : SendFileEntry();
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

void HatchAutoFile() {
  const AutoSendEntryRec& entry = AutoSendEntry;
  BoxEntry& box = HatchConfig.Boxes[HatchJob.BoxNo];
  // The box was found by this name; its full name stays, so that a name
  // longer than the entry's 31 characters is not cut in the orders.
  HatchJob.AreaNo = 1;
  ChoiceList[1] = entry.AreaText;
  box.OwnAddress = entry.BoxOwnAddress;
  box.PointNumber = entry.BoxPointNumber;
  HatchJob.FilePath = entry.Path;
  std::size_t at = Pos("@", box.Name);
  box.Address = at > 0 ? Copy(box.Name, at + 1) : Text(box.Name);

  const Text line = HatchJob.FileName + " wird nach " + box.Address + " gehatcht...";
  AutoLogLine(line);

  HatchJob.Description.clear();
  for (int i = 1; i <= kDescLineCount; ++i) HatchJob.DescLines[i].clear();
  for (int i = 1; i <= kLongDescLineCount; ++i) HatchJob.LongDescLines[i].clear();
  HatchJob.Replaces.clear();

  if (entry.AutoDiz) AutoDescribe();
  if (entry.CrcCheck) {
    // The percentage behind the line, which the log window has moved up one row.
    if (line.size() + 5 <= 62)
      ProgressBegin(11 + static_cast<int>(line.size()) + 1, HatchConfig.TopRow + 14,
                    HatchConfig.Colours[1]);
    HatchJob.Crc = Crc32OfFile(HatchJob.FilePath);
    ProgressEnd();
    HatchJob.CrcText = HexLong(HatchJob.Crc);
  } else {
    HatchJob.CrcText.clear();
  }
  WriteAnnouncement();
  WriteTicFile();
}

int AutoRunExitCode() {
  return HatchConfig.AutoRun && AutoSkippedEntries > 0 ? 1 : 0;
}

void RunAutoSend() {
  AutoSkippedEntries = 0;
  int top = HatchConfig.TopRow;
  for (int row = top + 3; row <= top + 16; ++row)
    WriteAt(9, row, HatchConfig.Colours[1], Blanks(64));
  bool hatched = false;
  if (FileExists(AutoSendFileName())) {
    OpenAutoSendFile();
    int count = AutoSendCount();
    for (int k = 0; k < count; ++k)
      if (SendEntry(k)) hatched = true;
    CloseAutoSendFile();
  }
  AutoLogLine(hatched ? "Fertig..." : "Nix zum Hatchen...fertig...");
}
