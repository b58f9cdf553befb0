// The description texts the editors and the imports share.
#pragma once

#include "hatch/hatchjob.h"
#include "platform/text.h"

// The job's lines assembled as on leaving the editor: Description on entry +
// the five lines, blanks collapsed.
Text AssembleDescription(const HatchJobRec& job);
