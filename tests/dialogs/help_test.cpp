/*
 * Opens each help window over a patterned screen and checks frame, texts, colours and shadow, then
 * that a key puts the old screen back. Without a queued key ShowHelp throws and its window stays
 * to be read; with one it returns after restoring. Tests that leave a window open copy the saved
 * screen back before the next context.
 */
#include "dialogs/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

class HelpTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    // A screen where every cell differs from its neighbours.
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        WriteAt(x, y, static_cast<std::uint8_t>(0x10 + (x + y) % 7),
                std::string(1, static_cast<char>('a' + (x * 3 + y) % 26)));
    std::memcpy(before_, VideoMemory, sizeof before_);
  }
  // Opens the help without a key, so that the window stays on the screen.
  static void OpenAndLeaveOpen(int context) {
    EXPECT_THROW(ShowHelp(context, ScreenLook{}), HeadlessOutOfKeys);
  }
  // A cell takes two bytes, the character first, and a row 160. Column 67 of row 4 is at 3 * 160 +
  // 66 * 2 = 612.
  char Before(int x, int y) const {
    return static_cast<char>(before_[(y - 1) * 160 + (x - 1) * 2]);
  }
  std::uint8_t before_[25 * 160];
};

// One window with its corners, its title and one sample line; the positions count from 1 on the
// whole screen, not within the window.
struct HelpCase {
  int Context;
  int X1, Y1, X2, Y2;
  int TitleX, TitleY;
  const char* Title;
  int LineX, LineY;
  const char* Line;  // CP437 bytes
};

const HelpCase kCases[] = {
    {1, 13, 9, 60, 14, 25, 10, "Hilfe fuer Boxwahlfenster", 16, 12,
     "In diesem Fenster w\x84hlen sie die Box aus,"},
    {2, 12, 9, 64, 18, 22, 10, "Hilfe fuer Dateiauswahlfenster", 14, 13,
     "    Alt-S = Sortieren nach Datum, Gr\x94\xE1"
     "e, Name"},
    {3, 11, 3, 66, 22, 20, 4, "Hilfe fuer Beschreibungs-Eingabefenster", 19, 21,
     "CTRL-N  = Zeile einf\x81gen"},
    // The keys that finish on every terminal first: Ctrl-Enter arrives only on some.
    {3, 11, 3, 66, 22, 20, 4, "Hilfe fuer Beschreibungs-Eingabefenster", 15, 16,
     "F12, CTRL-J, CTRL-Enter = Beschreibung absenden"},
    {4, 12, 9, 63, 15, 22, 10, "Hilfe fuer Area/Kriterienauswahl", 15, 13,
     "Return = Area w\x84hlen"},
    {5, 12, 9, 64, 20, 22, 10, "Hilfe fuer Datei/Verzeichnisauswahl", 14, 17,
     "Hier w\x84hlen sie das File oder Directory f\x81r den"},
    {6, 11, 3, 66, 22, 20, 4, "Hilfe fuer AutoVersandfenster", 14, 11,
     "Bei \x8E"
     "nderung = File hatchen bei Ver\x84nderung, d.h."},
};

TEST_F(HelpTest, EachContextShowsItsFrameTitleAndTextsInCodePage437) {
  for (const HelpCase& c : kCases) {
    SCOPED_TRACE(c.Context);
    OpenAndLeaveOpen(c.Context);
    EXPECT_EQ(ScreenText(c.X1, c.Y1, 1), "\xDA");
    EXPECT_EQ(ScreenText(c.X2, c.Y2, 1), "\xD9");
    EXPECT_EQ(ScreenAttr(c.X2, c.Y2), 0x70);
    const std::string title = c.Title;
    EXPECT_EQ(ScreenText(c.TitleX, c.TitleY, static_cast<int>(title.size())), title);
    EXPECT_EQ(ScreenAttr(c.TitleX, c.TitleY), 0x74);
    // Checks the last letter too, so that the title colour must cover the whole text.
    EXPECT_EQ(ScreenAttr(c.TitleX + static_cast<int>(title.size()) - 1, c.TitleY), 0x74);
    const std::string line = c.Line;
    EXPECT_EQ(ScreenText(c.LineX, c.LineY, static_cast<int>(line.size())), line);
    EXPECT_EQ(ScreenAttr(c.LineX, c.LineY), 0x70);
    // The inside is cleared in black on light grey.
    EXPECT_EQ(ScreenText(c.X2 - 1, c.Y2 - 1, 1), " ");
    EXPECT_EQ(ScreenAttr(c.X2 - 1, c.Y2 - 1), 0x70);
    // Shadow: the cell beside the frame keeps its character in light grey on black.
    EXPECT_EQ(ScreenText(c.X2 + 1, c.Y1 + 1, 1), std::string(1, Before(c.X2 + 1, c.Y1 + 1)));
    EXPECT_EQ(ScreenAttr(c.X2 + 1, c.Y1 + 1), 0x07);
    std::memcpy(VideoMemory, before_, sizeof before_);
  }
}

TEST_F(HelpTest, AnyKeyClosesAndRestoresTheScreenByteForByte) {
  for (int context = 1; context <= 6; ++context) {
    SCOPED_TRACE(context);
    if (context % 2)
      HeadlessScan(ScanCodeOf(kKeyF1));  // an extended key, F1 itself
    else
      HeadlessType("x");
    ShowHelp(context, ScreenLook{});
    EXPECT_EQ(std::memcmp(VideoMemory, before_, sizeof before_), 0);
    EXPECT_EQ(CursorShape(), kCursorHidden);
    // No key may be left over, whichever kind closed the window, or the caller would act on it
    // next.
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
  }
}

// The shadow lies two columns to the right and one row down. For a frame from column 11 to 66 and
// row 3 to 22 it covers columns 67 and 68 beside the frame and row 23 from column 13 to 68.
// Columns 12 and 69 are just outside it, and rows 2 and 24 must keep their text.
TEST_F(HelpTest, TheLargeWindowsCoverRows3To22WithTheirShadowOnRow23) {
  for (int context : {3, 6}) {
    SCOPED_TRACE(context);
    OpenAndLeaveOpen(context);
    for (int x = 11; x <= 68; ++x) EXPECT_EQ(ScreenText(x, 2, 1)[0], Before(x, 2)) << x;
    EXPECT_EQ(ScreenAttr(13, 23), 0x07);
    EXPECT_EQ(ScreenAttr(68, 23), 0x07);
    EXPECT_EQ(ScreenAttr(67, 4), 0x07);
    EXPECT_EQ(ScreenText(67, 4, 1)[0], Before(67, 4));
    EXPECT_NE(ScreenAttr(12, 23), 0x07);
    EXPECT_NE(ScreenAttr(69, 10), 0x07);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(ScreenText(x, 24, 1)[0], Before(x, 24)) << x;
    std::memcpy(VideoMemory, before_, sizeof before_);
  }
}

}  // namespace
