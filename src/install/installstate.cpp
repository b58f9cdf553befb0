#include "install/installstate.h"

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "tui/tuistate.h"

void ResetInstallState() {
  ResetTuiState();
  HatchConfig = HatchConfigRec{};
  HatchJob = HatchJobRec{};
}
