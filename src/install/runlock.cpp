#include "install/runlock.h"

#include "install/texts.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {
constexpr unsigned kPollMs = 500;
}

void WaitForOtherRuns(const HatchConfigRec& config, std::string_view unattended) {
  const Text path = ProgramDir() + "KELDRIN.LCK";
  int err = LockFile(path);
  // Without a lock file (ProgramDir not writable) the run goes on unguarded,
  // as before.
  if (err != kErrSharingViolation) return;
  ConfigMessage(OtherRunText);
  const bool automatic = config.AutoRun;
  ConfigMessage(automatic ? AutoWaitsText(unattended) : Text(WaitForOtherRunText));
  for (unsigned waited = 0; (err = LockFile(path)) == kErrSharingViolation; waited += kPollMs) {
    if (automatic && waited >= kAutoLockWaitMs) {
      ConfigMessage(AutoGivesUpText(unattended));
      Halt(kErrSharingViolation);
    }
    Delay(kPollMs);
  }
}
