/*
 * Builds the bytes that take a terminal from one picture of video memory to the next. WriteFrame
 * walks the visible cells, skips those that would look the same, and hands the others to Out,
 * which appends cursor moves, colour changes and glyphs only where its Pen differs from what is
 * wanted. The Pen must therefore follow everything that is sent: it starts from the caller's, goes
 * through the cells with the body, and is handed back at the end.
 */
#include "platform/frame_writer.h"

#include <algorithm>

namespace {

// BIOS colours count blue as bit 0, ANSI counts red as bit 0.
int Ansi(int colour) {
  // Bits 0 and 2 change places and bit 1 stays: blue 1 becomes 4, brown 6 becomes 3.
  return (colour & 2) | (colour & 1) << 2 | (colour & 4) >> 2;
}

// Attribute 0x1F gives codes 97 and 44 with 16 colours, 37 and 44 plus bold with 8, and bold alone
// without colours. Without bright the top bit of the attribute is dropped, so 0x9F looks the same
// as 0x1F.
Look LookOf(std::uint8_t attr, bool bright, const TermProfile& p) {
  int fg = attr & 0x0F;
  int bg = bright ? attr >> 4 : (attr >> 4) & 7;
  Look l;
  if (p.Colours >= 16) {
    l.Fg = fg < 8 ? 30 + Ansi(fg) : 90 + Ansi(fg & 7);
    l.Bg = bg < 8 ? 40 + Ansi(bg) : 100 + Ansi(bg & 7);
  } else if (p.Colours >= 8) {
    // Bold is the only bright colour such a terminal has (the Linux console
    // keeps it through later colour codes until it is switched off).
    l.Fg = 30 + Ansi(fg & 7);
    l.Bg = 40 + Ansi(bg & 7);
    l.Bold = fg >= 8;
    l.Blink = p.BlinkIsBright && bg >= 8;
  } else {
    l.Bold = fg >= 8;
    l.Reverse = (bg & 7) > (fg & 7) && (bg & 7) != 0;
  }
  return l;
}

struct Out {
  std::string s;
  Pen p;
  int Moves = 0;

  void Num(int n) { s += std::to_string(n); }
  void MoveTo(int x, int y) {
    if (x == p.X && y == p.Y) return;
    s += "\x1b[";
    Num(y);
    s += ';';
    Num(x);
    s += 'H';
    p.X = x;
    p.Y = y;
    ++Moves;
  }
  void Param(bool& first, int n) {
    if (!first) s += ';';
    first = false;
    Num(n);
  }
  void SetLook(const Look& l) {
    const Look& cur = p.Colours;
    if (p.Known && l == cur) return;
    s += "\x1b[";
    bool first = true;
    // From an unknown state the 0 clears everything first, so only the modes that are on need
    // sending; otherwise just the differences go out.
    if (!p.Known) {
      Param(first, 0);
      if (l.Bold) Param(first, 1);
      if (l.Reverse) Param(first, 7);
      if (l.Blink) Param(first, 5);
      if (l.Fg >= 0) Param(first, l.Fg);
      if (l.Bg >= 0) Param(first, l.Bg);
    } else {
      if (l.Bold != cur.Bold) Param(first, l.Bold ? 1 : 22);
      if (l.Reverse != cur.Reverse) Param(first, l.Reverse ? 7 : 27);
      if (l.Blink != cur.Blink) Param(first, l.Blink ? 5 : 25);
      if (l.Fg != cur.Fg && l.Fg >= 0) Param(first, l.Fg);
      if (l.Bg != cur.Bg && l.Bg >= 0) Param(first, l.Bg);
    }
    s += 'm';
    p.Known = true;
    p.Colours = l;
  }
  void SetAcs(bool on, const TermProfile& prof) {
    if (on == p.Acs) return;
    s += on ? prof.EnterAcs : prof.ExitAcs;
    p.Acs = on;
  }
};

int VisibleRows(const Frame& f) {
  const FrameTarget& t = f.Target;
  // When the frame does not fit, the last terminal row stays free for the note: 25 rows on an 80 x
  // 24 terminal show 23.
  if (t.Cols >= 80 && t.Rows >= f.Rows) return f.Rows;
  return std::max(0, std::min(f.Rows, t.Rows - 1));
}
int VisibleCols(const Frame& f) {
  return std::min(80, f.Target.Cols);
}

bool CursorInside(const Frame& f) {
  return f.CursorX >= 1 && f.CursorY >= 1 && f.CursorX <= VisibleCols(f) &&
         f.CursorY <= VisibleRows(f);
}
bool CursorShown(const Frame& f) {
  return !f.CursorHidden && CursorInside(f);
}

Look CellLook(const Frame& f, int i) {
  return LookOf(f.Cells[i * 2 + 1], f.BrightBackgrounds, f.Target.Profile);
}

// Frames of the same size; a cell differs when it would look different.
bool CellDiffers(const Frame& a, const Frame& b, int i) {
  return a.Cells[i * 2] != b.Cells[i * 2] || !(CellLook(a, i) == CellLook(b, i));
}

// A short gap of unchanged cells costs less sent again than jumped over.
bool GapCheaperThanMove(const Out& o, const Frame& f, int y, int x) {
  // The cursor must stand on this row at most 4 columns before x. Those cells cost one byte each,
  // being printable ASCII in the current look, while the shortest cursor move takes 6.
  if (o.p.Y != y || o.p.X < 1 || o.p.X >= x || x - o.p.X > 4 || !o.p.Known) return false;
  const Look& cur = o.p.Colours;
  for (int gx = o.p.X; gx < x; ++gx) {
    int i = (y - 1) * 80 + gx - 1;
    std::uint8_t ch = f.Cells[i * 2];
    if (ch < 32 || ch > 126 || !(CellLook(f, i) == cur)) return false;
  }
  return true;
}

void PutCell(Out& o, const Frame& f, int x, int y) {
  const TermProfile& prof = f.Target.Profile;
  int i = (y - 1) * 80 + x - 1;
  bool acs = false;
  std::string glyph = GlyphBytes(f.Cells[i * 2], prof, &acs);
  o.SetLook(CellLook(f, i));
  o.SetAcs(acs, prof);
  o.s += glyph;
  // After the last column the terminal's cursor waits to wrap: place it anew.
  o.p.X = x == f.Target.Cols ? -1 : x + 1;
}

}  // namespace

std::string SmallTerminalNote(int rows) {
  return "Terminal zu klein: keldrin braucht 80 x " + std::to_string(rows) + " Zeichen";
}

std::string WriteFrame(const Frame* last, const Frame& next, Pen* pen) {
  const TermProfile& prof = next.Target.Profile;
  // Frames with different row counts cannot be compared cell by cell, as the index would run past
  // the shorter one.
  bool full = last == nullptr || !(last->Target == next.Target) || last->Rows != next.Rows;
  int rows = VisibleRows(next), cols = VisibleCols(next);

  Out o;
  if (!full && pen) o.p = *pen;
  if (!pen && !full && CursorShown(*last)) {
    // Without a pen, only a shown cursor is known to stand where it shows.
    o.p.CursorVisible = true;
    o.p.X = last->CursorX;
    o.p.Y = last->CursorY;
  }
  bool wasShown = !full && o.p.CursorVisible;
  bool shown = CursorShown(next);

  // Built apart from o because only its finished count of moves tells whether the cursor is to be
  // hidden, and that sequence has to go out before it.
  Out body;
  body.p = o.p;
  if (full) {
    body.s += "\x1b[0m\x1b[H\x1b[2J";
    body.p = Pen{};
    body.p.Known = true;
    if (prof.Colours >= 8) body.p.Colours.Fg = body.p.Colours.Bg = -2;  // no colour given yet
    body.p.X = body.p.Y = 1;
    body.Moves = 1;
  }
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= cols; ++x) {
      int i = (y - 1) * 80 + x - 1;
      if (!full && !CellDiffers(*last, next, i)) continue;
      if (GapCheaperThanMove(body, next, y, x)) {
        for (int gx = body.p.X; gx < x; ++gx) PutCell(body, next, gx, y);
      }
      body.MoveTo(x, y);
      PutCell(body, next, x, y);
    }
  }
  // The row of the note is outside the visible rows, so later partial frames leave it alone; a new
  // terminal size redraws it all.
  if (full && rows < next.Rows) {
    std::string note = SmallTerminalNote(next.Rows);
    body.SetAcs(false, prof);
    body.MoveTo(1, next.Target.Rows);
    body.s += "\x1b[0;7m";
    body.s += note.substr(0, static_cast<std::size_t>(std::max(0, next.Target.Cols - 1)));
    body.s += "\x1b[0m";
    body.p.Known = false;
    body.p.X = -1;
  }
  body.SetAcs(false, prof);
  // Only a picture drawn in many places hides the cursor meanwhile.
  if (((body.Moves > 0 && wasShown) || full) && !prof.HideCursor.empty()) {
    o.s += prof.HideCursor;
    o.p.CursorVisible = false;
  }
  o.s += body.s;
  // The body does not know of a cursor hidden in front of it, so visibility is kept from o and the
  // rest taken from the body.
  bool visible = o.p.CursorVisible;
  o.p = body.p;
  o.p.CursorVisible = visible;
  if (next.Target.ShapeCodes && (full || last->CursorBlock != next.CursorBlock))
    o.s += next.CursorBlock ? "\x1b[2 q" : "\x1b[4 q";
  if (shown) {
    o.MoveTo(next.CursorX, next.CursorY);
    if (!o.p.CursorVisible && !prof.ShowCursor.empty()) o.s += prof.ShowCursor;
    o.p.CursorVisible = true;
  } else if (o.p.CursorVisible && !prof.HideCursor.empty()) {
    o.s += prof.HideCursor;
    o.p.CursorVisible = false;
  }
  if (pen) *pen = o.p;
  return o.s;
}
