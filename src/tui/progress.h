// How far a long piece of work has come, as a percentage beside the text
// that says it is going on.
#pragma once

#include <cstdint>
#include <functional>

// Where a percentage goes in a run without a screen.
using ProgressSink = std::function<void(int percent)>;

struct ProgressSettings {
  // Milliseconds between two updates.
  unsigned IntervalMs = 250;
};

// One display, owned by whoever shows how far its work has come.
class Progress {
 public:
  // On the screen at x, y (four cells).
  Progress(const ProgressSettings& settings, int x, int y, std::uint8_t attr);
  // To the sink.
  Progress(const ProgressSettings& settings, ProgressSink sink);

  // Shown a few times a second at most; nothing before the first interval,
  // so short work shows no number at all.
  void Show(std::uint64_t done, std::uint64_t total);
  // Clears the cells of a number shown; the display shows nothing more.
  void End();

 private:
  unsigned intervalMs_;
  bool active_ = true;
  int x_ = 0, y_ = 0;
  std::uint8_t attr_ = 0;
  std::uint64_t since_;  // start, then the last update
  int shown_ = -1;
  ProgressSink sink_;
};
