// The headless machine for tests: screen in memory, scripted keys, virtual
// clock, captured standard output. Nothing here touches the real terminal.
#include "platform/headless.h"

#include <deque>
#include <functional>

#include "platform/clock_internal.h"
#include "platform/fs_internal.h"
#include "platform/machine.h"
#include "platform/terminal_hooks.h"

namespace {

struct HeadlessState {
  bool Active = false;
  bool Terminal = true;
  struct ScriptStep {
    std::uint8_t Ch, Scan;
    std::function<void()> Action;  // runs when reached, instead of a key
    bool Idle = false;             // a pause of the user, no key
  };
  std::deque<ScriptStep> Keys;
  std::string Stdout;
  std::string Stderr;
  std::string AfterRestore;
  std::deque<std::string> Frames;
  int Bells = 0;
};
HeadlessState hl;

DecodedKey NextScriptedKey() {
  // Actions and pauses ahead of the next key are used up here. An action is moved out and its step
  // popped before it runs, so it can queue further steps without disturbing the one in progress.
  while (!hl.Keys.empty() && (hl.Keys.front().Action || hl.Keys.front().Idle)) {
    std::function<void()> action = std::move(hl.Keys.front().Action);
    hl.Keys.pop_front();
    if (action) action();
  }
  if (hl.Keys.empty()) throw HeadlessOutOfKeys{};
  DecodedKey k{hl.Keys.front().Ch, hl.Keys.front().Scan};
  hl.Keys.pop_front();
  // The step is already popped, so HeadlessKeysLeft no longer counts the break.
  if (k.Char == 3) Halt(kExitBreak);
  return k;
}

// What a terminal would show now.
void KeepFrame() {
  std::string frame(reinterpret_cast<const char*>(VideoMemory),
                    static_cast<std::size_t>(ScreenRowCount()) * 160);
  // Keeps the character of each cell and drops its attribute, in place: the read index i * 2 is
  // never behind the write index i. 25 rows shrink from 4000 bytes to 2000.
  for (std::size_t i = 0; i < frame.size() / 2; ++i) frame[i] = frame[i * 2];
  frame.resize(frame.size() / 2);
  // Only the newest frame is compared. A change of colours alone leaves the text equal and adds no
  // frame, while a screen that comes back later is kept again.
  if (!hl.Frames.empty() && hl.Frames.back() == frame) return;
  if (hl.Frames.size() >= 4000) hl.Frames.pop_front();
  hl.Frames.push_back(std::move(frame));
}

class HeadlessMachine final : public Machine {
 public:
  void ResetKeys() override {}
  bool HasKey(bool) override {
    // The user's pause: no key this once.
    if (!hl.Keys.empty() && hl.Keys.front().Idle) {
      hl.Keys.pop_front();
      return false;
    }
    // A waiting action counts as a key here and does not run; it runs when TakeKey reaches it.
    return !hl.Keys.empty();
  }
  DecodedKey TakeKey() override { return NextScriptedKey(); }
  void CheckBreak() override {}
  bool StartScreen() override { return false; }
  void ShowFrame(bool) override { KeepFrame(); }
  bool FullScreen() override { return false; }
  void WritePlain(std::string_view cp437) override { hl.Stdout += cp437; }
  void WriteError(std::string_view cp437Line) override {
    hl.Stderr += cp437Line;
    hl.Stderr += '\n';
  }
  void Bell() override { ++hl.Bells; }
  void QueueAfterRestore(std::string_view cp437Line) override {
    hl.AfterRestore += cp437Line;
    hl.AfterRestore += '\n';
  }
  bool HasTerminal() override { return hl.Terminal; }
  void Stop() override {}
};
HeadlessMachine headlessMachine;

}  // namespace

void HeadlessStart(const HeadlessOptions& options) {
  // Drops the keys, output and frames of an earlier run. The machine must be in place before
  // KeyboardReset, which calls ResetKeys on the current one, and the drive map must stand before
  // ChDir can resolve a DOS path.
  hl = HeadlessState{};
  hl.Active = true;
  hl.Terminal = options.Terminal;
  UseMachine(headlessMachine);
  VideoReset(options.Rows);
  KeyboardReset();
  ConsoleReset();
  std::string drives = "C=" + options.HostC;
  if (!options.OtherDrives.empty()) drives += ";" + options.OtherDrives;
  FsStart(drives, options.Home, options.HostC);
  if (!options.CurrentDir.empty() && options.CurrentDir != "C:\\") Must(ChDir(options.CurrentDir));
  FsSetCommandLine(options.CommandTail);
  ClockUseVirtual(options.Clock);
}

void HeadlessStop() {
  // A second stop does nothing. The captured output and frames stay readable after a stop, until
  // the next start.
  if (!hl.Active) return;
  FsCloseAll();
  ClockUseReal();
  hl.Active = false;
  UseDefaultMachine();
}

bool HeadlessActive() {
  return hl.Active;
}

void HeadlessType(std::string_view cp437Chars) {
  for (char c : cp437Chars) hl.Keys.push_back({static_cast<std::uint8_t>(c), 0, {}});
}

void HeadlessKey(std::uint8_t ch, std::uint8_t scan) {
  hl.Keys.push_back({ch, scan, {}});
}
void HeadlessScan(std::uint8_t scan) {
  hl.Keys.push_back({0, scan, {}});
}
void HeadlessDo(std::function<void()> action) {
  hl.Keys.push_back({0, 0, std::move(action)});
}
void HeadlessIdle() {
  hl.Keys.push_back({0, 0, {}, true});
}
std::size_t HeadlessKeysLeft() {
  return hl.Keys.size();
}

std::vector<std::string> HeadlessFrames() {
  return {hl.Frames.begin(), hl.Frames.end()};
}

void HeadlessSetClock(const DosDateTime& t) {
  ClockSetVirtual(t);
}
DosDateTime HeadlessClock() {
  return ClockVirtualNow();
}
std::uint64_t HeadlessElapsedMs() {
  return ClockElapsedMs();
}

std::string HeadlessStdout() {
  return hl.Stdout;
}
std::string HeadlessStderr() {
  return hl.Stderr;
}
int HeadlessBells() {
  return hl.Bells;
}
std::string HeadlessAfterRestore() {
  return hl.AfterRestore;
}

std::string ScreenText(int x, int y, int len) {
  std::string s;
  int rows = ScreenRowCount();
  for (int i = 0; i < len; ++i) {
    // Cells count from 0 across all rows: column 1 of row 2 is cell 80, its character at byte 160.
    // A length that passes column 80 runs on into the next row, and the text ends early at the end
    // of the screen.
    int cell = (y - 1) * 80 + (x - 1) + i;
    if (cell < 0 || cell >= rows * 80) break;
    s += static_cast<char>(VideoMemory[cell * 2]);
  }
  return s;
}

std::uint8_t ScreenAttr(int x, int y) {
  // The attribute is the odd byte of a cell: column 3 of row 2 is at 160 + 4 + 1 = 165. The
  // position must lie on the screen, as it is not checked here.
  return VideoMemory[(y - 1) * 160 + (x - 1) * 2 + 1];
}

std::string ScreenRow(int y) {
  return ScreenText(1, y, 80);
}
