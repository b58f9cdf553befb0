#include <algorithm>
#include <cstring>

#include "autosend/autorun.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/screen.h"

namespace {

std::uint8_t* Cell(int x, int y) {
  return VideoMemory + ((y - 1) * kScreenCols + (x - 1)) * 2;
}

}  // namespace

void ScrollWindow(int top, int left, int height, int width, ScrollDirection direction, int lines,
                  std::uint8_t attr) {
  int bottom = std::min(top + height - 1, ScreenRowCount());
  int right = std::min(left + width - 1, kScreenCols);
  top = std::max(top, 1);
  left = std::max(left, 1);
  if (top > bottom || left > right) return;
  int rows = bottom - top + 1;
  if (lines <= 0 || lines >= rows) lines = rows;
  std::size_t bytes = static_cast<std::size_t>(right - left + 1) * 2;
  if (direction == ScrollDirection::Up) {
    for (int y = top; y + lines <= bottom; ++y)
      std::memmove(Cell(left, y), Cell(left, y + lines), bytes);
  } else {
    for (int y = bottom; y - lines >= top; --y)
      std::memmove(Cell(left, y), Cell(left, y - lines), bytes);
  }
  int clearFrom = direction == ScrollDirection::Up ? bottom - lines + 1 : top;
  for (int y = clearFrom; y < clearFrom + lines; ++y)
    for (int x = left; x <= right; ++x) {
      Cell(x, y)[0] = ' ';
      Cell(x, y)[1] = attr;
    }
}

void AutoLogLine(const HatchConfigRec& config, std::string_view text) {
  int top = config.TopRow;
  std::uint8_t attr = config.Colours[1];
  // Only the window's 62 columns: a longer line would write over the frame.
  WriteAt(11, top + 15, attr, text.substr(0, 62));
  if (!HaveTerminal())
    PrintPlainLine(text);
  else if (config.AutoRun)
    // The screen of -AUTO is gone when the program ends; its log stays readable.
    PrintAfterRestore(text);
  ScrollWindow(top + 4, 11, 12, 62, ScrollDirection::Up, 1, attr);
  // Each line is seen as it comes, not only at the end of the run.
  FlushScreen();
}
