// Start and end of the machine, and the plain lines around the full screen.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/clock_internal.h"
#include "platform/cp437.h"
#include "platform/fs_internal.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

namespace {

int RowsSetting() {
  const char* v = std::getenv("KELDRIN_ROWS");
  std::string s = v ? v : "";
  return s == "43" ? 43 : s == "50" ? 50 : 25;
}

std::string HostCwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

std::string Setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

void PlatformStart(int argc, char** argv) {
  // Past the file-size limit (ulimit -f) a write then fails with a DOS error
  // and ends through the error screen, the terminal restored.
  signal(SIGXFSZ, SIG_IGN);
  SetMachineMode(TermIsTty() ? MachineMode::Terminal : MachineMode::Memory);
  VideoReset(RowsSetting());
  KeyboardReset();
  ConsoleReset();
  TermClearQueue();
  ClockUseReal();
  FsStart(Setting("KELDRIN_DRIVES"), Setting("KELDRIN_HOME"), HostCwd());
  FsSetCommandLine(JoinArguments(argc, argv));
  TermNote();
}

void PlatformStop() {
  if (CurrentMachineMode() == MachineMode::Headless) return;
  TermRestore();
  TermPrintQueued();
  TermFreeSignals();
}

void PrintAfterRestore(std::string_view cp437Line) {
  if (CurrentMachineMode() == MachineMode::Headless)
    HeadlessQueueAfterRestore(cp437Line);
  else
    TermQueueAfterRestore(cp437::ToUtf8(cp437Line));
}

bool HaveTerminal() {
  switch (CurrentMachineMode()) {
    case MachineMode::Terminal:
      return true;
    case MachineMode::Headless:
      return HeadlessTerminal();
    case MachineMode::Memory:
      return false;
  }
  return false;
}

void PrintPlainLine(std::string_view cp437Line) {
  // On a full screen a plain line would tear the picture; it waits for the end.
  if (TermFullScreen()) {
    PrintAfterRestore(cp437Line);
    return;
  }
  WritePlain(cp437Line);
  WritePlain("\n");
}

void RingBell() {
  switch (CurrentMachineMode()) {
    case MachineMode::Headless:
      HeadlessCountBell();
      break;
    case MachineMode::Terminal:
      TermBell();
      break;
    case MachineMode::Memory:
      break;  // no bell characters in a log or pipe
  }
}
