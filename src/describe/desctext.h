// The description texts the editors and the imports share.
#pragma once

#include <string_view>

#include "hatch/hatchjob.h"
#include "platform/text.h"

// Blank runs collapsed (a tab counts as a blank), trailing blanks dropped.
Text CollapsedText(std::string_view text);
// The job's lines assembled as on leaving the editor: Description on entry +
// the five lines, blanks collapsed.
Text AssembleDescription(const HatchJobRec& job);
