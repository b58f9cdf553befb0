#include "tui/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"

namespace {

class ScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Start(25);
  }
  void Start(int rows) {
    HeadlessOptions o = Options;
    o.Rows = rows;
    Restart(o);
    Look = ScreenLook{};
  }
  // Fills the screen with a pattern of letters in attribute 0x1E.
  static void Pattern() {
    for (int y = 1; y <= ScreenRowCount(); ++y)
      for (int x = 1; x <= 80; ++x)
        WriteAt(x, y, 0x1E, std::string(1, static_cast<char>('a' + (x + y) % 26)));
  }
  static std::string Row(int y) { return ScreenRow(y); }
  ScreenLook Look;
};

TEST_F(ScreenTest, WriteAtCutsAt80AndWrapsIntoTheNextRow) {
  std::string text(100, 'x');
  // Index 79 is the last character that survives the cut. From column 11, 70 characters fill row 3
  // and 10 go on in row 4, so the L lands in column 10 and column 11 stays untouched.
  text[79] = 'L';
  WriteAt(11, 3, 0x1F, text);
  EXPECT_EQ(ScreenText(11, 3, 70), std::string(70, 'x'));
  EXPECT_EQ(ScreenText(1, 4, 11), std::string(9, 'x') + "L ");
  EXPECT_EQ(ScreenAttr(10, 4), 0x1F);
  EXPECT_EQ(ScreenAttr(11, 4), 0x07);
  EXPECT_EQ(ScreenText(1, 3, 10), std::string(10, ' '));
}

// Columns 75 to 80 take six of the ten letters, and the other four would fall into row 26. The
// memory there is compared before and after.
TEST_F(ScreenTest, WriteAtStopsAtTheLastRowAndBeforeTheFirst) {
  std::uint8_t below[160];
  std::memcpy(below, VideoMemory + 25 * 160, sizeof below);
  WriteAt(75, 25, 0x1F, "abcdefghij");
  EXPECT_EQ(ScreenText(75, 25, 6), "abcdef");
  EXPECT_EQ(std::memcmp(below, VideoMemory + 25 * 160, sizeof below), 0);

  // Columns -2, -1 and 0 swallow "abc", so "d" is the first letter shown, in column 1.
  WriteAt(-2, 1, 0x1F, "abcdef");  // cells before row 1 are skipped
  EXPECT_EQ(ScreenText(1, 1, 4), "def ");
  WriteAt(1, 0, 0x1F, "xyz");
  WriteAt(5, 30, 0x1F, "xyz");
  EXPECT_EQ(std::memcmp(below, VideoMemory + 25 * 160, sizeof below), 0);
}

// The limit follows the current height, not a fixed 25 rows. The byte at 43 * 160 is the first
// cell behind row 43.
TEST_F(ScreenTest, WriteAtOnATallScreenReachesItsBottom) {
  Start(43);
  WriteAt(78, 43, 0x1F, "abcdef");
  EXPECT_EQ(ScreenText(78, 43, 3), "abc");
  EXPECT_EQ(VideoMemory[43 * 160], ' ');
}

TEST_F(ScreenTest, EmptyTextWritesNothing) {
  Pattern();
  std::string before = Row(5);
  WriteAt(3, 5, 0x70, "");
  // Trimming turns the three blanks into an empty text, so the row is not even recoloured.
  WriteCentered(5, 0x70, "   ");
  EXPECT_EQ(Row(5), before);
  EXPECT_EQ(ScreenAttr(3, 5), 0x1E);
}

// The start column is 40 minus half the trimmed length, rounded down: 40 - 2 = 38 for four letters
// and 40 - 1 = 39 for three.
TEST_F(ScreenTest, WriteCenteredTrimsAndCentres) {
  WriteCentered(2, 0x1F, "  abcd \t");
  EXPECT_EQ(ScreenText(38, 2, 4), "abcd");
  EXPECT_EQ(ScreenText(37, 2, 1), " ");
  WriteCentered(3, 0x1F, "abc");
  EXPECT_EQ(ScreenText(39, 3, 3), "abc");
  std::string longText(90, 'y');
  WriteCentered(4, 0x1F, longText);  // cut to 80, starting at column 0 of the row
  EXPECT_EQ(ScreenText(1, 4, 80), std::string(79, 'y') + " ");
  // Column 0 of row 4 is column 80 of row 3, so the first of the 80 letters appears there and row
  // 4 keeps a blank at its end.
  EXPECT_EQ(ScreenText(80, 3, 1), "y");
}

// A position outside the screen reads as a blank, so callers need no range check of their own.
TEST_F(ScreenTest, ReadCharAtReadsTheCellAndBlankOutside) {
  WriteAt(80, 25, 0x07, "Q");
  EXPECT_EQ(ReadCharAt(80, 25), 'Q');
  EXPECT_EQ(ReadCharAt(81, 25), ' ');
  EXPECT_EQ(ReadCharAt(1, 26), ' ');
  EXPECT_EQ(ReadCharAt(0, 1), ' ');
}

TEST_F(ScreenTest, RecolourColumnsChangesOnlyAttributesInsideTheScreen) {
  Pattern();
  std::string row = Row(7);
  ColumnSet cols;
  cols.Add(0);
  cols.AddRange(5, 7);
  cols.AddRange(80, 87);
  RecolourColumns(cols, 7, 0x4F, Look);
  EXPECT_EQ(Row(7), row);
  for (int x = 1; x <= 80; ++x)
    EXPECT_EQ(ScreenAttr(x, 7), (x >= 5 && x <= 7) || x == 80 ? 0x4F : 0x1E) << x;
  // Rows outside the screen change nothing (row 26 lies in the spare memory).
  std::uint8_t spare[160];
  std::memcpy(spare, VideoMemory + 25 * 160, sizeof spare);
  RecolourColumns(cols, 26, 0x4F, Look);
  RecolourColumns(cols, 0, 0x4F, Look);
  RecolourColumns(cols, -3, 0x4F, Look);
  EXPECT_EQ(std::memcmp(spare, VideoMemory + 25 * 160, sizeof spare), 0);
  EXPECT_EQ(ScreenAttr(80, 25), 0x1E);
}

TEST_F(ScreenTest, RecolourColumnsInBlindModeLeavesTheCursorOnTheLeftmostCell) {
  ColumnSet cols;
  cols.AddRange(12, 30);
  PlaceCursor(1, 1);
  RecolourColumns(cols, 9, 0x70, Look);
  int x, y;
  GetHardwareCursor(x, y);
  EXPECT_EQ(x, 1);
  Look.Blind = true;
  RecolourColumns(cols, 9, 0x70, Look);
  GetHardwareCursor(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 9);
}

// One frame style with the six glyphs and the shadow expected for it. The tests index Glyphs by
// position, so the order matters.
struct FrameCase {
  int Style;
  const char* Glyphs;  // TL TR BL BR V H
  bool Shadow;
};

TEST_F(ScreenTest, DrawFrameStylesGlyphsAndShadow) {
  const FrameCase cases[] = {
      {0, "      ", true},
      {1, "\xDA\xBF\xC0\xD9\xB3\xC4", true},
      {2, "\xC9\xBB\xC8\xBC\xBA\xCD", true},
      {7, "\xC9\xBB\xC8\xBC\xBA\xCD", true},
      {10, "      ", false},
      {11, "\xDA\xBF\xC0\xD9\xB3\xC4", false},
      {12, "\xC9\xBB\xC8\xBC\xBA\xCD", false},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.Style));
    Start(25);
    Pattern();
    Look.Raised = false;
    DrawFrame(10, 5, 20, 9, c.Style, 0x17, 0x1B, true, Look);
    const char* g = c.Glyphs;
    EXPECT_EQ(Row(5).substr(9, 11), g[0] + std::string(9, g[5]) + g[1]);
    for (int y = 6; y <= 8; ++y) EXPECT_EQ(Row(y).substr(9, 11), g[4] + std::string(9, ' ') + g[4]);
    EXPECT_EQ(Row(9).substr(9, 11), g[2] + std::string(9, g[5]) + g[3]);
    for (int x = 10; x <= 20; ++x) {
      EXPECT_EQ(ScreenAttr(x, 5), 0x1B);
      EXPECT_EQ(ScreenAttr(x, 9), 0x1B);
    }
    EXPECT_EQ(ScreenAttr(15, 7), 0x17);
    // The shadow: columns 21..22 of rows 6..10, row 10 from column 12 on.
    std::uint8_t shade = c.Shadow ? 0x07 : 0x1E;
    for (int y = 6; y <= 10; ++y) {
      EXPECT_EQ(ScreenAttr(21, y), shade) << y;
      EXPECT_EQ(ScreenAttr(22, y), shade) << y;
      EXPECT_EQ(ScreenAttr(23, y), 0x1E) << y;
    }
    EXPECT_EQ(ScreenAttr(21, 5), 0x1E);
    EXPECT_EQ(ScreenAttr(11, 10), 0x1E);
    for (int x = 12; x <= 22; ++x) EXPECT_EQ(ScreenAttr(x, 10), shade) << x;
    // Characters under the shadow stay.
    EXPECT_EQ(ReadCharAt(21, 7), static_cast<char>('a' + (21 + 7) % 26));
  }
}

TEST_F(ScreenTest, RaisedLookLightsTopAndLeftEdges) {
  DrawFrame(10, 5, 20, 9, 12, 0x17, 0x1B, true, Look);
  const std::uint8_t lit = 0x1F, plain = 0x1B;
  EXPECT_EQ(ScreenAttr(10, 5), lit);  // top-left corner
  for (int x = 11; x <= 19; ++x) {
    EXPECT_EQ(ScreenAttr(x, 5), lit);
    EXPECT_EQ(ScreenAttr(x, 9), plain);
  }
  EXPECT_EQ(ScreenAttr(20, 5), plain);  // top-right corner
  for (int y = 6; y <= 8; ++y) {
    EXPECT_EQ(ScreenAttr(10, y), lit);
    EXPECT_EQ(ScreenAttr(20, y), plain);
  }
  EXPECT_EQ(ScreenAttr(10, 9), lit);  // bottom-left corner
  EXPECT_EQ(ScreenAttr(20, 9), plain);
}

TEST_F(ScreenTest, NoFillKeepsTheInside) {
  Pattern();
  std::string inside = Row(7).substr(10, 9);
  DrawFrame(10, 5, 20, 9, 12, 0x17, 0x1B, false, Look);
  EXPECT_EQ(Row(7).substr(10, 9), inside);
  EXPECT_EQ(ScreenAttr(15, 7), 0x1E);
}

TEST_F(ScreenTest, WindowAtTheRightOrBottomEdgeGetsNoShadow) {
  Pattern();
  DrawFrame(70, 3, 80, 8, 2, 0x17, 0x1B, true, Look);
  DrawFrame(5, 20, 30, 25, 2, 0x17, 0x1B, true, Look);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) EXPECT_NE(ScreenAttr(x, y), 0x07) << x << "," << y;
}

TEST_F(ScreenTest, ShadowIsCutAtTheScreenEdges) {
  Pattern();
  std::uint8_t spare[160];
  std::memcpy(spare, VideoMemory + 25 * 160, sizeof spare);
  DrawFrame(60, 20, 79, 24, 2, 0x17, 0x1B, true, Look);
  EXPECT_EQ(ScreenAttr(80, 21), 0x07);
  EXPECT_EQ(ScreenAttr(80, 25), 0x07);
  EXPECT_EQ(ScreenAttr(62, 25), 0x07);
  EXPECT_EQ(ScreenAttr(1, 22), 0x1E);  // nothing wrapped into the next row
  EXPECT_EQ(ScreenAttr(1, 26 - 1), 0x1E);
  EXPECT_EQ(std::memcmp(spare, VideoMemory + 25 * 160, sizeof spare), 0);
}

TEST_F(ScreenTest, NarrowFrameHasCornersOnly) {
  Pattern();
  DrawFrame(10, 5, 11, 7, 12, 0x17, 0x1B, true, Look);
  EXPECT_EQ(Row(5).substr(9, 3), "\xC9\xBB" + std::string(1, 'a' + (12 + 5) % 26));
  EXPECT_EQ(Row(6).substr(9, 2), "\xBA\xBA");
  EXPECT_EQ(Row(7).substr(9, 2), "\xC8\xBC");
}

TEST_F(ScreenTest, TitledFrameCentresTheTitleWithBlanks) {
  DrawTitledFrame(10, 5, 30, 9, 12, 0x17, 0x1E, 5, "Titel", true, Look);
  // x1 + (x2 - x1) div 2 - (5 div 2) = 18
  EXPECT_EQ(Row(5).substr(17, 7), " Titel ");
  EXPECT_EQ(ScreenAttr(18, 5), 0x1E);
  EXPECT_EQ(ScreenAttr(24, 5), 0x1E);
  EXPECT_EQ(ScreenAttr(17, 5), 0x1F);  // frame, raised
  EXPECT_EQ(ScreenAttr(30, 5), 0x17);
  EXPECT_EQ(ScreenAttr(20, 7), 0x17);
}

TEST_F(ScreenTest, TitledFrameCutsALongTitle) {
  std::string title(90, 't');
  DrawTitledFrame(1, 2, 79, 10, 12, 0x17, 0x1E, 2, title, true, Look);
  // Starts at 1 + 39 - 40 = 0: the blank lands in the last cell of row 1.
  EXPECT_EQ(ScreenText(80, 1, 1), " ");
  EXPECT_EQ(ScreenText(1, 2, 80), std::string(80, 't'));
  EXPECT_EQ(Row(3).find('t'), std::string::npos);
}

TEST_F(ScreenTest, MessageBoxGeometry) {
  ShowMessageBox(0, 10, 2, 0x30, 0x3F, "12345678901234567890", Look);
  EXPECT_EQ(Row(10).substr(28, 24), "\xC9" + std::string(22, '\xCD') + "\xBB");
  EXPECT_EQ(Row(11).substr(28, 24), "\xBA 12345678901234567890 \xBA");
  EXPECT_EQ(Row(12).substr(28, 24), "\xC8" + std::string(22, '\xCD') + "\xBC");
  EXPECT_EQ(ReadCharAt(28, 11), ' ');
  EXPECT_EQ(ScreenAttr(31, 11), 0x3F);
  EXPECT_EQ(ScreenAttr(30, 11), 0x30);
  EXPECT_EQ(ScreenAttr(53, 11), 0x07);  // shadow
  int x, y;
  GetHardwareCursor(x, y);
  EXPECT_EQ(x, 51);
  EXPECT_EQ(y, 11);
}

TEST_F(ScreenTest, MessageBoxAtAGivenColumnAndCutText) {
  ShowMessageBox(5, 3, 12, 0x30, 0x3F, "ab", Look);
  EXPECT_EQ(Row(4).substr(4, 6), "\xBA ab \xBA");
  ShowMessageBox(0, 15, 12, 0x30, 0x3F, std::string(85, 'm'), Look);
  // 80 characters: x = 40 - 41 = -1; the text starts at column 1.
  EXPECT_EQ(ScreenText(1, 16, 80), std::string(80, 'm'));
}

TEST_F(ScreenTest, SaveAndRestoreCoverAllRows) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(rows);
    Start(rows);
    Pattern();
    ScreenBuffer saved;
    SaveScreen(saved);
    std::string last = Row(rows);
    DrawFrame(1, 1, 80, rows, 12, 0x70, 0x70, true, Look);
    EXPECT_NE(Row(rows), last);
    RestoreScreen(saved);
    EXPECT_EQ(Row(rows), last);
    EXPECT_EQ(std::memcmp(saved.Bytes, VideoMemory, rows * 160), 0);
  }
}

TEST_F(ScreenTest, CursorShapeAndBlindMode) {
  for (std::uint8_t kind : {0, 1, 2, 3}) {
    SetCursorShape(kind);
    EXPECT_EQ(CursorShape(), kind);
  }
  SetCursorShape(9);  // not a shape: nothing changes
  EXPECT_EQ(CursorShape(), 3);
  Look.Blind = true;
  HideCursor(Look);
  EXPECT_EQ(CursorShape(), kCursorUnderline);
}

}  // namespace
