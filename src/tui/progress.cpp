/*
 * Limits how often a percentage is reported and sends it either to four screen cells or to a sink.
 * Show may be called at every step of the work; End closes the display for good.
 */
#include "tui/progress.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/screen.h"

Progress::Progress(const ProgressSettings& settings, int x, int y, std::uint8_t attr)
    : intervalMs_(settings.IntervalMs), x_(x), y_(y), attr_(attr), since_(MonotonicMs()) {}

Progress::Progress(const ProgressSettings& settings, ProgressSink sink)
    : intervalMs_(settings.IntervalMs), since_(MonotonicMs()), sink_(std::move(sink)) {}

void Progress::Show(std::uint64_t done, std::uint64_t total) {
  if (!active_ || total == 0) return;
  const std::uint64_t now = MonotonicMs();
  if (now - since_ < intervalMs_) return;
  // 3 of 7 gives 42; a `done` beyond `total` is held at 100.
  const int percent = static_cast<int>(std::min<std::uint64_t>(done * 100 / total, 100));
  // Restarted even when the number is unchanged, so the next comparison waits a full interval.
  since_ = now;
  if (percent == shown_) return;
  shown_ = percent;
  if (sink_) {
    sink_(percent);
    return;
  }
  WriteAt(x_, y_, attr_, NumberText(percent, 3) + "%");
  FlushScreen();
}

void Progress::End() {
  if (active_ && shown_ >= 0 && !sink_) WriteAt(x_, y_, attr_, "    ");
  active_ = false;
}
