// From the frame the terminal shows to the next one: the bytes that change
// only what differs (cursor moves, colour changes, glyphs in the terminal's
// character set).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What differs between terminals, from their terminfo entries. The defaults
// are an xterm in a UTF-8 locale.
struct TermProfile {
  // 16 or more: bright colours have codes of their own; 8: a bright
  // foreground is bold, which must be switched off again; 0: no colours,
  // only bold and reverse video.
  int Colours = 256;
  bool BlinkIsBright = false;  // the Linux console: blink gives the bright background
  bool Utf8 = true;
  bool Latin1 = false;   // without UTF-8: an ISO 8859-1 locale
  std::string AcsPairs;  // terminfo acsc; empty: ASCII line glyphs
  std::string EnterAcs, ExitAcs;
  std::string HideCursor = "\x1b[?25l";  // empty: the cursor cannot be hidden
  std::string ShowCursor = "\x1b[?25h";
  friend bool operator==(const TermProfile&, const TermProfile&) = default;
};

struct FrameTarget {
  int Cols = 80;  // the terminal's size
  int Rows = 25;
  bool ShapeCodes = true;  // the terminal understands DECSCUSR cursor shapes
  TermProfile Profile;
  friend bool operator==(const FrameTarget&, const FrameTarget&) = default;
};

struct Frame {
  std::vector<std::uint8_t> Cells;  // Rows x 160 bytes of video memory
  int Rows = 25;
  int CursorX = 1, CursorY = 1;  // 1-based
  bool CursorHidden = false;
  bool CursorBlock = false;  // otherwise an underline
  bool BrightBackgrounds = false;
  FrameTarget Target;
};

// How a cell looks on the terminal: SGR colour codes (-1: none) and modes.
struct Look {
  int Fg = -1, Bg = -1;
  bool Bold = false, Reverse = false, Blink = false;
  friend bool operator==(const Look&, const Look&) = default;
};

// The terminal's state after the bytes sent so far, carried from one frame to
// the next so that nothing known is sent again.
struct Pen {
  bool Known = false;  // Colours holds what the terminal shows
  int X = -1, Y = -1;  // the terminal's cursor, -1 unknown
  Look Colours;
  bool Acs = false;
  bool CursorVisible = false;
};

// last == nullptr, or a last frame for another target: the whole frame is drawn.
// pen: the state after last; updated. Without one, nothing is taken as known.
std::string WriteFrame(const Frame* last, const Frame& next, Pen* pen = nullptr);

// The note on the last terminal row when the terminal is too small.
std::string SmallTerminalNote(int rows);

// The bytes a CP437 character is shown as; *acs is set when it needs the
// terminal's line-drawing set.
std::string GlyphBytes(std::uint8_t ch, const TermProfile& profile, bool* acs);
