// How far a long piece of work has come, as a percentage beside the text
// that says it is going on.
#pragma once

#include <cstdint>
#include <functional>

// Where the percentage goes while the work runs (four cells).
void ProgressBegin(int x, int y, std::uint8_t attr);
// The same for a run without a screen: the percentage goes to the sink.
using ProgressSink = std::function<void(int percent)>;
void ProgressBeginSink(ProgressSink sink);
// Shown a few times a second at most; nothing before the first interval, so
// short work shows no number at all.
void ProgressShow(std::uint64_t done, std::uint64_t total);
void ProgressEnd();
// Forgets a display left running, without touching the screen.
void ProgressForget();
// Milliseconds between two updates.
extern unsigned ProgressIntervalMs;
