// The configuration back as at start, with the screen and keyboard below
// it.
#pragma once

void ResetInstallState();
