#include "install/installstate.h"

#include "install/config.h"
#include "tui/tuistate.h"

void ResetInstallState() {
  ResetTuiState();
  HatchConfig = HatchConfigRec{};
}
