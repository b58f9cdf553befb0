// The pieces of keldrin --hatch that share the run's globals.
#pragma once

#include <optional>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "program/hatchcommand.h"

// The description from the source into the job, as the editor of the box's
// kind holds it after that import and on leaving; Found false when the
// source has nothing for the file, End when the run must end (no
// KELDRIN.CRU to look into an archive). The file's directory is the current
// one.
struct ImportResult {
  bool Found = false;
  std::optional<ConfigEnd> End;
};
ImportResult ImportDescription(HatchJobRec& job, const HatchConfigRec& config, const BoxEntry& box,
                               DescSource source);
