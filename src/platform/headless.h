// The headless machine for tests: video memory without a terminal, scripted
// keys, a virtual clock and a scratch host directory mapped as drive C:.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct HeadlessOptions {
  std::string HostC;                // host directory mapped as C:
  std::string OtherDrives;          // more of the map, "D=/tmp/x;E=/tmp/y"
  std::string Home = "C:\\";        // ProgramDir
  std::string CurrentDir = "C:\\";  // DOS current directory at start
  int Rows = 25;
  std::string CommandTail;
  DosDateTime Clock{2026, 12, 20, 10, 30, 0};
  bool Terminal = true;  // what HaveTerminal() answers
};

// Thrown by ReadKey when the script has no key left, so a test never hangs.
// A scripted character 3 (Ctrl-C) is the operator's break: Halt(255).
struct HeadlessOutOfKeys {};

void HeadlessStart(const HeadlessOptions& options);
void HeadlessStop();
bool HeadlessActive();

// Queues keys behind those already scripted: a plain character, or an
// extended key as its BIOS scan code.
void HeadlessType(std::string_view cp437Chars);
void HeadlessKey(std::uint8_t ch, std::uint8_t scan = 0);
void HeadlessScan(std::uint8_t scan);  // extended key: 0 then scan
// Something that happens behind the program's back when the script gets there.
void HeadlessDo(std::function<void()> action);
// The user pauses here: KeyPressed answers false once, as when the program
// has caught up with what was typed.
void HeadlessIdle();
std::size_t HeadlessKeysLeft();

// The virtual clock: Delay advances it; tests may set it.
void HeadlessSetClock(const DosDateTime& t);
DosDateTime HeadlessClock();
std::uint64_t HeadlessElapsedMs();  // sum of all delays since start

// Plain lines the program printed on standard output (CP437), and bells rung.
std::string HeadlessStdout();
int HeadlessBells();
// Lines printed on standard error (CP437), each ended by "\n".
std::string HeadlessStderr();
// Lines queued by PrintAfterRestore (CP437), each ended by "\n".
std::string HeadlessAfterRestore();

// The screens a terminal would have been shown, one text of all rows per
// flush that changed something, oldest first (the last few thousand).
std::vector<std::string> HeadlessFrames();

// Screen checks: the characters of a row (1-based), columns x..x+len-1, and
// the attribute of a cell.
std::string ScreenText(int x, int y, int len);
std::uint8_t ScreenAttr(int x, int y);
std::string ScreenRow(int y);
