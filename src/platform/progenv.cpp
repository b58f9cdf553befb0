// The program's own path, its command tail, the environment and the host's
// processors.
#include <sched.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/fs_internal.h"
#include "platform/paths.h"
#include "platform/platform.h"

Text ProgramPath() {
  return Text(ProgramDirText) + "KELDRIN.EXE";
}

Text CommandTail() {
  return Text(CommandTailText);
}

std::string GetEnv(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  return v ? std::string(v) : std::string();
}

void SetCommandTail(std::string_view tail) {
  FsSetCommandLine(tail);
}

void FsSetCommandLine(std::string_view tail) {
  CommandTailText = std::string(tail);
}

std::string JoinArguments(int argc, char** argv) {
  std::string r;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) r += ' ';
    r += argv[i];
  }
  // The terminal's UTF-8 becomes the CP437 the program compares with.
  return cp437::FromUtf8(r);
}

unsigned HostProcessors() {
  // The set this process may use, which taskset and cgroups narrow.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int n = CPU_COUNT(&set);
  return n > 1 ? static_cast<unsigned>(n) : 1u;
}
