// KELDRIN.AUT: the list of files and directories sent without a dialog, a
// file of 466-byte records.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/text.h"

inline constexpr int kAutoRecordSize = 466;

// Byte offsets of the fields inside a record.
inline constexpr int kAutoOfsBoxName = 0;
inline constexpr int kAutoOfsOwnAddress = 32;
inline constexpr int kAutoOfsPointNumber = 64;
inline constexpr int kAutoOfsMausName = 70;
inline constexpr int kAutoOfsAreaText = 151;
inline constexpr int kAutoOfsMausCriteria = 183;
inline constexpr int kAutoOfsDescKind = 187;
inline constexpr int kAutoOfsPath = 188;
inline constexpr int kAutoOfsTicName = 444;
inline constexpr int kAutoOfsFileTime = 457;
inline constexpr int kAutoOfsIsDirectory = 461;
inline constexpr int kAutoOfsWeekdays = 462;
inline constexpr int kAutoOfsCrcCheck = 463;
inline constexpr int kAutoOfsAutoDiz = 464;
inline constexpr int kAutoOfsSendOnChange = 465;

struct AutoSendEntryRec {
  Str<31> BoxName;
  Str<31> BoxOwnAddress;
  Str<5> BoxPointNumber;
  Str<80> MausName;
  Str<31> AreaText;
  std::uint8_t MausCriteria[5] = {};  // [1..4]
  char DescKindLetter = 0;
  Text Path;
  Str<12> TicName;
  std::uint32_t FileTime = 0;
  bool IsDirectoryEntry = false;
  std::uint8_t Weekdays = 0;  // bit 1 Monday .. bit 7 Sunday
  bool CrcCheck = false;
  bool AutoDiz = false;
  bool SendOnChange = false;
};

// KELDRIN.AUT while the editor or the run holds it open, and the one entry
// of it held in memory: the editor's current entry, the run's entry being
// sent.
struct AutoSendList {
  DosFile File;
  AutoSendEntryRec Entry;
};

// The record layout, without any file.
void EncodeAutoSendEntry(const AutoSendEntryRec& entry, std::uint8_t* record);
void DecodeAutoSendEntry(const std::uint8_t* record, AutoSendEntryRec& entry);

// One-byte bit sets, bits 0..7.
bool TestBit(std::uint8_t set, int bit);
void SetBit(std::uint8_t& set, int bit);
void ClearBit(std::uint8_t& set, int bit);
void ToggleBit(std::uint8_t& set, int bit);

Text AutoSendFileName();  // ProgramDir + "KELDRIN.AUT"
// Opens KELDRIN.AUT for reading and writing, creating it empty when missing.
void OpenAutoSendFile(AutoSendList& list);
void CloseAutoSendFile(AutoSendList& list);
// Whole records only: a cut-off last record does not count.
int AutoSendCount(AutoSendList& list);
void SeekAutoSendEntry(AutoSendList& list, int index);  // 0-based
void SeekAutoSendEnd(AutoSendList& list);
// Reads the record at 0-based index into the current entry.
void ReadAutoSendEntry(AutoSendList& list, int index);
// Reads the record at the file position into the current entry.
void ReadNextAutoSendEntry(AutoSendList& list);
// The same into another record (the editor's list leaves the current entry alone).
void ReadAutoSendRecord(AutoSendList& list, int index, AutoSendEntryRec& entry);
// Writes the current entry at the file position (a record boundary); the
// path is trimmed (a directory's with its closing backslash) and TicName
// follows the position.
void WriteAutoSendEntry(AutoSendList& list);
// A directory path with its closing backslash.
Text AutoDirectoryPath(std::string_view path);
// Removes the entry at 1-based position n; the ones behind it move up.
void DeleteAutoSendEntry(AutoSendList& list, int n);
