/*
 * Puts the screen state, configuration, hatch job, choice list and PassKey back to start.
 */
#include "app/appstate.h"

#include "app/config.h"
#include "app/hatchjob.h"
#include "tui/tuistate.h"

void ResetAppState() {
  ResetTuiState();
  HatchConfig = HatchConfigRec{};
  HatchJob = HatchJobRec{};
  for (auto& choice : ChoiceList) choice.clear();
  PassKey = 0;
}
