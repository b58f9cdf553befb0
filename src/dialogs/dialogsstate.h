// The installation, the current hatch job and the lists back as at start,
// with the screen and keyboard below them.
#pragma once

void ResetDialogsState();
