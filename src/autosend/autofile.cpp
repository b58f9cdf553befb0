/*
 * Keeps the auto-send entries as fixed-size records in a single file, addressed by 0-based index.
 * Reads and writes act at the file position and move it on one record, so a seek comes first
 * unless access is sequential. list.Entry is the shared buffer: reading into it discards unsaved
 * changes, and writing encodes it.
 */
#include "autosend/records.h"
#include "tui/textutil.h"

Text AutoSendFileName() {
  return ProgramDir() + "KELDRIN.AUT";
}

void OpenAutoSendFile(AutoSendList& list) {
  Text name = AutoSendFileName();
  if (!FileExists(name)) {
    Must(FileOpen(list.File, name, FileMode::Create));
    FileClose(list.File);
  }
  Must(FileOpen(list.File, name, FileMode::ReadWrite));
}

void CloseAutoSendFile(AutoSendList& list) {
  if (FileIsOpen(list.File)) FileClose(list.File);
}

int AutoSendCount(AutoSendList& list) {
  // The division drops a partial record at the end, so an append through SeekAutoSendEnd
  // overwrites it.
  return static_cast<int>(FileSize(list.File) / kAutoRecordSize);
}

void SeekAutoSendEntry(AutoSendList& list, int index) {
  FileSeek(list.File, static_cast<std::uint32_t>(index) * kAutoRecordSize);
}

void SeekAutoSendEnd(AutoSendList& list) {
  SeekAutoSendEntry(list, AutoSendCount(list));
}

namespace {

void ReadRecordHere(DosFile& file, AutoSendEntryRec& entry) {
  std::uint8_t record[kAutoRecordSize];
  if (BlockRead(file, record, kAutoRecordSize) != kAutoRecordSize) Halt(kErrDiskRead);
  DecodeAutoSendEntry(record, entry);
}

}  // namespace

void ReadAutoSendRecord(AutoSendList& list, int index, AutoSendEntryRec& entry) {
  SeekAutoSendEntry(list, index);
  ReadRecordHere(list.File, entry);
}

void ReadNextAutoSendEntry(AutoSendList& list) {
  ReadRecordHere(list.File, list.Entry);
}

void ReadAutoSendEntry(AutoSendList& list, int index) {
  ReadAutoSendRecord(list, index, list.Entry);
}

// An empty path stays empty instead of becoming the root directory.
Text AutoDirectoryPath(std::string_view path) {
  Text dir = path;
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir;
}

void WriteAutoSendEntry(AutoSendList& list) {
  AutoSendEntryRec& entry = list.Entry;
  // Taken before the write moves the position: at index 2 the entry becomes UT3, whatever TicName
  // it had.
  int position = static_cast<int>(FilePos(list.File) / kAutoRecordSize) + 1;
  entry.Path = TrimText(entry.Path, true);
  if (entry.IsDirectoryEntry) {
    // Without it the run would search the directory's name as a prefix.
    entry.Path = AutoDirectoryPath(entry.Path);
    entry.TicName.clear();
  } else {
    entry.TicName = "UT" + std::to_string(position);
  }
  std::uint8_t record[kAutoRecordSize];
  EncodeAutoSendEntry(entry, record);
  BlockWrite(list.File, record, kAutoRecordSize);
}

// n is 1-based. With n = 2 of 4, indexes 2 and 3 move to 1 and 2, are renamed UT2 and UT3, and the
// file is cut at index 3.
void DeleteAutoSendEntry(AutoSendList& list, int n) {
  int count = AutoSendCount(list);
  if (n < 1 || n > count) return;
  for (int k = n; k <= count - 1; ++k) {
    ReadAutoSendEntry(list, k);
    SeekAutoSendEntry(list, k - 1);
    WriteAutoSendEntry(list);
  }
  SeekAutoSendEntry(list, count - 1);
  FileTruncate(list.File);
}
