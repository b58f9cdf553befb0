// The console layer: plain lines before anything is on the screen, then a DOS
// console on video memory with its window, line ends and scrolling.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

// Exercises the console calls on both of their paths: captured plain lines while the screen is
// untouched, and cells in video memory once something has been drawn. ShowSomething forces the
// second path and has to run before the first console write that is meant for the screen. Cursor
// positions count from 1 inside the current window, whereas Row and ScreenText use screen
// coordinates.
class Console : public HeadlessTest {
 protected:
  // Something on the screen, so that the console writes into video memory.
  void ShowSomething() {
    // The last cell, byte 24 * 160 + 79 * 2 = 3998, keeps clear of the areas the window tests look
    // at.
    VideoMemory[(25 - 1) * 160 + 79 * 2] = '*';
    FlushScreen();
  }
  std::string Row(int y, int x1, int x2) { return ScreenText(x1, y, x2 - x1 + 1); }
};

TEST_F(Console, WritesArePlainLinesWhileTheScreenShowsNothing) {
  ConWrite("Fehler in ");
  ConWriteLn("KELDRIN.CFG: Größe"_cp);
  ConWriteLn();
  FlushScreen();
  EXPECT_EQ(HeadlessStdout(), "Fehler in " + std::string("KELDRIN.CFG: Größe"_cp) + "\n\n");
  EXPECT_FALSE(FullScreenActive());
  EXPECT_EQ(ScreenRow(1), std::string(80, ' '));
}

TEST_F(Console, WritesGoToTheScreenOnceItShowsSomething) {
  VideoMemory[0] = 'X';  // drawn, not yet flushed
  ConGotoXY(3, 2);
  ConSetTextAttr(0x4F);
  ConWrite("ab");
  // The write to video memory was enough to switch over; no flush was needed.
  EXPECT_EQ(ScreenText(3, 2, 2), "ab");
  EXPECT_EQ(ScreenAttr(4, 2), 0x4F);
  EXPECT_EQ(ConWhereX(), 5);
  EXPECT_EQ(ConWhereY(), 2);
  EXPECT_EQ(HeadlessStdout(), "");
}

TEST_F(Console, WindowClearsAndScrollsOnlyItsOwnCells) {
  ShowSomething();
  // The dots reach one cell beyond the window on each side, so a write outside its edges shows.
  for (int y = 4; y <= 8; ++y)
    for (int x = 9; x <= 21; ++x) VideoMemory[(y - 1) * 160 + (x - 1) * 2] = '.';
  ConWindow(10, 5, 20, 7);
  ConSetTextAttr(0x1F);
  ConClrScr();
  EXPECT_EQ(Row(5, 9, 21), ".           .");
  EXPECT_EQ(ScreenAttr(10, 5), 0x1F);
  EXPECT_EQ(ScreenAttr(9, 5), 0x07);
  EXPECT_EQ(Row(4, 9, 21), ".............");
  // Four lines in a window of three rows: the line ends after "3" and after "4" each scroll once,
  // which leaves "3", "4" and an empty row.
  for (const char* line : {"1", "2", "3", "4"}) ConWriteLn(line);
  EXPECT_EQ(Row(5, 10, 20), "3          ");
  EXPECT_EQ(Row(6, 10, 20), "4          ");
  EXPECT_EQ(Row(7, 10, 20), "           ");
  EXPECT_EQ(ScreenAttr(20, 7), 0x1F) << "the new bottom line takes the text attribute";
  EXPECT_EQ(Row(8, 9, 21), ".............");
  // Column 1 of row 3 in the window is column 10 of row 7 on the screen.
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 3);
}

TEST_F(Console, LongTextWrapsAtTheWindowsRightEdge) {
  ShowSomething();
  ConWindow(10, 5, 20, 7);
  ConWrite("abcdefghijkl");  // 12 characters in an 11-wide window
  EXPECT_EQ(ScreenText(10, 5, 11), "abcdefghijk");
  EXPECT_EQ(ScreenText(10, 6, 1), "l");
  EXPECT_EQ(ConWhereX(), 2);
  EXPECT_EQ(ConWhereY(), 2);
}

TEST_F(Console, ControlCharactersActAsOnDos) {
  ShowSomething();
  ConGotoXY(5, 3);
  // "ab" fills columns 5 and 6, backspace returns to 6 where X replaces b, and the carriage return
  // puts Y in column 1. The bell takes no cell.
  ConWrite("ab\bX\rY\a");
  EXPECT_EQ(ScreenText(1, 3, 6), "Y   aX");
  EXPECT_EQ(HeadlessBells(), 1);
}

TEST_F(Console, ImpossiblePositionsAndWindowsAreIgnored) {
  ShowSomething();
  ConWindow(10, 5, 20, 7);
  ConGotoXY(2, 2);
  ConGotoXY(12, 1);  // beyond the window's width
  ConGotoXY(0, 1);
  EXPECT_EQ(ConWhereX(), 2);
  EXPECT_EQ(ConWhereY(), 2);
  // Three bad windows: left edge beyond the right, 81 columns, 26 rows.
  ConWindow(30, 5, 20, 7);
  ConWindow(1, 1, 81, 25);
  ConWindow(1, 1, 80, 26);
  ConGotoXY(11, 3);
  EXPECT_EQ(ConWhereX(), 11) << "the old window is still in force";
}

TEST_F(Console, LineEndsAtTheBottomScrollTheWholeScreen) {
  // As the error screen does: eight line ends at row 25 move everything up by eight.
  ShowSomething();
  VideoMemory[(17 - 1) * 160] = 'Q';
  ConWindow(1, 1, 80, 25);
  ConGotoXY(1, 25);
  for (int i = 0; i < 8; ++i) ConWriteLn();
  // 17 - 8 = 9 for the Q, and the star drops back from row 25 to row 17.
  EXPECT_EQ(ScreenText(1, 9, 1), "Q");
  EXPECT_EQ(ScreenText(80, 17, 1), "*");
  EXPECT_EQ(ScreenRow(25), std::string(80, ' '));
}

class TallConsole : public HeadlessTest {
  void Configure(HeadlessOptions& o) override { o.Rows = 43; }
};

// The limit for windows follows the configured row count: 43 is accepted here, while 26 is refused
// on a screen of 25.
TEST_F(TallConsole, WholeScreenWindowReachesTheLastRow) {
  VideoMemory[0] = 'X';
  ConWindow(1, 1, 80, 43);
  ConGotoXY(1, 43);
  ConWrite("unten");
  EXPECT_EQ(ScreenText(1, 43, 5), "unten");
}

}  // namespace
