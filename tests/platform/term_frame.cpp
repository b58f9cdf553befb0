// The frame writer: what a terminal shows after it has been fed the bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/frame_writer.h"

#ifdef KELDRIN_HAVE_VTERM
#include <vterm.h>
#endif

namespace {

// Tests WriteFrame, which turns the difference between two frames into terminal bytes. The first
// tests compare the bytes themselves; where libvterm is available, the bytes are fed to an
// emulated terminal and ExpectShows compares its cells with the frame. A null previous frame asks
// for a full drawing, otherwise the terminal must already show the previous frame, so diffs have
// to be fed in order. Frames hold character and attribute pairs, 160 bytes a row, and start here
// as grey blanks on black.
Frame BlankFrame(int rows = 25) {
  Frame f;
  f.Rows = rows;
  f.Cells.assign(static_cast<std::size_t>(rows) * 160, 0);
  for (int i = 0; i < rows * 80; ++i) {
    f.Cells[i * 2] = ' ';
    f.Cells[i * 2 + 1] = 0x07;
  }
  return f;
}

// Takes screen positions that count from 1: column 10 of row 3 is the pair at byte 2 * 160 + 9 * 2
// = 338.
void Put(Frame& f, int x, int y, std::uint8_t ch, std::uint8_t attr) {
  f.Cells[(y - 1) * 160 + (x - 1) * 2] = ch;
  f.Cells[(y - 1) * 160 + (x - 1) * 2 + 1] = attr;
}

// Every character and every attribute at least once.
Frame AllCellsFrame() {
  Frame f = BlankFrame();
  for (int i = 0; i < 2000; ++i) {
    f.Cells[i * 2] = static_cast<std::uint8_t>(i & 0xFF);
    // 7 is odd, so each run of 256 cells goes through all 256 attributes. Adding i / 256 pairs the
    // characters with other attributes in the next run.
    f.Cells[i * 2 + 1] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
  }
  return f;
}

TEST(FrameWriter, UnchangedFrameSendsNothing) {
  Frame f = AllCellsFrame();
  Frame g = f;
  EXPECT_EQ(WriteFrame(&f, g), "");
}

TEST(FrameWriter, OneChangedCellSendsOneMoveOneColourOneGlyph) {
  Frame f = BlankFrame();
  Frame g = f;
  Put(g, 10, 3, 0xC9, 0x1F);  // ╔ white on blue
  g.CursorX = 10;
  g.CursorY = 3;
  std::string out = WriteFrame(&f, g);
  // BIOS blue (1) is ANSI blue (4).
  EXPECT_NE(out.find("\x1b[3;10H\x1b[0;97;44m\xe2\x95\x94"), std::string::npos) << out;
  // Clearing the screen for a single cell would make it flicker and force a full redraw.
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_LT(out.size(), 60u);
}

TEST(FrameWriter, ColourChangesSendOnlyThePartThatChanged) {
  Frame f = BlankFrame();
  Frame g = f;
  Put(g, 1, 1, 'a', 0x17);
  Put(g, 2, 1, 'b', 0x1E);  // foreground only
  Put(g, 3, 1, 'c', 0x4E);  // background only
  std::string out = WriteFrame(&f, g);
  // 0x17 to 0x1E changes the foreground to 14, sent as 93; 0x1E to 0x4E changes the background to
  // BIOS red, 4, which is ANSI 1 and sent as 41. The cells are neighbours, so no cursor move comes
  // between them.
  EXPECT_NE(out.find("\x1b[0;37;44ma\x1b[93mb\x1b[41mc"), std::string::npos) << out;
}

TEST(FrameWriter, BrightBackgroundSwitchRedrawsOnlyCellsWithBitSeven) {
  Frame f = BlankFrame();
  Put(f, 5, 5, 'x', 0xC0);  // blinking black on red, or black on light red
  Put(f, 6, 5, 'y', 0x40);
  Frame g = f;
  // The cells stay the same and only the meaning of attribute bit 7 changes. 0xC0 becomes light
  // red, code 101, while 0x40 looks alike in both modes and need not be sent.
  g.BrightBackgrounds = true;
  std::string out = WriteFrame(&f, g);
  EXPECT_NE(out.find("101m"), std::string::npos) << out;
  EXPECT_NE(out.find('x'), std::string::npos);
  EXPECT_EQ(out.find('y'), std::string::npos);
}

#ifdef KELDRIN_HAVE_VTERM

// BIOS and ANSI swap red and blue: bits 0 and 2 change places and green, bit 1, stays. 6 becomes
// 3, 1 becomes 4.
int AnsiOf(int bios) {
  return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2;
}

// A terminal emulator that the frames are sent to.
class Terminal {
 public:
  Terminal(int rows, int cols) : cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer to this table, so it must outlive the call. It also keeps the
    // address of this object, which therefore must not move.
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = &Terminal::OnProp;
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Terminal() { vterm_free(vt_); }
  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell Cell(int x, int y) const {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &c);
    return c;
  }
  char32_t Glyph(int x, int y) const {
    // A cell that was never written holds 0 and looks like a blank.
    char32_t g = Cell(x, y).chars[0];
    return g == 0 ? U' ' : g;
  }
  std::string RowText(int y) const {
    std::string s;
    for (int x = 1; x <= cols_; ++x) cp437::AppendUtf8(s, Glyph(x, y));
    return s;
  }
  VTermPos Cursor() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p;
  }
  bool CursorVisible = true;
  int CursorShape = 0;

 private:
  static int OnProp(VTermProp prop, VTermValue* val, void* user) {
    // The user pointer is the Terminal given when the callbacks were set; a static function has no
    // object of its own.
    auto* self = static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->CursorVisible = val->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) self->CursorShape = val->number;
    return 1;
  }
  int cols_;
  VTerm* vt_;
  VTermScreen* screen_;
};

// Checks every cell of the frame against what the terminal shows.
void ExpectShows(const Terminal& t, const Frame& f) {
  int wrong = 0;
  for (int y = 1; y <= f.Rows; ++y) {
    for (int x = 1; x <= 80; ++x) {
      std::uint8_t ch = f.Cells[(y - 1) * 160 + (x - 1) * 2];
      std::uint8_t attr = f.Cells[(y - 1) * 160 + (x - 1) * 2 + 1];
      VTermScreenCell c = t.Cell(x, y);
      int fg = attr & 0x0F;
      // Without bright backgrounds bit 7 means blinking, so three bits remain for the colour.
      int bg = f.BrightBackgrounds ? attr >> 4 : (attr >> 4) & 7;
      // The bright bit is added after the swap: foreground 14 is 6 + 8 and becomes 3 + 8 = 11.
      int wantFg = AnsiOf(fg & 7) + (fg & 8);
      int wantBg = AnsiOf(bg & 7) + (bg & 8);
      bool ok = t.Glyph(x, y) == cp437::kGlyph[ch] && VTERM_COLOR_IS_INDEXED(&c.fg) &&
                VTERM_COLOR_IS_INDEXED(&c.bg) && c.fg.indexed.idx == wantFg &&
                c.bg.indexed.idx == wantBg && c.width == 1;
      // The first five wrong cells are described and the others just counted, so a shifted screen
      // does not flood the log with 2000 messages.
      if (!ok && ++wrong <= 5)
        ADD_FAILURE() << "cell " << x << "," << y << " char " << int(ch) << " attr " << int(attr)
                      << ": glyph U+" << std::hex << std::uint32_t(t.Glyph(x, y)) << " fg "
                      << std::dec << int(c.fg.indexed.idx) << " bg " << int(c.bg.indexed.idx);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FrameWriterOnTerminal, AllCharactersAndAttributesThenADiff) {
  for (bool bright : {false, true}) {
    SCOPED_TRACE(bright ? "bright backgrounds" : "blink bit");
    Terminal t(25, 80);
    Frame first = AllCellsFrame();
    first.BrightBackgrounds = bright;
    first.CursorX = 40;
    first.CursorY = 12;
    t.Feed(WriteFrame(nullptr, first));
    ExpectShows(t, first);
    // The emulator counts from 0, the frame from 1.
    EXPECT_EQ(t.Cursor().row, 11);
    EXPECT_EQ(t.Cursor().col, 39);
    EXPECT_TRUE(t.CursorVisible);
    EXPECT_EQ(t.CursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);

    Frame second = first;
    for (int x = 1; x <= 80; ++x) Put(second, x, 1, 0xCD, 0x1F);  // a frame line across the top
    // Writing this cell must not make the terminal scroll; if it did, the comparison below would
    // find the rows shifted.
    Put(second, 80, 25, 0xDB, 0x4E);                              // the very last cell
    Put(second, 1, 13, 'A', 0xF0);
    for (int x = 20; x <= 30; x += 2) Put(second, x, 7, 0x84, 0x70);  // cells apart on one row
    second.CursorX = 1;
    second.CursorY = 25;
    second.CursorBlock = true;
    std::string diff = WriteFrame(&first, second);
    EXPECT_EQ(diff.find("\x1b[2J"), std::string::npos);
    // 88 of the 2000 cells differ. The 80 line characters alone take 240 bytes in UTF-8, and the
    // rest of the allowance is for moves and colours.
    EXPECT_LT(diff.size(), 600u) << "only the changed cells are sent";
    t.Feed(diff);
    ExpectShows(t, second);
    EXPECT_EQ(t.Cursor().row, 24);
    EXPECT_EQ(t.Cursor().col, 0);
    EXPECT_EQ(t.CursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
  }
}

TEST(FrameWriterOnTerminal, HiddenCursorStaysHiddenAcrossDiffs) {
  Terminal t(25, 80);
  Frame first = BlankFrame();
  Put(first, 1, 1, 'x', 0x70);
  first.CursorHidden = true;
  t.Feed(WriteFrame(nullptr, first));
  EXPECT_FALSE(t.CursorVisible);
  Frame second = first;
  Put(second, 2, 1, 'y', 0x70);
  // A writer that hides the cursor while drawing must not show it again at the end here.
  t.Feed(WriteFrame(&first, second));
  EXPECT_FALSE(t.CursorVisible);
  Frame third = second;
  third.CursorHidden = false;
  third.CursorX = 5;
  // No cell has changed, yet the new cursor state must still be sent.
  t.Feed(WriteFrame(&second, third));
  EXPECT_TRUE(t.CursorVisible);
  EXPECT_EQ(t.Cursor().col, 4);
}

TEST(FrameWriterOnTerminal, SmallTerminalShowsWhatFitsAndANote) {
  Terminal t(20, 60);
  Frame f = BlankFrame();
  for (int y = 1; y <= 25; ++y) {
    Put(f, 1, y, static_cast<std::uint8_t>('A' + y - 1), 0x07);
    Put(f, 60, y, '|', 0x07);
    // Column 61 is the first that does not fit. Were it sent, it could wrap and overwrite the
    // letter in column 1 of the next row.
    Put(f, 61, y, '#', 0x07);
  }
  f.Target = FrameTarget{60, 20, true};
  f.CursorX = 70;  // outside what is shown
  t.Feed(WriteFrame(nullptr, f));
  // The last of the 20 rows belongs to the note, which leaves 19 for the frame.
  for (int y = 1; y <= 19; ++y) {
    EXPECT_EQ(t.Glyph(1, y), char32_t(U'A' + y - 1));
    EXPECT_EQ(t.Glyph(60, y), U'|');
  }
  EXPECT_EQ(t.RowText(20).rfind("Terminal zu klein", 0), 0u) << t.RowText(20);
  // Column 70 lies beyond the 60 that are shown, so the cursor has no place and is hidden.
  EXPECT_FALSE(t.CursorVisible);

  // Grown back to full size: the whole frame is drawn again.
  Frame g = f;
  g.Target = FrameTarget{80, 25, true};
  g.CursorX = 1;
  // The new terminal is blank and the cells of f and g are equal. A plain diff would send none of
  // them, so the match below proves that a changed target causes a full redraw.
  Terminal big(25, 80);
  big.Feed(WriteFrame(&f, g));
  ExpectShows(big, g);
}

#endif  // KELDRIN_HAVE_VTERM

}  // namespace
