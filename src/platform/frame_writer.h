// From the frame the terminal shows to the next one: the bytes that change
// only what differs (cursor moves, colour changes, UTF-8 glyphs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FrameTarget {
  int Cols = 80;  // the terminal's size
  int Rows = 25;
  bool ShapeCodes = true;  // the terminal understands DECSCUSR cursor shapes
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

// last == nullptr, or a last frame for another target: the whole frame is drawn.
std::string WriteFrame(const Frame* last, const Frame& next);

// The note on the last terminal row when the terminal is too small.
std::string SmallTerminalNote(int rows);
