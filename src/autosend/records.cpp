/*
 * Converts an entry of the automatic sending to and from its fixed record of bytes, and handles
 * one-byte bit sets. Encoding clears the whole record and then puts each field at its own offset;
 * decoding reads the same offsets, so the two must change together. Both work on a buffer of the
 * caller's, which must hold kAutoRecordSize bytes, and touch no file.
 */
#include "autosend/records.h"

#include <cstring>

namespace {

template <std::size_t N>
void PutText(std::uint8_t* record, int offset, const Str<N>& text) {
  // The length byte alone ends the text, no terminator is written. BoxName takes 1 + 31 bytes and
  // so ends right where the own address starts at 32.
  record[offset] = static_cast<std::uint8_t>(text.size());
  std::memcpy(record + offset + 1, text.data(), text.size());
}

// A length byte beyond the field's room is cut to the room, so a damaged
// record never reads into the next field.
template <std::size_t N>
void GetText(const std::uint8_t* record, int offset, Str<N>& text) {
  std::size_t len = record[offset];
  if (len > N) len = N;
  text = std::string_view(reinterpret_cast<const char*>(record + offset + 1), len);
}

// The low byte goes first whatever the machine's byte order: 0x12345678 is stored as 78 56 34 12.
void PutLong(std::uint8_t* record, int offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLong(const std::uint8_t* record, int offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | record[offset + i];
  return value;
}

}  // namespace

void EncodeAutoSendEntry(const AutoSendEntryRec& e, std::uint8_t* record) {
  // PutText writes only the characters a text has, so without this the rest of a field would keep
  // what the buffer held before.
  std::memset(record, 0, kAutoRecordSize);
  PutText(record, kAutoOfsBoxName, e.BoxName);
  PutText(record, kAutoOfsOwnAddress, e.BoxOwnAddress);
  PutText(record, kAutoOfsPointNumber, e.BoxPointNumber);
  PutText(record, kAutoOfsMausName, e.MausName);
  PutText(record, kAutoOfsAreaText, e.AreaText);
  for (int c = 1; c <= 4; ++c) record[kAutoOfsMausCriteria + c - 1] = e.MausCriteria[c];
  record[kAutoOfsDescKind] = static_cast<std::uint8_t>(e.DescKindLetter);
  PutText(record, kAutoOfsPath, e.Path);
  PutText(record, kAutoOfsTicName, e.TicName);
  PutLong(record, kAutoOfsFileTime, e.FileTime);
  record[kAutoOfsIsDirectory] = e.IsDirectoryEntry ? 1 : 0;
  record[kAutoOfsWeekdays] = e.Weekdays;
  record[kAutoOfsCrcCheck] = e.CrcCheck ? 1 : 0;
  record[kAutoOfsAutoDiz] = e.AutoDiz ? 1 : 0;
  record[kAutoOfsSendOnChange] = e.SendOnChange ? 1 : 0;
}

void DecodeAutoSendEntry(const std::uint8_t* record, AutoSendEntryRec& e) {
  GetText(record, kAutoOfsBoxName, e.BoxName);
  GetText(record, kAutoOfsOwnAddress, e.BoxOwnAddress);
  GetText(record, kAutoOfsPointNumber, e.BoxPointNumber);
  GetText(record, kAutoOfsMausName, e.MausName);
  GetText(record, kAutoOfsAreaText, e.AreaText);
  // The record has no byte for index 0; clearing it keeps a reused entry from carrying an old
  // value.
  e.MausCriteria[0] = 0;
  for (int c = 1; c <= 4; ++c) e.MausCriteria[c] = record[kAutoOfsMausCriteria + c - 1];
  e.DescKindLetter = static_cast<char>(record[kAutoOfsDescKind]);
  GetText(record, kAutoOfsPath, e.Path);
  GetText(record, kAutoOfsTicName, e.TicName);
  e.FileTime = GetLong(record, kAutoOfsFileTime);
  // Any non-zero byte counts as true, though encoding writes just 0 or 1.
  e.IsDirectoryEntry = record[kAutoOfsIsDirectory] != 0;
  e.Weekdays = record[kAutoOfsWeekdays];
  e.CrcCheck = record[kAutoOfsCrcCheck] != 0;
  e.AutoDiz = record[kAutoOfsAutoDiz] != 0;
  e.SendOnChange = record[kAutoOfsSendOnChange] != 0;
}

bool TestBit(std::uint8_t set, int bit) {
  return set != 0 && ((set >> bit) & 1) != 0;
}
void SetBit(std::uint8_t& set, int bit) {
  set = static_cast<std::uint8_t>(set | (1u << bit));
}
void ClearBit(std::uint8_t& set, int bit) {
  set = static_cast<std::uint8_t>(set & ~(1u << bit));
}
// Toggling bit 2 turns 0x06 into 0x02, and a second call brings 0x06 back.
void ToggleBit(std::uint8_t& set, int bit) {
  if (TestBit(set, bit))
    ClearBit(set, bit);
  else
    SetBit(set, bit);
}
