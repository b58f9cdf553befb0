// What keldrin --hatch shows besides the files it writes: progress on
// standard error, the ends of configuration messages.
#include <cstdio>

#include "platform/cp437.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "platform/scopeguard.h"
#include "program/hatchcommand_internal.h"
#include "tui/progress.h"

std::string ShownUtf8(std::string_view cp437Text) {
  return cp437::ToUtf8(cp437Text);
}

// The message is shown here, so the line stays empty and Report prints nothing more, only passing
// on the code.
HatchRefusal EndedBy(const ConfigEnd& end) {
  ShowConfigEnd(end);
  return HatchRefusal{ConfigEndExitCode(end, true), ""};
}

void WithProgress(std::string_view what, const std::function<void(Progress&)>& work) {
  const bool shown = ErrorOutputIsTerminal();
  const std::string name = ShownUtf8(what);
  bool printed = false;
  Progress progress(ProgressSettings{}, [&](int percent) {
    FlushScreen();
    if (!shown) return;
    std::fprintf(stderr, "\r%s: %3d%%", name.c_str(), percent);
    std::fflush(stderr);
    printed = true;
  });
  // The guard ends the progress and the line even when work throws. Declared after progress, it is
  // destroyed first, while progress still exists. The newline is written only if a percentage was.
  const ScopeGuard end([&] {
    progress.End();
    if (printed) std::fputs("\n", stderr);
  });
  work(progress);
}
