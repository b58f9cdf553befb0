// The 466-byte record of KELDRIN.AUT, field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autosend/records.h"

namespace {

// Checks the encoding and decoding of the 466-byte record against offsets written out as plain
// numbers, so a shifted field shows up in either direction. A text field is a length byte followed
// by its full room, which is why a room of 31 takes 32 bytes. PutField builds such a field by hand
// and needs a text no longer than the room. Further tests cover texts that fill their room, a
// length byte that is too large, and the bit helpers.
void PutField(std::uint8_t* r, int ofs, const std::string& text, std::size_t room) {
  r[ofs] = static_cast<std::uint8_t>(text.size());
  std::memcpy(r + ofs + 1, text.data(), text.size());
  // bytes behind the text are undefined: fill them with noise
  for (std::size_t i = text.size() + 1; i <= room; ++i) r[ofs + i] = 'Z';
}

AutoSendEntryRec FullEntry() {
  AutoSendEntryRec e;
  e.BoxName = "SAUG TAUSCH Box@MAUSNAME";
  e.BoxOwnAddress = "2:999/99.7";
  e.BoxPointNumber = "12345";
  e.MausName = "Hans Muster";
  e.AreaText = "0 3 12 1 ";
  // The criteria are used from index 1 to 4 and land in the record at bytes 183 to 186.
  e.MausCriteria[1] = 0;
  e.MausCriteria[2] = 3;
  e.MausCriteria[3] = 12;
  e.MausCriteria[4] = 255;
  e.DescKindLetter = 'M';
  e.Path = "C:\\POINT\\INBOUND\\PROG.ZIP";
  e.TicName = "UT7";
  // Four different bytes make a wrong byte order visible: the record holds them as 21 6B 8C 5A.
  e.FileTime = 0x5A8C6B21;
  e.IsDirectoryEntry = false;
  e.Weekdays = 0x2A;
  e.CrcCheck = true;
  e.AutoDiz = false;
  e.SendOnChange = true;
  return e;
}

TEST(AutoSendRecord, HandWrittenRecordReadsBack) {
  std::uint8_t r[kAutoRecordSize];
  // Starting from EE instead of zero keeps a field that was read from the wrong place from passing
  // as an empty or false one.
  std::memset(r, 0xEE, sizeof r);
  PutField(r, 0, "Fido-Box@2:999/99", 31);
  PutField(r, 32, "2:999/99.7", 31);
  PutField(r, 64, "7", 5);
  PutField(r, 70, "", 80);
  PutField(r, 151, "FILES", 31);
  r[183] = 1, r[184] = 2, r[185] = 3, r[186] = 4;
  r[187] = 'L';
  PutField(r, 188, "C:\\IN\\A.ZIP", 255);
  PutField(r, 444, "UT2", 12);
  // The low byte comes first, so 44 33 22 11 reads as 0x11223344.
  r[457] = 0x44, r[458] = 0x33, r[459] = 0x22, r[460] = 0x11;
  r[461] = 0;
  r[462] = 0x82;
  r[463] = 1;
  r[464] = 1;
  r[465] = 0;

  AutoSendEntryRec e;
  DecodeAutoSendEntry(r, e);
  EXPECT_EQ(e.BoxName.sv(), "Fido-Box@2:999/99");
  EXPECT_EQ(e.BoxOwnAddress.sv(), "2:999/99.7");
  EXPECT_EQ(e.BoxPointNumber.sv(), "7");
  EXPECT_TRUE(e.MausName.empty());
  EXPECT_EQ(e.AreaText.sv(), "FILES");
  EXPECT_EQ(e.MausCriteria[1], 1);
  EXPECT_EQ(e.MausCriteria[4], 4);
  EXPECT_EQ(e.DescKindLetter, 'L');
  EXPECT_EQ(e.Path.sv(), "C:\\IN\\A.ZIP");
  EXPECT_EQ(e.TicName.sv(), "UT2");
  EXPECT_EQ(e.FileTime, 0x11223344u);
  EXPECT_FALSE(e.IsDirectoryEntry);
  EXPECT_EQ(e.Weekdays, 0x82);
  EXPECT_TRUE(e.CrcCheck);
  EXPECT_TRUE(e.AutoDiz);
  EXPECT_FALSE(e.SendOnChange);
}

TEST(AutoSendRecord, WrittenRecordFollowsTheLayout) {
  std::uint8_t r[kAutoRecordSize];
  EncodeAutoSendEntry(FullEntry(), r);

  struct TextField {
    int ofs;
    std::string text;
  } texts[] = {
      {0, "SAUG TAUSCH Box@MAUSNAME"},
      {32, "2:999/99.7"},
      {64, "12345"},
      {70, "Hans Muster"},
      {151, "0 3 12 1 "},
      {188, "C:\\POINT\\INBOUND\\PROG.ZIP"},
      {444, "UT7"},
  };
  // Only the length byte and the text itself are compared, because the bytes behind a text are
  // undefined.
  for (const auto& f : texts) {
    SCOPED_TRACE(f.ofs);
    EXPECT_EQ(r[f.ofs], f.text.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r + f.ofs + 1), f.text.size()), f.text);
  }
  struct ByteField {
    int ofs;
    std::uint8_t value;
  } bytes[] = {
      {183, 0},    {184, 3},    {185, 12}, {186, 255},  {187, 'M'}, {457, 0x21}, {458, 0x6B},
      {459, 0x8C}, {460, 0x5A}, {461, 0},  {462, 0x2A}, {463, 1},   {464, 0},    {465, 1},
  };
  for (const auto& f : bytes) {
    SCOPED_TRACE(f.ofs);
    EXPECT_EQ(r[f.ofs], f.value);
  }
}

TEST(AutoSendRecord, FullLengthTextsFillTheirRoomExactly) {
  AutoSendEntryRec e;
  e.BoxName = std::string(40, 'B');  // cut on assignment
  e.MausName = std::string(80, 'M');
  e.Path = std::string(255, 'P');
  e.TicName = std::string(12, 'T');
  e.IsDirectoryEntry = true;
  std::uint8_t r[kAutoRecordSize];
  EncodeAutoSendEntry(e, r);
  EXPECT_EQ(r[0], 31);
  // The length byte at 0 and 31 characters end at byte 31; byte 32 is already the length of the
  // empty BoxOwnAddress.
  EXPECT_EQ(r[31], 'B');
  EXPECT_EQ(r[32], 0);  // the next field is untouched
  EXPECT_EQ(r[70], 80);
  EXPECT_EQ(r[150], 'M');
  // 255 is the most a length byte can express; the path then runs from byte 189 to 443, right up
  // to the TicName field.
  EXPECT_EQ(r[188], 255);
  EXPECT_EQ(r[443], 'P');
  EXPECT_EQ(r[456], 'T');
  EXPECT_EQ(r[461], 1);

  AutoSendEntryRec back;
  DecodeAutoSendEntry(r, back);
  EXPECT_EQ(back.Path.size(), 255u);
  EXPECT_EQ(back.MausName.size(), 80u);
  EXPECT_EQ(back.TicName.sv(), std::string(12, 'T'));
  EXPECT_TRUE(back.IsDirectoryEntry);
}

TEST(AutoSendRecord, DamagedLengthByteStaysInsideItsField) {
  std::uint8_t r[kAutoRecordSize] = {};
  // A decoder that believed the 200 would run on through the following fields; it has to stop at
  // 31 and still find the next field at byte 32.
  r[0] = 200;  // room is 31
  std::memset(r + 1, 'x', 31);
  r[32] = 3;
  std::memcpy(r + 33, "abc", 3);
  AutoSendEntryRec e;
  DecodeAutoSendEntry(r, e);
  EXPECT_EQ(e.BoxName.sv(), std::string(31, 'x'));
  EXPECT_EQ(e.BoxOwnAddress.sv(), "abc");
}

TEST(AutoSendBits, Operations) {
  std::uint8_t set = 0;
  for (int b = 0; b <= 7; ++b) EXPECT_FALSE(TestBit(set, b));
  SetBit(set, 1);
  SetBit(set, 7);
  EXPECT_EQ(set, 0x82);
  EXPECT_TRUE(TestBit(set, 1));
  EXPECT_TRUE(TestBit(set, 7));
  EXPECT_FALSE(TestBit(set, 0));
  ToggleBit(set, 7);
  ToggleBit(set, 3);
  // From 0x82, toggling bit 7 takes 0x80 away and toggling bit 3 adds 0x08, which leaves 0x02 +
  // 0x08 = 0x0A.
  EXPECT_EQ(set, 0x0A);
  ClearBit(set, 1);
  // Clearing a bit twice must leave it clear, where a toggle would set it again.
  ClearBit(set, 1);
  EXPECT_EQ(set, 0x08);
}

}  // namespace
