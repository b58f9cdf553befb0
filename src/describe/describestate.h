// The archiver, picture and description-list findings back as at start, with
// the layers below.
#pragma once

void ResetDescribeState();
