// The program's entry and its interactive driver.
#pragma once

#include <functional>
#include <optional>

#include "describe/editorframe.h"
#include "hatch/hatchjob.h"
#include "hatch/hatchstep.h"
#include "install/config.h"
#include "program/programstate.h"
#include "program/texts.h"

// The end of a start that finds no KELDRIN.CFG in ProgramDir.
inline constexpr ConfigEnd kNoProgramConfig{NoProgramConfigText, false,
                                            ConfigStop::NoProgramConfig};
// The interactive or automatic run on the installation loaded into state;
// the exit code of its end.
int ProgramMain(ProgramState& state);
// The start of a run that hatches: the configuration loaded, other runs
// waited for, then the clean-up of OUTBOUND (it deletes, and all after it
// writes). The message that ended the load when one did.
std::optional<ConfigEnd> OpenInstallation(HatchConfigRec& config);
// The description editor of the hatch's box: the key that ended it, or the
// end of the run when the editor found no KELDRIN.CRU.
DescEditEnd DescribeFile(HatchJobRec& job, const HatchConfigRec& config, DescribeState& describe);
// false when a waiting hatch keeps the file from going.
bool HatchOneFile(HatchJobRec& job, const HatchConfigRec& config, const ProgressSettings& progress);
// Before a hatch is written: a waiting hatch that hands over another file of
// the same name is withdrawn when the user agrees; false when one stays, and
// the file is then not hatched.
bool WaitingHatchesGiveWay(const HatchJobRec& job, const HatchConfigRec& config);

// The main window: frame, heading and separator.
void DrawMainWindow(const HatchConfigRec& config);
// The interactive hatch loop; returns when the user ends it, or EndRun when
// a step ended the run.
[[nodiscard]] HatchStep RunHatchLoop(ProgramState& state, const HatchConfigRec& config);
// The end of every normal run: one Escape queued, ProgramDir current.
void ProgramEnd();

// One run on the machine: started (with the toolkit when asked), the step
// run, the exit handler for the code the step ended with (0 when it
// returned), stopped; gives that code.
enum class MachineStart { Plain, WithToolkit };
int RunOnMachine(int argc, char** argv, MachineStart start, const std::function<void()>& step);
