/*
 * Runs PickArea from start to end on a simulated screen and keyboard. A test writes the compiled
 * list, queues its keys, calls Pick and then looks at the returned text, the screen rows and their
 * colours. Keys have to be queued before the call, because the call itself reads them. If they run
 * out while the window is open, HeadlessOutOfKeys ends the call and leaves the window standing,
 * which is how the drawing tests get to see it. After a choice or Escape the screen is compared
 * with the picture saved in SetUp.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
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

// One 81-byte record of the compiled area list.
std::string Record(int box, const std::string& text) {
  // Byte 0 is the box, byte 1 the length, then the text, with zeros up to the end: (2, "AREA01")
  // gives 2, 6, the six characters and 73 zeros. A text over 79 bytes would stretch the record and
  // shift all that follow it.
  std::string r(81, '\0');
  r[0] = static_cast<char>(box);
  r[1] = static_cast<char>(text.size());
  r.replace(2, text.size(), text);
  return r;
}

class PickAreaTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    // The search test types "br" without Enter and expects the bar to have moved already; that
    // takes insert mode.
    SetInsertActive(true);
    for (int y = 1; y <= 25; ++y) WriteAt(1, y, 0x1E, std::string(80, '.'));
    std::memcpy(before_, VideoMemory, sizeof before_);
  }
  void WriteList(const std::vector<std::pair<int, std::string>>& records) {
    std::string bytes;
    for (const auto& [box, text] : records) bytes += Record(box, text);
    WriteFile("KELDRIN.LST", bytes);
  }
  // Areas "AREA01:..." .. of box 2, after two areas of box 1.
  void WriteNumbered(int n) {
    std::vector<std::pair<int, std::string>> r = {{1, "OTHER1:x"}, {1, "OTHER2:y"}};
    // Two digits keep one name from being the start of another: RowOf would also find "AREA1" in
    // the row of "AREA10".
    for (int i = 1; i <= n; ++i) r.push_back({2, (i < 10 ? "AREA0" : "AREA") + std::to_string(i)});
    WriteList(r);
  }
  std::string Pick(int box) {
    // When the keys run out, the exception skips this assignment and Last keeps the result of the
    // call before.
    Last = PickArea(kCentre, kText, kBar, "Bitte Area ausw\x84hlen:", "C:\\KELDRIN.LST", box,
                    ScreenLook{});
    EXPECT_FALSE(Last.NoAreas);
    return Last.Text.str();
  }
  AreaPick Last;
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  // Rows count from 1, so 0 can stand for "not on the screen".
  static int RowOf(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (ScreenRow(y).find(" " + text) != std::string::npos) return y;
    return 0;
  }
  static bool BarOn(const std::string& text) {
    int y = RowOf(text);
    if (y == 0) return false;
    // find() counts from 0 and ScreenAttr from 1, so the + 1 gives the column of the blank before
    // the text, which the bar covers too.
    return ScreenAttr(static_cast<int>(ScreenRow(y).find(" " + text)) + 1, y) == kBar;
  }
  bool ScreenUnchanged() const { return std::memcmp(VideoMemory, before_, sizeof before_) == 0; }
  std::uint8_t before_[25 * 160];
};

TEST_F(PickAreaTest, ShowsOnlyTheBoxsAreasAfterOtherBoxes) {
  WriteList({{1, "FIDO1:Erste"},
             {1, "FIDO2:Zweite"},
             {3, "DREI:a"},
             {3, "DREI:b"},
             {3, "DREI:c"},
             {4, "VIER:x"}});
  EXPECT_THROW(Pick(3), HeadlessOutOfKeys);
  const int first = RowOf("DREI:a");
  ASSERT_NE(first, 0);
  EXPECT_EQ(RowOf("DREI:b"), first + 1);
  EXPECT_EQ(RowOf("DREI:c"), first + 2);
  EXPECT_EQ(RowOf("FIDO2:Zweite"), 0);
  EXPECT_EQ(RowOf("VIER:x"), 0);
  EXPECT_TRUE(BarOn("DREI:a"));

  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyEnd});
  EXPECT_THROW(Pick(3), HeadlessOutOfKeys);
  EXPECT_TRUE(BarOn("DREI:c"));

  // A call that returns puts back what it found. Without the backdrop that would be the window of
  // the aborted call, and ScreenUnchanged would fail.
  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyEnd});
  HeadlessType("\r");
  EXPECT_EQ(Pick(3), "DREI:c");
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(PickAreaTest, AreasOfOneBoxSplitByAnotherSectionAreAllOfferedAndNoOther) {
  WriteList({{2, "ZWEI:a"}, {2, "ZWEI:b"}, {5, "FUENF:x"}, {2, "ZWEI:c"}});
  EXPECT_THROW(Pick(2), HeadlessOutOfKeys);
  EXPECT_EQ(RowOf("FUENF:x"), 0);
  EXPECT_EQ(RowOf("ZWEI:c"), RowOf("ZWEI:a") + 2);

  Keys({kKeyDown, kKeyDown});
  HeadlessType("\r");
  EXPECT_EQ(Pick(2), "ZWEI:c");
  // End is on the last area already; Down stays there and does not wrap to the first.
  Keys({kKeyEnd, kKeyDown});
  HeadlessType("\r");
  EXPECT_EQ(Pick(2), "ZWEI:c");
}

TEST_F(PickAreaTest, ASingleAreaIsReturnedWithoutAWindow) {
  WriteList({{1, "EINS:a"}, {2, "  ZWEI:mit Blanks"}, {3, "DREI:c"}});
  // No key is queued, so a window waiting for one would throw here. The leading blanks belong to
  // the result.
  EXPECT_EQ(Pick(2), "  ZWEI:mit Blanks");
  EXPECT_TRUE(ScreenUnchanged());
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(PickAreaTest, NoAreaEndsTheRunWithAMessageTheUserCanRead) {
  WriteList({{1, "EINS:a"}});
  ConGotoXY(1, 24);
  // Called directly, since Pick expects NoAreas to be false.
  EXPECT_TRUE(
      PickArea(kCentre, kText, kBar, "Bitte Area ausw\x84hlen:", "C:\\KELDRIN.LST", 2, ScreenLook{})
          .NoAreas);
  const std::string message = "Keine Areas f\x81r diese Box eingetragen !";
  EXPECT_EQ(ScreenText(1, 24, static_cast<int>(message.size())), message);
  EXPECT_EQ(HeadlessAfterRestore(), message + "\n");
  EXPECT_GE(HeadlessBells(), 1);
}

TEST_F(PickAreaTest, PagesOverTwentyFiveAreas) {
  // A page is ten areas and movement stops at both ends: PgDn goes from 1 to 11, 21 and then 25,
  // not 31; PgUp from 25 gives 15.
  struct Case {
    std::vector<std::uint8_t> Keys;
    const char* Result;
  } cases[] = {
      {{kKeyPgDn}, "AREA11"},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn}, "AREA25"},  // the last area on the first row
      {{kKeyEnd}, "AREA25"},
      {{kKeyEnd, kKeyDown}, "AREA25"},
      {{kKeyEnd, kKeyUp}, "AREA24"},
      {{kKeyEnd, kKeyPgUp}, "AREA15"},
      {{kKeyPgDn, kKeyPgUp, kKeyPgUp}, "AREA01"},
      {{kKeyUp}, "AREA01"},
      {{kKeyEnd, kKeyHome}, "AREA01"},
  };
  WriteNumbered(25);
  for (const Case& c : cases) {
    for (std::uint8_t k : c.Keys) HeadlessScan(ScanCodeOf(k));
    HeadlessType("\r");
    EXPECT_EQ(Pick(2), c.Result) << c.Keys.size() << " keys";
  }
  // Scrolling: ten Downs move the list by one.
  for (int i = 0; i < 10; ++i) Keys({kKeyDown});
  EXPECT_THROW(Pick(2), HeadlessOutOfKeys);
  EXPECT_EQ(RowOf("AREA01"), 0);
  EXPECT_TRUE(BarOn("AREA11"));
  EXPECT_EQ(RowOf("AREA02") + 9, RowOf("AREA11"));
}

TEST_F(PickAreaTest, SearchPutsTheFirstMatchOnTheFirstRow) {
  // BINAER comes first in the file but belongs to box 1, so the search for "b" has to pass over it
  // and find beta.
  WriteList(
      {{1, "BINAER:andere Box"}, {2, "ALPHA:x"}, {2, "beta:y"}, {2, "BRAVO:z"}, {2, "CHARLIE:w"}});
  HeadlessType("br");
  EXPECT_THROW(Pick(2), HeadlessOutOfKeys);
  EXPECT_TRUE(BarOn("BRAVO:z"));
  EXPECT_EQ(RowOf("CHARLIE:w"), RowOf("BRAVO:z") + 1);

  HeadlessType("b\r\r");
  EXPECT_EQ(Pick(2), "beta:y");
  HeadlessType("q\r\r");  // nothing found: back to the first area
  EXPECT_EQ(Pick(2), "ALPHA:x");
}

TEST_F(PickAreaTest, EscapeGivesAnEmptyText) {
  WriteNumbered(3);
  Keys({kKeyDown});
  HeadlessType("\x1B");
  EXPECT_EQ(Pick(2), "");
  EXPECT_TRUE(Last.Escaped);
  EXPECT_TRUE(ScreenUnchanged());
}

}  // namespace
