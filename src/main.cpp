/*
 * Joins the arguments with single blanks, answers the help, check and hatch commands first, and
 * otherwise runs the main program through RunOnMachine.
 */
#include <cstdio>
#include <string>

#include "install/usage.h"
#include "platform/platform.h"
#include "program/check.h"
#include "program/hatchcommand.h"
#include "program/program.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  if (const std::string info = InfoText(tail); !info.empty()) {
    std::fputs(info.c_str(), stdout);
    return kExitNormal;
  }
  if (IsCheckCommand(tail)) return RunCheck(argc, argv);
  if (IsHatchCommand(argc, argv)) return RunHatchCommand(argc, argv);

  ProgramState state;
  int endCode = kExitNormal;
  int code = RunOnMachine(argc, argv, MachineStart::WithToolkit,
                          [&state, &endCode] { endCode = ProgramMain(state); });
  // A failure of RunOnMachine itself outranks endCode, which is still kExitNormal if ProgramMain
  // never ran.
  return code != kExitNormal ? code : endCode;
}
