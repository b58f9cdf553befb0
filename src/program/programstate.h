// What the program keeps while it runs: one object, owned by the program's
// entry and passed down by reference; a fresh one is what a new process finds.
#pragma once

#include "autosend/autosendstate.h"
#include "describe/describestate.h"
#include "install/config.h"
#include "tui/progress.h"

struct ProgramState {
  AutoSendState AutoSend;
  DescribeState Describe;
  ProgressSettings Progress;
  HatchConfigRec Installation;  // as loaded at start
};
