#include "platform/frame_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace {

// BIOS colours count blue as bit 0, ANSI counts red as bit 0.
int Ansi(int colour) {
  return (colour & 2) | (colour & 1) << 2 | (colour & 4) >> 2;
}

struct Style {
  int Fg, Bg;  // SGR parameters
  friend bool operator==(const Style&, const Style&) = default;
};

Style StyleOf(std::uint8_t attr, bool bright) {
  int fg = attr & 0x0F;
  int bg = bright ? attr >> 4 : (attr >> 4) & 7;
  return Style{fg < 8 ? 30 + Ansi(fg) : 90 + Ansi(fg & 7),
               bg < 8 ? 40 + Ansi(bg) : 100 + Ansi(bg & 7)};
}

struct Out {
  std::string s;
  int X = -1, Y = -1;  // terminal cursor, -1 unknown
  bool HaveStyle = false;
  Style Cur{};

  void Num(int n) { s += std::to_string(n); }
  void MoveTo(int x, int y) {
    if (x == X && y == Y) return;
    s += "\x1b[";
    Num(y);
    s += ';';
    Num(x);
    s += 'H';
    X = x;
    Y = y;
  }
  void SetStyle(const Style& st) {
    if (HaveStyle && st == Cur) return;
    s += "\x1b[";
    if (!HaveStyle) {
      s += "0;";
      Num(st.Fg);
      s += ';';
      Num(st.Bg);
    } else if (st.Fg != Cur.Fg && st.Bg != Cur.Bg) {
      Num(st.Fg);
      s += ';';
      Num(st.Bg);
    } else if (st.Fg != Cur.Fg) {
      Num(st.Fg);
    } else {
      Num(st.Bg);
    }
    s += 'm';
    HaveStyle = true;
    Cur = st;
  }
};

int VisibleRows(const Frame& f) {
  const FrameTarget& t = f.Target;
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

// Frames of the same size; a cell differs when it would look different.
bool CellDiffers(const Frame& a, const Frame& b, int i) {
  return a.Cells[i * 2] != b.Cells[i * 2] || !(StyleOf(a.Cells[i * 2 + 1], a.BrightBackgrounds) ==
                                               StyleOf(b.Cells[i * 2 + 1], b.BrightBackgrounds));
}

}  // namespace

std::string SmallTerminalNote(int rows) {
  return "Terminal zu klein: keldrin braucht 80 x " + std::to_string(rows) + " Zeichen";
}

std::string WriteFrame(const Frame* last, const Frame& next) {
  Out o;
  bool full = last == nullptr || !(last->Target == next.Target) || last->Rows != next.Rows;
  int rows = VisibleRows(next), cols = VisibleCols(next);
  bool wasShown = !full && CursorShown(*last);
  bool shown = CursorShown(next);

  bool anyChange = full;
  if (!full)
    for (int y = 0; y < rows && !anyChange; ++y)
      for (int x = 0; x < cols && !anyChange; ++x) anyChange = CellDiffers(*last, next, y * 80 + x);

  // Every frame leaves the terminal's cursor on the frame's cursor cell.
  if (!full && CursorInside(*last)) {
    o.X = last->CursorX;
    o.Y = last->CursorY;
  }
  if (anyChange && (full || wasShown)) o.s += "\x1b[?25l";
  if (full) {
    o.s += "\x1b[0m\x1b[H\x1b[2J";
    o.X = o.Y = 1;
  }
  for (int y = 0; y < rows && anyChange; ++y) {
    for (int x = 0; x < cols; ++x) {
      int i = y * 80 + x;
      if (!full && !CellDiffers(*last, next, i)) continue;
      o.MoveTo(x + 1, y + 1);
      o.SetStyle(StyleOf(next.Cells[i * 2 + 1], next.BrightBackgrounds));
      cp437::AppendUtf8(o.s, cp437::kGlyph[next.Cells[i * 2]]);
      // After the last column the terminal's cursor waits to wrap: place it anew.
      o.X = x + 1 == next.Target.Cols ? -1 : x + 2;
    }
  }
  if (full && rows < next.Rows) {
    std::string note = SmallTerminalNote(next.Rows);
    o.MoveTo(1, next.Target.Rows);
    o.s += "\x1b[0;7m";
    o.s += note.substr(0, static_cast<std::size_t>(std::max(0, next.Target.Cols - 1)));
    o.s += "\x1b[0m";
    o.HaveStyle = false;
    o.X = -1;
  }
  if (next.Target.ShapeCodes && (full || last->CursorBlock != next.CursorBlock))
    o.s += next.CursorBlock ? "\x1b[2 q" : "\x1b[4 q";
  if (CursorInside(next)) o.MoveTo(next.CursorX, next.CursorY);
  if (shown) {
    if (anyChange || !wasShown) o.s += "\x1b[?25h";
  } else if (wasShown && !anyChange) {
    o.s += "\x1b[?25l";
  }
  return o.s;
}
