// The screen and list state back as at start.
#pragma once

void ResetTuiState();
