// Deletes TIC files and hatched copies in the outbound directory that every
// box they were meant for has fetched since they were written.
#pragma once

#include <string_view>
#include <vector>

#include "install/config.h"
#include "platform/text.h"

// A TIC file goes when the box its name carries has called since the file's
// date. A copy goes when every box the hatch log says it was hatched to has
// called since its latest hatch there, no TIC file still waiting names it,
// and its name stands in no line of the hatch log that cannot be read.
// Leftover temporary files of killed runs go too. Without an outbound
// directory nothing is deleted.
void CleanUpSentFiles(const HatchConfigRec& config);

// What CleanUpSentFiles deletes, worked out without deleting anything: each
// file's DOS path and the box it was for (a TIC file's box, the box a copy
// went to last; 0 for a temporary file of a killed run).
struct CleanUpItem {
  Text Path;
  int BoxNo = 0;
};
std::vector<CleanUpItem> PlanCleanUp(const HatchConfigRec& config);

// The character that names a box in its TIC numbers: "1".."9", "X" for 10.
char BoxTicChar(int boxNo);
