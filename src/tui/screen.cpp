/*
 * Works directly on video memory, where a cell is two bytes, character then attribute, and a row
 * is 160 bytes. Coordinates count from 1, and the lower limit follows the current row count.
 * Recolouring touches only the attribute bytes, so characters stay. Cursor shapes are set and
 * recognised through one table of line pairs.
 */
#include "tui/screen.h"

#include <cstring>

#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

int VisibleRows() {
  return ScreenRowCount();
}

// Byte offset of a cell, or -1 when it lies outside the screen's rows.
long CellOffset(long x, long y) {
  // x is not checked: column 81 falls on the next row, so callers keep x within 1 to 80.
  long offset = (y - 1) * 160 + (x - 1) * 2;
  return offset >= 0 && offset < VisibleRows() * 160L ? offset : -1;
}

struct CursorLines {
  int Start, End;
};
// Indexed by CursorKind, so the order must stay block, underline, hidden, half.
constexpr CursorLines kCursorLines[4] = {{0, 7}, {6, 7}, {0x20, 0}, {4, 7}};

}  // namespace

void WriteAt(int x, int y, std::uint8_t attr, std::string_view text) {
  text = text.substr(0, 80);
  long first = (y - 1) * 160L + (x - 1) * 2L;
  long limit = VisibleRows() * 160L;
  for (std::size_t i = 0; i < text.size(); ++i) {
    long offset = first + static_cast<long>(i) * 2;
    if (offset >= limit) break;
    // Skipped rather than ended, as later characters may be visible: with x = -1 and y = 1 the
    // third one lands in the first cell.
    if (offset < 0) continue;
    VideoMemory[offset] = static_cast<std::uint8_t>(text[i]);
    VideoMemory[offset + 1] = attr;
  }
}

void WriteCentered(int y, std::uint8_t attr, std::string_view text) {
  Text t = Copy(TrimText(text, false), 1, 80);
  WriteAt(40 - static_cast<int>(t.size()) / 2, y, attr, t);
}

char ReadCharAt(int x, int y) {
  if (x < 1 || x > 80) return ' ';
  long offset = CellOffset(x, y);
  return offset < 0 ? ' ' : static_cast<char>(VideoMemory[offset]);
}

void RecolourColumns(const ColumnSet& columns, int y, std::uint8_t attr, const ScreenLook& look) {
  if (y < 1 || y > VisibleRows()) return;
  // Going right to left leaves the blind-mode cursor on the leftmost recoloured column.
  for (int c = 80; c >= 1; --c) {
    if (!columns.Has(c)) continue;
    if (look.Blind) PlaceCursor(c, y);
    VideoMemory[CellOffset(c, y) + 1] = attr;
  }
}

void SaveScreen(ScreenBuffer& buffer) {
  std::memcpy(buffer.Bytes, VideoMemory, static_cast<std::size_t>(VisibleRows()) * 160);
}

// Needs a buffer saved with at least as many rows as the screen has now.
void RestoreScreen(const ScreenBuffer& buffer) {
  std::memcpy(VideoMemory, buffer.Bytes, static_cast<std::size_t>(VisibleRows()) * 160);
}

void SetCursorShape(std::uint8_t kind) {
  if (kind > kCursorHalf) return;
  SetCursorLines(kCursorLines[kind].Start, kCursorLines[kind].End);
}

void HideCursor(const ScreenLook& look) {
  SetCursorShape(look.Blind ? kCursorUnderline : kCursorHidden);
}

std::uint8_t CursorShape() {
  int start = 0, end = 0;
  GetCursorLines(start, end);
  for (std::uint8_t kind = kCursorBlock; kind <= kCursorHalf; ++kind)
    if (kCursorLines[kind].Start == start && kCursorLines[kind].End == end) return kind;
  return kCursorUnderline;
}

void EnableBrightBackgrounds() {
  SetBrightBackgrounds(true);
}

void PlaceCursor(int x, int y) {
  SetHardwareCursor(x, y);
}

void RecolourRange(int from, int to, int y, std::uint8_t attr, const ScreenLook& look) {
  ColumnSet columns;
  columns.AddRange(from, to);
  RecolourColumns(columns, y, attr, look);
}
