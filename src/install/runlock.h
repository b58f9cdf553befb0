// One run at a time per installation: a second one waits for the first.
#pragma once

#include <string_view>

#include "install/config.h"
#include "install/texts.h"

// Takes the lock of ProgramDir's KELDRIN.LCK. While another run holds it, a
// German line says so and the run waits: an interactive run until the other
// ends, an automatic run (-AUTO) at most kAutoLockWaitMs, then it ends with a
// line and exit code 32 (sharing violation). unattended names such a run in
// those lines ("Autoversand", "Hatch" for keldrin --hatch).
void WaitForOtherRuns(const HatchConfigRec& config, std::string_view unattended = AutoSendRunText);

inline constexpr unsigned kAutoLockWaitMs = 5 * 60 * 1000;
