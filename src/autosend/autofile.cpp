/*
 * Keeps the entries as consecutive fixed-size records in one shared open file. Reads and writes
 * start at the file position and leave it one record further on, so a rewrite needs a seek back
 * first.
 */
#include "autosend/records.h"
#include "tui/textutil.h"

DosFile AutoSendFile;

Text AutoSendFileName() {
  return ProgramDir() + "KELDRIN.AUT";
}

void OpenAutoSendFile() {
  Text name = AutoSendFileName();
  // A missing file is created and closed again, so the open below serves both cases.
  if (!FileExists(name)) {
    Must(FileOpen(AutoSendFile, name, FileMode::Create));
    FileClose(AutoSendFile);
  }
  Must(FileOpen(AutoSendFile, name, FileMode::ReadWrite));
}

void CloseAutoSendFile() {
  if (FileIsOpen(AutoSendFile)) FileClose(AutoSendFile);
}

int AutoSendCount() {
  return static_cast<int>(FileSize(AutoSendFile) / kAutoRecordSize);
}

void SeekAutoSendEntry(int index) {
  FileSeek(AutoSendFile, static_cast<std::uint32_t>(index) * kAutoRecordSize);
}

// Goes behind the last whole record: with 1000 bytes that is offset 932, so an appended record
// starts on a boundary.
void SeekAutoSendEnd() {
  SeekAutoSendEntry(AutoSendCount());
}

namespace {

void ReadRecordHere(AutoSendEntryRec& entry) {
  std::uint8_t record[kAutoRecordSize];
  if (BlockRead(AutoSendFile, record, kAutoRecordSize) != kAutoRecordSize) Halt(kErrDiskRead);
  DecodeAutoSendEntry(record, entry);
}

}  // namespace

void ReadAutoSendRecord(int index, AutoSendEntryRec& entry) {
  SeekAutoSendEntry(index);
  ReadRecordHere(entry);
}

void ReadNextAutoSendEntry() {
  ReadRecordHere(AutoSendEntry);
}

void ReadAutoSendEntry(int index) {
  ReadAutoSendRecord(index, AutoSendEntry);
}

Text AutoDirectoryPath(std::string_view path) {
  Text dir = path;
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir;
}

void WriteAutoSendEntry() {
  // Taken before the write moves the position: offset 932 gives position 3 and the name "UT3".
  int position = static_cast<int>(FilePos(AutoSendFile) / kAutoRecordSize) + 1;
  AutoSendEntry.Path = TrimText(AutoSendEntry.Path, true);
  if (AutoSendEntry.IsDirectoryEntry) {
    // Without it the run would search the directory's name as a prefix.
    AutoSendEntry.Path = AutoDirectoryPath(AutoSendEntry.Path);
    AutoSendEntry.TicName.clear();
  } else {
    AutoSendEntry.TicName = "UT" + std::to_string(position);
  }
  std::uint8_t record[kAutoRecordSize];
  EncodeAutoSendEntry(AutoSendEntry, record);
  BlockWrite(AutoSendFile, record, kAutoRecordSize);
}

// For n = 2 of 4, records 3 and 4 move to places 2 and 3 and the file is cut after three. Each
// write renames the TicName to its new position. The current entry is overwritten on the way, so
// callers must read it again.
void DeleteAutoSendEntry(int n) {
  int count = AutoSendCount();
  if (n < 1 || n > count) return;
  for (int k = n; k <= count - 1; ++k) {
    ReadAutoSendEntry(k);
    SeekAutoSendEntry(k - 1);
    WriteAutoSendEntry();
  }
  SeekAutoSendEntry(count - 1);
  FileTruncate(AutoSendFile);
}
