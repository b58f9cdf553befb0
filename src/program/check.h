// keldrin --check: reads everything a start reads and reports on it, without
// changing anything (no clean-up, no area list, no directory made).
#pragma once

#include <string>
#include <string_view>

#include "install/config.h"

struct CheckReport {
  std::string Text;  // UTF-8 lines, each ended by "\n"
  int Problems = 0;
};

// The command tail is exactly "--check" (surrounding blanks aside).
bool IsCheckCommand(std::string_view commandTail);
// The report on the installation the machine was started on; fills config
// as a start would, but never ends the program on a finding.
CheckReport CheckInstallation(HatchConfigRec& config);
// The whole run for main: the machine started, the report printed; exit code
// 0 without a problem, 1 with one.
int RunCheck(int argc, char** argv);
