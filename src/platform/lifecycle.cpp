// Start and end of the machine, and the plain lines around the full screen.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/clock_internal.h"
#include "platform/dosnames.h"
#include "platform/fs_internal.h"
#include "platform/machine.h"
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

struct sigaction gPipeBefore {};

// A reader of standard output that went away (| head) must not end the run:
// the write fails and is dropped. Such a SIGPIPE comes from the kernel on
// the program's own write; one sent from outside (kill) still ends the
// program as the handler installed before would.
void OnPipe(int sig, siginfo_t* info, void* context) {
  if (info && info->si_code == SI_USER && info->si_pid == getpid()) return;
  if (gPipeBefore.sa_flags & SA_SIGINFO) {
    if (gPipeBefore.sa_sigaction) gPipeBefore.sa_sigaction(sig, info, context);
    return;
  }
  if (gPipeBefore.sa_handler != SIG_DFL && gPipeBefore.sa_handler != SIG_IGN) {
    gPipeBefore.sa_handler(sig);
    return;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

// A handler rather than SIG_IGN, so that child programs start with the
// default action; left alone when whoever started the program ignores it.
void SurviveBrokenPipe() {
  if (sigaction(SIGPIPE, nullptr, &gPipeBefore) != 0 || gPipeBefore.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_sigaction = OnPipe;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGPIPE, &sa, nullptr);
}

std::string Setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

namespace {
constexpr int kReturnedBlockBytes = 256 << 10;
}  // namespace

void PlatformStart(int argc, char** argv, bool screen) {
  // Past the file-size limit (ulimit -f) a write then fails with a DOS error
  // and ends through the error screen, the terminal restored.
  signal(SIGXFSZ, SIG_IGN);
  // The name sets and the index of waiting TIC files grow by building a
  // larger table and freeing the old: blocks this large come from the
  // system and go back to it, so a long run does not keep what it freed.
  mallopt(M_MMAP_THRESHOLD, kReturnedBlockBytes);
  TermSetActive(screen && TermIsTty());
  UseMachine(TerminalMachine());
  VideoReset(RowsSetting());
  KeyboardReset();
  ConsoleReset();
  TermClearQueue();
  ClockUseReal();
  // ProgramDir is a DOS path, typed in the terminal's UTF-8.
  FsStart(Setting("KELDRIN_DRIVES"), DosTextOfHost(Setting("KELDRIN_HOME")), HostCwd());
  FsSetCommandLine(JoinArguments(argc, argv));
  TermNote();
  SurviveBrokenPipe();
}

void PlatformStop() {
  CurrentMachine().Stop();
}

void PrintAfterRestore(std::string_view cp437Line) {
  CurrentMachine().QueueAfterRestore(cp437Line);
}

bool HaveTerminal() {
  return CurrentMachine().HasTerminal();
}

bool ScreenUnseen() {
  return &CurrentMachine() == &TerminalMachine() && !TermActive() && TermInputIsTty() &&
         !TermOutputIsTty();
}

void PrintErrorLine(std::string_view cp437Line) {
  CurrentMachine().WriteError(cp437Line);
}

void PrintPlainLine(std::string_view cp437Line) {
  // On a full screen a plain line would tear the picture; it waits for the end.
  if (CurrentMachine().FullScreen()) {
    PrintAfterRestore(cp437Line);
    return;
  }
  WritePlain(cp437Line);
  WritePlain("\n");
}
