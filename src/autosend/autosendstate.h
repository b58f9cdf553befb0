// The automatic sending's entry, file and counts back as at start, with the
// layers below.
#pragma once

void ResetAutoSendState();
