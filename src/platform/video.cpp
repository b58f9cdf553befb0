// Video memory, the hardware cursor and the flush to the terminal.
#include <cstring>

#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

// Keeps the screen as two-byte cells, character then attribute, 160 bytes a row, beside one shared
// state for rows, cursor and flush flags. Changes to either stay in memory until FlushScreen hands
// the frame to the current machine. The first flush that finds a changed cell starts the screen,
// and an invalidation makes the next frame shown a whole one.
std::uint8_t VideoMemory[kMaxScreenRows * 160];

namespace {

struct VideoState {
  int Rows = 25;
  int CursorX = 1, CursorY = 1;
  int CursorStart = 6, CursorEnd = 7;
  bool Bright = false;
  bool Started = false;
  bool Invalid = false;
};
VideoState video;

void FillBlank() {
  for (int i = 0; i < kMaxScreenRows * 80; ++i) {
    VideoMemory[2 * i] = ' ';
    VideoMemory[2 * i + 1] = 0x07;
  }
}

// Video memory holds blanks from the first instruction on, as on a PC.
const bool kFilled = (FillBlank(), true);

}  // namespace

void VideoReset(int rows) {
  FillBlank();
  video = VideoState{};
  // Any count but 43 or 50 falls back to 25.
  video.Rows = (rows == 43 || rows == 50) ? rows : 25;
}

bool VideoIsInitialFrame() {
  (void)kFilled;
  // Cells below the visible rows are not compared.
  for (int i = 0; i < video.Rows * 80; ++i)
    if (VideoMemory[2 * i] != ' ' || VideoMemory[2 * i + 1] != 0x07) return false;
  return true;
}

void VideoMarkStarted() {
  video.Started = true;
}
void VideoClearStarted() {
  video.Started = false;
}

bool VideoTakeInvalidate() {
  bool was = video.Invalid;
  video.Invalid = false;
  return was;
}

bool CursorHidden() {
  return (video.CursorStart & 0x20) != 0;
}
// A cursor of at least half a character cell shows as a block.
bool CursorIsBlock() {
  return (video.CursorEnd & 0x1F) - (video.CursorStart & 0x1F) >= 3;
}
bool BrightBackgrounds() {
  return video.Bright;
}

int ScreenRowCount() {
  return video.Rows;
}

void SetHardwareCursor(int x, int y) {
  video.CursorX = x;
  video.CursorY = y;
}

void GetHardwareCursor(int& x, int& y) {
  x = video.CursorX;
  y = video.CursorY;
}

void SetCursorLines(int start, int end) {
  video.CursorStart = start;
  video.CursorEnd = end;
}

void GetCursorLines(int& start, int& end) {
  start = video.CursorStart;
  end = video.CursorEnd;
}

void SetBrightBackgrounds(bool on) {
  video.Bright = on;
}

void FlushScreen() {
  Machine& machine = CurrentMachine();
  machine.CheckBreak();
  if (!video.Started) {
    if (VideoIsInitialFrame()) return;
    video.Started = true;
    // Must come before the flag is taken below, so that a newly started screen gets every cell.
    if (machine.StartScreen()) video.Invalid = true;
  }
  machine.ShowFrame(VideoTakeInvalidate());
}

void InvalidateScreen() {
  video.Invalid = true;
}

bool FullScreenActive() {
  return video.Started;
}

bool ScreenShowsSomething() {
  return video.Started || !VideoIsInitialFrame();
}
