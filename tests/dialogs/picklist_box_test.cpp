/*
 * Checks PickBox, which shows a list of boxes and returns the number of the chosen entry, counted
 * from 1, or 0 for no choice. Each test builds entries, queues keys and calls Pick, which reads
 * them until an entry is chosen or Escape comes. Tests of the drawing let the keys run out, so
 * that HeadlessOutOfKeys leaves the window on the screen. The others compare the result and, in
 * part, the restored screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/picklist.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

constexpr std::uint8_t kText = 0x70, kBar = 0x4F, kFrame = 0x71;
constexpr int kCentre = 8;

class PickBoxTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    // Each row gets its own letter, from 'b' in row 1 to 'z' in row 25, so a row put back in the
    // wrong place shows in the comparison.
    for (int y = 1; y <= 25; ++y) WriteAt(1, y, 0x1E, std::string(80, static_cast<char>('a' + y)));
    std::memcpy(before_, VideoMemory, sizeof before_);
  }
  // A hot value is the position of the hot-key character, counted from 1. Entries beyond the end
  // of the hot list get 0, which means no hot key.
  static std::vector<PickEntry> Entries(std::vector<std::string> texts, std::vector<int> hot = {}) {
    std::vector<PickEntry> e;
    for (std::size_t i = 0; i < texts.size(); ++i)
      e.push_back(PickEntry{Str<80>(texts[i]), i < hot.size() ? hot[i] : 0});
    return e;
  }
  static int Pick(const std::vector<PickEntry>& e) {
    return PickBox(kCentre, kText, kBar, kFrame, "Bitte Box ausw\x84hlen:", e, ScreenLook{});
  }
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  bool ScreenUnchanged() const { return std::memcmp(VideoMemory, before_, sizeof before_) == 0; }
  std::uint8_t before_[25 * 160];
};

TEST_F(PickBoxTest, DrawsTheCentredListWithTitleHintAndBar) {
  // Gamma gets no hot value and so has 0.
  auto e = Entries({"Alpha", "Beta", "Gamma"}, {1, 1});
  EXPECT_THROW(Pick(e), HeadlessOutOfKeys);
  // W = 28 (title), x1 = 25, y1 = 7, x2 = 54, y2 = 14.
  EXPECT_EQ(ScreenText(25, 7, 1), "\xC9");
  EXPECT_EQ(ScreenText(54, 14, 1), "\xBC");
  EXPECT_EQ(ScreenText(28, 7, 24), "\xB5 Bitte Box ausw\x84hlen: \xC6");
  EXPECT_EQ(ScreenText(32, 13, 17), "\x18 \x19 \x11\xC4\xD9-Ausw\x84hlen");
  EXPECT_EQ(ScreenText(38, 9, 5), "Alpha");
  EXPECT_EQ(ScreenText(38, 10, 4), "Beta");
  EXPECT_EQ(ScreenText(38, 11, 5), "Gamma");
  // The bar spans the longest entry and one column either side.
  EXPECT_EQ(ScreenAttr(36, 9), kFrame);
  EXPECT_EQ(ScreenAttr(37, 9), kBar);
  EXPECT_EQ(ScreenAttr(43, 9), kBar);
  EXPECT_EQ(ScreenAttr(44, 9), kFrame);
  // Hot-key character of Beta: bright background colour on the frame's background.
  EXPECT_EQ(ScreenAttr(38, 10), 0x7F);
  EXPECT_EQ(ScreenAttr(39, 10), kText);
  // Marks stop at the first entry without a hot key.
  EXPECT_EQ(ScreenAttr(38, 11), kText);
}

TEST_F(PickBoxTest, CursorKeysWrapAroundAndJump) {
  // PgDn and PgUp act as End and Home here: PgDn goes to 3, and the Down after it wraps to 1.
  struct Case {
    std::vector<std::uint8_t> Keys;
    int Result;
  } cases[] = {
      {{}, 1},
      {{kKeyDown, kKeyDown, kKeyDown}, 1},  // Down on the third goes to the first
      {{kKeyUp}, 3},                        // Up on the first goes to the third
      {{kKeyEnd}, 3},
      {{kKeyPgDn, kKeyDown}, 1},
      {{kKeyEnd, kKeyHome}, 1},
      {{kKeyDown, kKeyPgUp}, 1},
  };
  auto e = Entries({"Alpha", "Beta", "Gamma"});
  for (const Case& c : cases) {
    for (std::uint8_t k : c.Keys) HeadlessScan(ScanCodeOf(k));
    HeadlessType("\r");
    EXPECT_EQ(Pick(e), c.Result);
    EXPECT_TRUE(ScreenUnchanged());
  }
}

TEST_F(PickBoxTest, EscapeGivesZeroAndRestoresScreenAndCursor) {
  // Set before the call, so that the check at the end compares with a known shape.
  SetCursorShape(kCursorUnderline);
  auto e = Entries({"Alpha", "Beta"});
  Keys({kKeyDown});
  HeadlessType("\x1B");
  EXPECT_EQ(Pick(e), 0);
  EXPECT_TRUE(ScreenUnchanged());
  EXPECT_EQ(CursorShape(), kCursorUnderline);
}

TEST_F(PickBoxTest, HotKeysChooseAtOnceIgnoringCase) {
  // The hot key of Bingo is its second letter, so "b" means Beta alone. The keys typed differ in
  // case from the entries both ways: "b" for 'B' and "I" for 'i'.
  auto e = Entries({"Alpha", "Beta", "Bingo"}, {1, 1, 2});
  // No Enter follows; a list that waited for one would run out of keys and throw.
  HeadlessType("b");
  EXPECT_EQ(Pick(e), 2);  // the first entry whose hot key matches
  HeadlessType("I");
  EXPECT_EQ(Pick(e), 3);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(PickBoxTest, LettersDoNothingWithoutHotKeys) {
  auto e = Entries({"Alpha", "Beta", "Gamma"});
  // Had "g" moved the bar to Gamma, the Down would wrap to 1 instead of giving 2.
  HeadlessType("bg");
  Keys({kKeyDown});
  HeadlessType("\r");
  EXPECT_EQ(Pick(e), 2);
}

TEST_F(PickBoxTest, HelpOpensAndTheListStaysOpen) {
  auto e = Entries({"Alpha", "Beta"});
  Keys({kKeyF1});
  EXPECT_THROW(Pick(e), HeadlessOutOfKeys);
  EXPECT_EQ(ScreenText(25, 10, 25), "Hilfe fuer Boxwahlfenster");

  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyDown, kKeyF1});
  HeadlessType("\r");  // closes the help only
  // The bar is still on the second entry after the help, so this Down wraps to the first. Had the
  // Enter before it also chosen, the result would be 2.
  Keys({kKeyDown});
  HeadlessType("\r");
  EXPECT_EQ(Pick(e), 1);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickBoxTest, AnEmptyListReturnsZeroWithoutReadingAKey) {
  EXPECT_EQ(Pick({}), 0);
  // An empty text ends the list, so Beta behind it is not offered.
  EXPECT_EQ(Pick(Entries({"", "Beta"})), 0);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickBoxTest, TwelveEntriesAreAllOfferedAndNoMore) {
  std::vector<std::string> names;
  for (int i = 1; i <= 13; ++i) names.push_back("Box " + std::to_string(i));
  auto e = Entries(names);
  // With twelve rows the window runs from row 2 to 2 + 12 + 4 = 18, as three entries gave 7 + 3 +
  // 4 = 14.
  EXPECT_THROW(Pick(e), HeadlessOutOfKeys);
  // y1 = 8 - 6 = 2: entry i on row 3 + i.
  EXPECT_EQ(ScreenText(37, 14, 6), "Box 11");
  EXPECT_EQ(ScreenText(37, 15, 6), "Box 12");
  EXPECT_EQ(ScreenText(25, 16, 1), "\xBA");  // no thirteenth row: the window ends at row 18
  EXPECT_EQ(ScreenText(25, 18, 1), "\xC8");

  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyEnd});
  HeadlessType("\r");
  EXPECT_EQ(Pick(e), 12);
  // Up from the first entry wraps to 12, the last one offered, and the second Up gives 11; entry
  // 13 cannot be reached.
  Keys({kKeyUp, kKeyUp});
  HeadlessType("\r");
  EXPECT_EQ(Pick(e), 11);
}

}  // namespace
