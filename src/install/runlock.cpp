#include "install/runlock.h"

#include "install/config.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {
constexpr unsigned kPollMs = 500;
}

void WaitForOtherRuns(std::string_view unattended) {
  const Text path = ProgramDir() + "KELDRIN.LCK";
  int err = LockFile(path);
  // Without a lock file (ProgramDir not writable) the run goes on unguarded,
  // as before.
  if (err != kErrSharingViolation) return;
  ConfigMessage("Ein anderes keldrin arbeitet in dieser Installation.");
  const bool automatic = HatchConfig.AutoRun;
  ConfigMessage(automatic ? "Der " + Text(unattended) + " wartet bis zu 5 Minuten darauf..."
                          : Text("Warte, bis es fertig ist (Strg-C bricht ab)..."));
  for (unsigned waited = 0; (err = LockFile(path)) == kErrSharingViolation; waited += kPollMs) {
    if (automatic && waited >= kAutoLockWaitMs) {
      ConfigMessage("Das andere keldrin ist nach 5 Minuten nicht fertig: " + Text(unattended) +
                    " abgebrochen.");
      Halt(kErrSharingViolation);
    }
    Delay(kPollMs);
  }
}
