/*
 * Overwrites the global screen settings with a default-built ScreenState and resets the saved
 * attribute.
 */
#include "tui/tuistate.h"

#include "tui/screen.h"
#include "tui/toolkit.h"

void ResetTuiState() {
  ScreenSettings = ScreenState{};
  SavedTextAttr = 0x07;
}
