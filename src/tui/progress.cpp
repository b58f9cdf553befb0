#include "tui/progress.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/screen.h"

unsigned ProgressIntervalMs = 250;

namespace {

struct ProgressState {
  bool Active = false;
  int X = 0, Y = 0;
  std::uint8_t Attr = 0;
  std::uint64_t Since = 0;  // start, then the last update
  int Shown = -1;
  ProgressSink Sink = nullptr;
};
ProgressState progress;

}  // namespace

void ProgressBegin(int x, int y, std::uint8_t attr) {
  progress = ProgressState{true, x, y, attr, MonotonicMs(), -1};
}

void ProgressBeginSink(ProgressSink sink) {
  progress = ProgressState{true, 0, 0, 0, MonotonicMs(), -1, std::move(sink)};
}

void ProgressShow(std::uint64_t done, std::uint64_t total) {
  if (!progress.Active || total == 0) return;
  const std::uint64_t now = MonotonicMs();
  if (now - progress.Since < ProgressIntervalMs) return;
  const int percent = static_cast<int>(std::min<std::uint64_t>(done * 100 / total, 100));
  progress.Since = now;
  if (percent == progress.Shown) return;
  progress.Shown = percent;
  if (progress.Sink) {
    progress.Sink(percent);
    return;
  }
  WriteAt(progress.X, progress.Y, progress.Attr, NumberText(percent, 3) + "%");
  FlushScreen();
}

void ProgressEnd() {
  if (progress.Active && progress.Shown >= 0 && !progress.Sink)
    WriteAt(progress.X, progress.Y, progress.Attr, "    ");
  progress = ProgressState{};
}

void ProgressForget() {
  progress = ProgressState{};
}
