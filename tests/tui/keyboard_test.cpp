#include "tui/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/screen.h"

namespace {

using KeyboardTest = HeadlessTest;

struct FoldCase {
  std::uint8_t Scan, Ext;
};

TEST(KeyFold, TableOfTheFoldedKeys) {
  const FoldCase cases[] = {
      {0x3B, 127},
      {0x44, 136},
      {0x85, 137},  // F11 and F12 follow F10
      {0x86, 138},
      {0x68, 139},
      {0x71, 148},
      {0x1E, 151},
      {0x30, 152},
      {0x2E, 153},
      {0x20, 154},
      {0x21, 156},
      {0x17, 159},
      {0x1F, 169},
      {0x11, 173},
      {0x15, 175},
      {0x2C, 176},
      {0x49, 178},
      {0x51, 179},
      {0x48, 180},
      {0x50, 181},
      {0x4B, 191},
      {0x4D, 192},
      {0x47, 196},
      {0x4F, 197},
      {0x5E, 200},
      {0x67, 209},
      {0x0F, 212},
      {0x76, 220},
      {0x84, 221},
      {0x52, 253},
      {0x53, 254},
      // Not in the table: Shift-F1, Ctrl-Left, Shift-F11, nothing.
      {0x54, 0},
      {0x73, 0},
      {0x87, 0},
      {0x00, 0},
  };
  for (const FoldCase& c : cases) EXPECT_EQ(FoldScanCode(c.Scan), c.Ext) << int(c.Scan);
}

TEST(KeyFold, ScanCodeOfReversesEveryFoldedKey) {
  int folded = 0;
  for (int scan = 0; scan < 256; ++scan) {
    std::uint8_t ext = FoldScanCode(static_cast<std::uint8_t>(scan));
    if (ext == 0) continue;
    ++folded;
    EXPECT_EQ(ScanCodeOf(ext), scan);
  }
  EXPECT_EQ(folded, 10 + 2 + 10 + 26 + 8 + 10 + 1 + 2 + 2);
  EXPECT_EQ(ScanCodeOf(0), 0);
  EXPECT_EQ(ScanCodeOf(150), 0);
  // Every Alt letter in alphabetical order.
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_NE(ScanCodeOf(KeyAltLetter(c)), 0) << c;
}

TEST_F(KeyboardTest, ReadKeyCodeGivesCharactersAndFoldedKeys) {
  HeadlessType("a");
  HeadlessScan(0x3B);  // F1
  HeadlessScan(0x54);  // Shift-F1: unknown
  HeadlessKey(13);
  Key key = ReadKeyCode(false);
  EXPECT_EQ(key.Char, 'a');
  EXPECT_EQ(key.Ext, 0);
  key = ReadKeyCode(false);
  EXPECT_EQ(key.Char, 0);
  EXPECT_EQ(key.Ext, kKeyF1);
  key = ReadKeyCode(false);
  EXPECT_EQ(key.Char, 0);
  EXPECT_EQ(key.Ext, 0);
  key = ReadKeyCode(false);
  EXPECT_EQ(key.Char, 13);
  EXPECT_EQ(key.Ext, 0);
}

TEST_F(KeyboardTest, EchoWritesPrintableCharactersAtTheCursor) {
  WriteAt(1, 1, 0x07, "x");  // the screen is in use, so the console writes into it
  ConGotoXY(5, 5);
  HeadlessType("q\x81");
  HeadlessKey(13);
  for (int i = 0; i < 3; ++i) ReadKeyCode(true);
  EXPECT_EQ(ScreenText(5, 5, 3), "q  ");
}

TEST_F(KeyboardTest, StuffedKeysAreReadFirstAndCutTo15) {
  HeadlessType("Z");
  StuffKeys("abcdefghijklmnopqrst");
  EXPECT_EQ(KeyboardBufferContents(), "abcdefghijklmno");
  EXPECT_EQ(ReadKeyCode(false).Char, 'a');
  StuffKeys("xy");  // replaces what is still queued
  EXPECT_EQ(ReadKeyCode(false).Char, 'x');
  EXPECT_EQ(ReadKeyCode(false).Char, 'y');
  EXPECT_EQ(ReadKeyCode(false).Char, 'Z');
}

// A refused key never holds up the keys behind it.
TEST_F(KeyboardTest, ErrorBeepRingsWithoutWaiting) {
  std::uint64_t before = HeadlessElapsedMs();
  ErrorBeep();
  EXPECT_EQ(HeadlessBells(), 1);
  EXPECT_EQ(HeadlessElapsedMs(), before);
  ErrorBeep();
  EXPECT_EQ(HeadlessBells(), 2) << "no key came between: each beep rings";
  Click();
  EXPECT_EQ(HeadlessBells(), 2);
}

// Keys that arrive together (typed ahead, pasted) ring once however many of
// them are refused; a key the program had to wait for starts a new burst.
TEST_F(KeyboardTest, ErrorBeepRingsOncePerBurstOfKeys) {
  const std::string burst(20, 'x');
  HeadlessType(burst);
  HeadlessIdle();
  HeadlessType("yz");
  HeadlessIdle();
  HeadlessType("q");
  for (std::size_t i = 0; i < burst.size(); ++i) {
    ReadKeyCode(false);
    ErrorBeep();
  }
  EXPECT_EQ(HeadlessBells(), 1) << "the last key of the burst too";
  ReadKeyCode(false);
  ErrorBeep();
  ReadKeyCode(false);
  ErrorBeep();
  EXPECT_EQ(HeadlessBells(), 2);
  EXPECT_EQ(ReadKeyCode(false).Char, 'q');
  ErrorBeep();
  EXPECT_EQ(HeadlessBells(), 3);
  EXPECT_EQ(HeadlessElapsedMs(), 0u);
}

TEST_F(KeyboardTest, AnIdleKeyboardAnswersNoKeyOnce) {
  HeadlessType("a");
  HeadlessIdle();
  HeadlessType("b");
  EXPECT_TRUE(KeyPressed());
  ReadKeyCode(false);
  EXPECT_FALSE(KeyPressed()) << "the user paused here";
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKeyCode(false).Char, 'b');
}

}  // namespace
