// Help windows: a fixed German text for each dialog, shown over the screen
// until a key is pressed.
#pragma once

#include "tui/screen.h"

enum HelpContext : int {
  kHelpBoxChoice = 1,       // box list
  kHelpFileSelect = 2,      // file selector, choosing files to hatch
  kHelpDescription = 3,     // description editors
  kHelpAreaChoice = 4,      // area and criteria lists
  kHelpAutoFileSelect = 5,  // file selector, one file or directory for automatic sending
  kHelpAutoSend = 6,        // automatic-sending editor
};

// Shows the help of the context (1..6; any other does nothing), waits for one
// key, which does nothing else, and restores the screen; the cursor stays
// hidden.
void ShowHelp(int context, const ScreenLook& look);
