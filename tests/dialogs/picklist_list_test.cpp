/*
 * Checks PickFromList, which lets the user choose from an array of slots and closes the gaps in
 * that array as it goes. A test fills slots_, queues keys and calls Pick; the returned slot number
 * refers to the packed array, so the tests read slots_ again afterwards. Last holds the rest of
 * the result: the entry count, whether Escape ended the call and whether a list was shown. If the
 * keys run out, HeadlessOutOfKeys leaves the window on the screen for the drawing checks. Insert
 * mode matters to the search, so tests that need it switch it on themselves.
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

constexpr std::uint8_t kText = 0x70, kBar = 0x2F;
constexpr int kCentre = 9;
constexpr const char* kTitle = "Bitte Kriterium ausw\x84hlen:";

class PickFromListTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    for (int y = 1; y <= 25; ++y) WriteAt(1, y, 0x1E, std::string(80, '.'));
    std::memcpy(before_, VideoMemory, sizeof before_);
  }
  // Slots 1.. from the texts; "" leaves a slot empty.
  void Fill(const std::vector<std::string>& texts) {
    // Clearing first keeps entries of an earlier, longer fill from standing behind the new ones.
    for (auto& s : slots_) s.clear();
    // Slots count from 1, so texts[0] goes to slot 1. There may be no more than kPickSlots texts.
    for (std::size_t i = 0; i < texts.size(); ++i) slots_[i + 1] = texts[i];
  }
  void FillNumbered(int n) {
    std::vector<std::string> t;
    for (int i = 1; i <= n; ++i) t.push_back((i < 10 ? "E0" : "E") + std::to_string(i));
    Fill(t);
  }
  int Pick() {
    // The call changes slots_ itself. If it throws, Last keeps its former value.
    Last = PickFromList(kCentre, kText, kBar, kTitle, slots_, ScreenLook{});
    return Last.Slot;
  }
  ListPick Last;
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  // The text whose row carries the bar (the blank in front of it is barred).
  static bool BarOn(const std::string& text) {
    for (int y = 1; y <= 25; ++y) {
      std::size_t x = ScreenRow(y).find(" " + text);
      // The first row holding the text decides, even if the same text also stands further down.
      if (x != std::string::npos && x > 0) return ScreenAttr(static_cast<int>(x) + 1, y) == kBar;
    }
    return false;
  }
  // Adds no blank in front, unlike BarOn; callers put it into the text themselves.
  static bool Shown(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (ScreenRow(y).find(text) != std::string::npos) return true;
    return false;
  }
  bool ScreenUnchanged() const { return std::memcmp(VideoMemory, before_, sizeof before_) == 0; }
  PickSlots slots_;
  std::uint8_t before_[25 * 160];
};

TEST_F(PickFromListTest, DrawsTheWindowAroundTheEntries) {
  Fill({"Alle", "DOS", "OS/2"});
  EXPECT_THROW(Pick(), HeadlessOutOfKeys);
  // W = 34 (decorated title + 4), x1 = 22, y1 = 8, x2 = 59, y2 = 15.
  EXPECT_EQ(ScreenText(22, 8, 1), "\xC9");
  EXPECT_EQ(ScreenText(59, 15, 1), "\xBC");
  EXPECT_EQ(ScreenText(25, 8, 30), "\x10 Bitte Kriterium ausw\x84hlen: \x11");
  EXPECT_EQ(ScreenText(26, 14, 28), "\x18 \x19  F1=Hilfe  \x11\xC4\xD9-Ausw\x84hlen");
  // The bar is as wide as W: " Alle" and 29 blanks make 34 columns, 24 to 57.
  EXPECT_EQ(ScreenText(24, 10, 34), " Alle" + std::string(29, ' '));
  EXPECT_EQ(ScreenText(24, 12, 5), " OS/2");
  EXPECT_EQ(ScreenAttr(23, 10), kText);
  EXPECT_EQ(ScreenAttr(24, 10), kBar);
  EXPECT_EQ(ScreenAttr(57, 10), kBar);
  EXPECT_EQ(ScreenAttr(58, 10), kText);
  EXPECT_EQ(ScreenAttr(24, 11), kText);
}

TEST_F(PickFromListTest, ClosesGapsInTheCallersArray) {
  Fill({"one", "two", "", "four"});
  Keys({kKeyDown, kKeyDown});
  HeadlessType("\r");
  // "four" was put in slot 4 but has moved to 3, and the result names the new place.
  EXPECT_EQ(Pick(), 3);
  EXPECT_EQ(Last.Count, 3);
  EXPECT_EQ(slots_[3], std::string_view("four"));
  EXPECT_TRUE(slots_[4].empty());
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickFromListTest, KeepsEveryEntryBehindARunOfEmptySlots) {
  // Several empty slots in a row do not end the list: the entries from slots 1, 4 and 8 end up in
  // 1, 2 and 3.
  Fill({"one", "", "", "four", "", "", "", "eight"});
  Keys({kKeyEnd});
  HeadlessType("\r");
  EXPECT_EQ(Pick(), 3);
  EXPECT_EQ(Last.Count, 3);
  EXPECT_EQ(slots_[2], std::string_view("four"));
  EXPECT_EQ(slots_[3], std::string_view("eight"));
  for (int i = 4; i <= kPickSlots; ++i) EXPECT_TRUE(slots_[i].empty()) << i;
}

TEST_F(PickFromListTest, PagesAndNormalisesOverFifteenEntries) {
  // Pages are ten rows. PgDn keeps the row if the next page has it, otherwise the bar goes to the
  // last entry: 1 to 11, then 15. PgUp from 15 keeps row 5 and gives 5. Unlike in PickBox, Up and
  // Down do not wrap.
  struct Case {
    std::vector<std::uint8_t> Keys;
    int Result;
  } cases[] = {
      {{kKeyEnd}, 15},
      {{kKeyEnd, kKeyDown}, 15},  // Down at the end stays there
      {{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyPgDn},
       15},  // row 8 on page 1 would be slot 18: the bar moves up to slot 15
      {{kKeyPgDn}, 11},
      {{kKeyPgDn, kKeyPgDn}, 15},
      {{kKeyEnd, kKeyPgUp}, 5},  // the row stays
      {{kKeyPgUp}, 1},
      {{kKeyUp}, 1},
      {{kKeyEnd, kKeyHome}, 1},
      {{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
        kKeyDown},
       11},
      {{kKeyPgDn, kKeyUp}, 10},
  };
  for (const Case& c : cases) {
    // Filled anew for each case, because Pick may rewrite the slots.
    FillNumbered(15);
    for (std::uint8_t k : c.Keys) HeadlessScan(ScanCodeOf(k));
    HeadlessType("\r");
    EXPECT_EQ(Pick(), c.Result) << c.Keys.size() << " keys";
  }
}

TEST_F(PickFromListTest, EndShowsTheLastPageWithBlankRowsBelow) {
  FillNumbered(15);
  Keys({kKeyEnd});
  EXPECT_THROW(Pick(), HeadlessOutOfKeys);
  // The last page starts at E11, not at E06, so five of its ten rows stay blank.
  EXPECT_TRUE(Shown(" E11"));
  EXPECT_FALSE(Shown(" E10"));
  EXPECT_TRUE(BarOn("E15"));
}

TEST_F(PickFromListTest, OneEntryStillOpensTheWindow) {
  Fill({"", "", "only"});
  // PickArea returns a single entry without asking; here the window waits, and the used-up Escape
  // shows that it read a key.
  HeadlessType("\x1B");
  EXPECT_EQ(Pick(), 0);
  EXPECT_TRUE(Last.Escaped);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(Last.Count, 1);
  // The gaps are closed even when the user escapes.
  EXPECT_EQ(slots_[1], std::string_view("only"));
}

TEST_F(PickFromListTest, AllEmptyReturnsZeroAndShowsNoList) {
  Fill({});
  EXPECT_EQ(Pick(), 0);
  // Shown tells this 0 from the 0 of an Escape.
  EXPECT_FALSE(Last.Shown);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickFromListTest, SearchFollowsEachKeyInInsertMode) {
  SetInsertActive(true);
  Fill({"Alpha", "beta", "Bravo", "Charlie"});
  HeadlessType("b");
  EXPECT_THROW(Pick(), HeadlessOutOfKeys);
  EXPECT_TRUE(BarOn("beta"));

  std::memcpy(VideoMemory, before_, sizeof before_);
  // Enter here ends only the search. The list then waits for another key, finds none and throws.
  HeadlessType("br\r");
  EXPECT_THROW(Pick(), HeadlessOutOfKeys);
  EXPECT_TRUE(BarOn("Bravo"));
  // The search has ended: the bottom frame line is whole again.
  EXPECT_EQ(ScreenText(22, 15, 38), "\xC8" + std::string(36, '\xCD') + "\xBC");

  std::memcpy(VideoMemory, before_, sizeof before_);
  HeadlessType("br\r\r");  // the first Enter ends the search, the second chooses
  EXPECT_EQ(Pick(), 3);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickFromListTest, SearchInOverwriteModeFollowsOnEnter) {
  Fill({"Alpha", "beta", "Charlie", "chess"});
  HeadlessType("ch");
  EXPECT_THROW(Pick(), HeadlessOutOfKeys);
  // In overwrite mode the typed letters stand in the field in the bottom frame line, and the bar
  // moves only at Enter.
  EXPECT_FALSE(BarOn("Charlie"));  // the list waits for Enter
  EXPECT_EQ(ScreenText(39, 15, 12), "[ch        ]");

  std::memcpy(VideoMemory, before_, sizeof before_);
  HeadlessType("che\r");
  // "che" passes over Charlie and lands on chess in slot 4, so Up gives 3. Without a match the bar
  // would have stayed on 1, and so would Up.
  Keys({kKeyUp});
  HeadlessType("\r");
  EXPECT_EQ(Pick(), 3);
}

TEST_F(PickFromListTest, AfterASearchTheNextFieldStartsAtItsFirstPosition) {
  Fill({"Alpha", "beta", "Charlie"});
  // The first Enter carries out the search for "cha", the second chooses Charlie.
  HeadlessType("cha\r\r");
  EXPECT_EQ(Pick(), 3);
}

TEST_F(PickFromListTest, SearchWithoutMatchStaysAndEscapeEndsOnlyTheSearch) {
  SetInsertActive(true);
  Fill({"Alpha", "beta", "Charlie"});
  Keys({kKeyDown});
  // No entry starts with "x", so the bar stays on beta, where PickArea would go back to its first
  // area. Escape closes the search but not the list, and Enter then chooses slot 2.
  HeadlessType("x\x1B\r");
  EXPECT_EQ(Pick(), 2);
}

TEST_F(PickFromListTest, HelpKeyIsNotTakenAsASearchLetter) {
  Fill({"Alpha", "beta", "Charlie"});
  Keys({kKeyF1});
  // The help uses up this key, so it starts no search, and the Down after it moves the bar from 1
  // to 2.
  HeadlessType("x");  // closes the help
  Keys({kKeyDown});
  HeadlessType("\r");
  EXPECT_EQ(Pick(), 2);
  EXPECT_TRUE(ScreenUnchanged());
}

}  // namespace
