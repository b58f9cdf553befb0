// The configuration and the current hatch job back as at start, with the
// screen and keyboard below them.
#pragma once

void ResetInstallState();
