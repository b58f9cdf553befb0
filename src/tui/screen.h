// Screen, windows and colours: writing into video memory, frames, shadows,
// saved screens and the cursor shape.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// Columns 0..87 as bits (bit n of byte n div 8).
struct ColumnSet {
  std::uint8_t Bits[11] = {};
  void Add(int c) {
    if (c >= 0 && c <= 87) Bits[c / 8] |= static_cast<std::uint8_t>(1 << (c % 8));
  }
  void AddRange(int from, int to) {
    for (int c = from; c <= to; ++c) Add(c);
  }
  bool Has(int c) const { return c >= 0 && c <= 87 && (Bits[c / 8] >> (c % 8)) & 1; }
};

enum CursorKind : std::uint8_t {
  kCursorBlock = 0,
  kCursorUnderline = 1,
  kCursorHidden = 2,
  kCursorHalf = 3,
};

inline constexpr int kScreenBufferSize = 8000;  // 50 rows of 160 bytes
struct ScreenBuffer {
  std::uint8_t Bytes[kScreenBufferSize];
};

// The characters of the frame styles and the other line glyphs screens draw.
struct FrameGlyphs {
  char TopLeft, TopRight, BottomLeft, BottomRight, Vertical, Horizontal;
};
enum FrameKind { kFrameBlank = 0, kFrameSingle = 1, kFrameDouble = 2 };
inline constexpr FrameGlyphs kFrameGlyphs[3] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},  // ┌ ┐ └ ┘ │ ─
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},  // ╔ ╗ ╚ ╝ ║ ═
};
// Styles 0 and 10 are blank, 1 and 11 single, all others double.
FrameKind FrameKindOf(int style);
inline constexpr char kGlyphTeeDoubleLeft =
    '\xC7';  // ╟ left end of a single line in a double frame
inline constexpr char kGlyphTeeDoubleRight = '\xB6';  // ╢
inline constexpr char kGlyphTeeSingleLeft = '\xC3';   // ├
inline constexpr char kGlyphTeeSingleRight = '\xB4';  // ┤

// The shadow's attribute: light grey on black, characters kept.
inline constexpr std::uint8_t kShadowAttr = 0x07;

// How the run draws, as its command line asks: Raised lights the top and
// left edges of frames (off with -3D); Blind (-BLIND) keeps the cursor
// visible and on whatever is recoloured, for screen readers.
struct ScreenLook {
  bool Raised = true;
  bool Blind = false;
};

// Writes into consecutive cells (a text past column 80 goes on in the next
// row); nothing is written outside the screen's rows of video memory.
void WriteAt(int x, int y, std::uint8_t attr, std::string_view text);
void WriteCentered(int y, std::uint8_t attr, std::string_view text);
// A blank for a cell outside the screen.
char ReadCharAt(int x, int y);
void RecolourColumns(const ColumnSet& columns, int y, std::uint8_t attr, const ScreenLook& look);
// RecolourColumns over the columns from..to.
void RecolourRange(int from, int to, int y, std::uint8_t attr, const ScreenLook& look);
void DrawFrame(int x1, int y1, int x2, int y2, int style, std::uint8_t fillAttr,
               std::uint8_t frameAttr, bool fill, const ScreenLook& look);
void DrawTitledFrame(int x1, int y1, int x2, int y2, int style, std::uint8_t attr,
                     std::uint8_t titleAttr, int titleRow, std::string_view title, bool fill,
                     const ScreenLook& look);
void ShowMessageBox(int x, int y, int style, std::uint8_t boxAttr, std::uint8_t textAttr,
                    std::string_view text, const ScreenLook& look);
void SaveScreen(ScreenBuffer& buffer);
void RestoreScreen(const ScreenBuffer& buffer);
void SetCursorShape(std::uint8_t kind);
// The cursor hidden; in the blind mode an underline instead.
void HideCursor(const ScreenLook& look);
// The shape the cursor has now, as the video BIOS keeps it; an underline
// for lines no shape gives.
std::uint8_t CursorShape();
void EnableBrightBackgrounds();
// Places the hardware cursor (console-independent), 1-based.
void PlaceCursor(int x, int y);
