// The frame writer for terminals other than an xterm: the Linux console's
// colour rules, terminals without colours or without UTF-8, and the bytes a
// small change costs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/frame_writer.h"
#include "platform/terminfo_keys.h"
#include "support/linux_console.h"

namespace {

// Builds 25 rows of 80 cells, two bytes a cell: the CP437 character, then its attribute. That
// gives 160 bytes a row and 2000 cells, here blanks in 0x07.
Frame BlankFrame(const TermProfile& p = {}) {
  Frame f;
  f.Cells.assign(25 * 160, 0);
  for (int i = 0; i < 2000; ++i) {
    f.Cells[i * 2] = ' ';
    f.Cells[i * 2 + 1] = 0x07;
  }
  f.Target.Profile = p;
  return f;
}

// Columns and rows count from 1, so x=7, y=3 lands at bytes 332 and 333. Nothing checks the range;
// callers must keep x within 1 to 80 and y within 1 to 25.
void Put(Frame& f, int x, int y, std::uint8_t ch, std::uint8_t attr) {
  f.Cells[(y - 1) * 160 + (x - 1) * 2] = ch;
  f.Cells[(y - 1) * 160 + (x - 1) * 2 + 1] = attr;
}

// The bytes of the text are taken as CP437 codes. There is no clipping: text running past column
// 80 would continue in the first cells of the next row.
void PutText(Frame& f, int x, int y, std::string_view s, std::uint8_t attr) {
  for (char c : s) Put(f, x++, y, static_cast<std::uint8_t>(c), attr);
}

// The BIOS has blue in bit 0 and red in bit 2, ANSI the other way round, so these two bits swap
// and green stays: 1 becomes 4, 3 becomes 6.
int AnsiOf(int bios) {
  return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2;
}

// Counts the cells whose colour or glyph differs from the frame.
int WrongCells(const LinuxConsole& con, const Frame& f) {
  int wrong = 0;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      std::uint8_t ch = f.Cells[(y - 1) * 160 + (x - 1) * 2];
      std::uint8_t attr = f.Cells[(y - 1) * 160 + (x - 1) * 2 + 1];
      const LinuxConsole::Cell& c = con.At(x, y);
      // The top attribute bit belongs to the background only with BrightBackgrounds: 0x9F then has
      // background 9, otherwise 1, and the blink bit is left out of the comparison.
      int fg = attr & 0x0F, bg = f.BrightBackgrounds ? attr >> 4 : (attr >> 4) & 7;
      // The intensity bit keeps its place while the three colour bits are swapped: foreground 14
      // is expected as 11 on the console.
      if (c.Glyph != cp437::kGlyph[ch] || c.Fg != AnsiOf(fg & 7) + (fg & 8) ||
          c.Bg != AnsiOf(bg & 7) + (bg & 8))
        ++wrong;
    }
  return wrong;
}

// With 8 colours there are no separate codes for the bright ones, so BlinkIsBright tells the
// writer that the blink attribute gives a bright background here.
TermProfile LinuxProfile() {
  TermProfile p;
  p.Colours = 8;
  p.BlinkIsBright = true;
  p.HideCursor = "\x1b[?25l\x1b[?1c";
  p.ShowCursor = "\x1b[?25h\x1b[?0c";
  return p;
}

// A list window as the program draws it: bright frame edges, bar, text.
Frame ListWindow(const TermProfile& p, int barRow) {
  Frame f = BlankFrame(p);
  for (int y = 3; y <= 16; ++y)
    for (int x = 7; x <= 50; ++x) Put(f, x, y, ' ', 0x30);
  for (int x = 7; x <= 50; ++x) {
    Put(f, x, 3, 0xCD, 0x3F);   // bright top edge
    Put(f, x, 16, 0xCD, 0x30);  // plain bottom edge
  }
  for (int y = 4; y <= 15; ++y) {
    Put(f, 7, y, 0xBA, 0x3F);
    Put(f, 50, y, 0xBA, 0x30);
    PutText(f, 9, y, "FILE" + std::to_string(y) + ".ZIP      12345 05.03.97", 0x30);
  }
  // Changes just the attribute bytes of columns 8 to 49, so the file name under the bar stays.
  // barRow must be within 4 to 15 to lie on a list line.
  for (int x = 8; x <= 49; ++x) f.Cells[(barRow - 1) * 160 + (x - 1) * 2 + 1] = 0x1E;
  PutText(f, 9, 18, "1234 Bytes markiert in 1 Dateien", 0x3E);
  f.CursorHidden = true;
  return f;
}

TEST(LinuxConsoleColours, EveryCellRightThroughAFullFrameAndItsChanges) {
  TermProfile linux = LinuxProfile();
  LinuxConsole con;
  // The pen carries what the writer knows of the terminal's state from one frame to the next. The
  // console likewise keeps its cells, so a mistake in one frame can still show in a later one.
  Pen pen;
  Frame shown = ListWindow(linux, 5);
  con.Feed(WriteFrame(nullptr, shown, &pen));
  EXPECT_EQ(WrongCells(con, shown), 0);
  // Every colour pair once, then the bar moves down and back.
  Frame all = shown;
  // Puts the 256 attributes into rows 20 to 23, 80 to a row: number 255 lands in column 16 of row
  // 23.
  for (int i = 0; i < 256; ++i) Put(all, 1 + i % 80, 20 + i / 80, 'a' + i % 26, std::uint8_t(i));
  Frame bright = all;
  bright.BrightBackgrounds = true;
  // Twice, neighbouring frames have equal cell bytes and differ just in BrightBackgrounds. A
  // writer comparing bytes alone would leave the backgrounds of attributes from 0x80 up wrong.
  std::vector<Frame> frames = {
      all, bright, ListWindow(linux, 6), ListWindow(linux, 7), ListWindow(linux, 5), bright, all};
  for (std::size_t n = 0; n < frames.size(); ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    con.Feed(WriteFrame(&shown, frames[n], &pen));
    EXPECT_EQ(WrongCells(con, frames[n]), 0);
    // The next difference must start from the frame the console really shows.
    shown = frames[n];
  }
}

TEST(LinuxConsoleColours, BrightCodesOfAnXtermWouldBeWrongThere) {
  // The xterm form on the console: the same model shows the fault.
  TermProfile xterm;
  LinuxConsole con;
  Frame f = ListWindow(xterm, 5);
  con.Feed(WriteFrame(nullptr, f));
  // The window has 130 cells with a bright foreground: 44 in the top edge, 12 in the left edge, 42
  // in the bar and 32 in the text below. The limit of 100 leaves some room.
  EXPECT_GT(WrongCells(con, f), 100);
}

TEST(TerminalProfiles, WithoutColoursBrightIsBoldAndLightBackgroundsReverse) {
  TermProfile mono;
  mono.Colours = 0;
  Frame f = BlankFrame(mono);
  Put(f, 1, 1, 'a', 0x0F);  // bright white on black
  Put(f, 2, 1, 'b', 0x70);  // black on light grey
  Put(f, 3, 1, 'c', 0x07);
  std::string out = WriteFrame(nullptr, f);
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[([0-9;]*;)?(3|4|9|10)[0-9](;[0-9;]*)?m")))
      << "no colour codes";
  // Between cells just the difference is sent: 22 ends bold and 7 starts reverse for the b, then
  // 27 ends reverse for the c.
  EXPECT_NE(out.find("\x1b[1ma\x1b[22;7mb\x1b[27mc"), std::string::npos) << out;
}

TEST(TerminalProfiles, WithoutUtf8LinesComeFromTheLineSetOrAscii) {
  TermProfile acs;
  acs.Utf8 = false;
  acs.AcsPairs = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  acs.EnterAcs = "\x0e";
  acs.ExitAcs = "\x0f";
  TermProfile ascii;
  ascii.Utf8 = false;
  TermProfile latin1 = ascii;
  latin1.Latin1 = true;
  // In the line set l, q and k are the upper left corner, the horizontal line and the upper right
  // corner, so double lines turn into single ones. The wanted text is split after \x0f because a
  // following a would be read as another hex digit. The final blank is the next empty cell.
  struct Case {
    const char* Name;
    TermProfile Profile;
    std::string Want;
  } cases[] = {
      {"line set", acs,
       "\x0elqk\x0f"
       "aaa "},
      {"ascii", ascii, "+=+aaa "},
      {"latin-1", latin1, "+=+a\xe4\xe4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame f = BlankFrame(c.Profile);
    Put(f, 1, 1, 0xC9, 0x07);  // double-line corner
    Put(f, 2, 1, 0xCD, 0x07);  // double line
    Put(f, 3, 1, 0xBB, 0x07);
    Put(f, 4, 1, 'a', 0x07);
    Put(f, 5, 1, 0x84, 0x07);  // a with diaeresis
    Put(f, 6, 1, 0x84, 0x07);
    std::string out = WriteFrame(nullptr, f);
    EXPECT_NE(out.find(c.Want), std::string::npos) << out;
    // Beyond the wanted text, the whole output must stay in ASCII unless the profile takes
    // Latin-1.
    for (unsigned char b : out) {
      if (b >= 0x80) {
        EXPECT_TRUE(c.Profile.Latin1) << "byte " << int(b);
      }
    }
  }
}

// What a small change costs: the glyphs, the moves and colour codes it
// needs, nothing for a hidden cursor, no reset of a known colour state.
TEST(FrameBytes, ABarMoveCostsItsGlyphsTwoMovesAndTwoColours) {
  for (const TermProfile& prof : {TermProfile{}, LinuxProfile()}) {
    SCOPED_TRACE(prof.Colours);
    Pen pen;
    LinuxConsole con;
    Frame first = ListWindow(prof, 5);
    std::string all = WriteFrame(nullptr, first, &pen);
    Frame second = ListWindow(prof, 6);
    // Passing the same pen lets the writer rely on the colours the first frame left behind;
    // without it they would have to be set anew.
    std::string out = WriteFrame(&first, second, &pen);
    // 2 x 42 cells, two moves of 6 bytes, two colour codes of at most 10.
    EXPECT_LE(out.size(), 84u + 12u + 20u) << out;
    EXPECT_EQ(out.find("\x1b[?25"), std::string::npos) << "a hidden cursor stays as it is";
    EXPECT_EQ(out.find("\x1b[0;"), std::string::npos) << "the colours are known";
    EXPECT_EQ(out.find("\x1b[1;1H"), std::string::npos) << "no parking";
    if (prof.Colours == 8) {
      con.Feed(all + out);
      EXPECT_EQ(WrongCells(con, second), 0);
    }
  }
  Pen pen;
  Frame a = ListWindow(TermProfile{}, 5), b = ListWindow(TermProfile{}, 6);
  WriteFrame(nullptr, a, &pen);
  // The sum is 84 glyphs, two moves such as \x1b[5;8H of 6 bytes, and two colour codes such as
  // \x1b[93;44m of 8 bytes: 84 + 12 + 16 = 112.
  EXPECT_EQ(WriteFrame(&a, b, &pen).size(), 112u) << "the floor for the xterm";
}

TEST(FrameBytes, ATypedCharacterCostsAtMostTwelveBytes) {
  Pen pen;
  Frame f = ListWindow(TermProfile{}, 5);
  PutText(f, 20, 20, "          ", 0x1F);
  f.CursorHidden = false;
  f.CursorX = 20;
  f.CursorY = 20;
  WriteFrame(nullptr, f, &pen);
  Frame g = f;
  Put(g, 20, 20, 'x', 0x1F);
  // Printing the x already takes the terminal's cursor from column 20 to 21, so the new cursor
  // place needs no move of its own.
  g.CursorX = 21;
  std::string first = WriteFrame(&f, g, &pen);
  EXPECT_LE(first.size(), 12u) << first;
  EXPECT_NE(first.find('x'), std::string::npos);
  Frame h = g;
  Put(h, 21, 20, 'y', 0x1F);
  h.CursorX = 22;
  EXPECT_EQ(WriteFrame(&g, h, &pen), "y") << "colour and place are known";
}

// What the terminfo entries of the usual terminals give.
TEST(TerminfoProfiles, TheUsualTerminals) {
  struct Case {
    const char* Term;
    bool CanAddress;
    int Colours;
    bool AltScreen, HidesCursor, LineSet;
  } cases[] = {
      {"xterm-256color", true, 256, true, true, true},
      {"xterm", true, 16, true, true, true},  // bright codes although the entry counts 8
      {"screen", true, 16, true, true, true},
      {"linux", true, 8, false, true, true},
      {"vt100", true, 0, false, false, true},
      {"dumb", false, 0, false, false, false},
  };
  const char* old = std::getenv("TERM");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards old serves just to
  // tell whether TERM was set at all.
  std::string saved = old ? old : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Term);
    setenv("TERM", c.Term, 1);
    TermCaps caps = LoadTermCaps(false, false);
    ASSERT_TRUE(caps.Found);
    EXPECT_EQ(caps.CanAddress, c.CanAddress);
    EXPECT_EQ(caps.Profile.Colours, c.Colours);
    // An empty string stands for a capability the terminal does not have.
    EXPECT_EQ(!caps.EnterScreen.empty(), c.AltScreen);
    EXPECT_EQ(!caps.Profile.HideCursor.empty(), c.HidesCursor);
    EXPECT_EQ(!caps.Profile.EnterAcs.empty(), c.LineSet);
    EXPECT_FALSE(caps.Profile.Utf8);
  }
  setenv("TERM", "no-such-terminal-kind", 1);
  EXPECT_FALSE(LoadTermCaps(true, false).Found);
  EXPECT_FALSE(LoadTermCaps(true, false).CanAddress);
  if (old)
    setenv("TERM", saved.c_str(), 1);
  else
    unsetenv("TERM");
}

}  // namespace
