// The pieces of keldrin --hatch that share the run's globals.
#pragma once

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "program/hatchcommand.h"

// The description from the source into the job, as the editor of the box's
// kind holds it after that import and on leaving; false when the source has
// nothing for the file. The file's directory is the current one.
bool ImportDescription(HatchJobRec& job, const BoxEntry& box, DescSource source);
