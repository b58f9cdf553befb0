#include <cstdio>
#include <string>

#include "autosend/autorun.h"
#include "install/usage.h"
#include "platform/platform.h"
#include "program/check.h"
#include "program/hatchcommand.h"
#include "program/program.h"
#include "tui/toolkit.h"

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
  int code = RunOnMachine(argc, argv, [&state] {
    InitToolkit();
    ProgramMain(state);
  });
  return code != kExitNormal ? code : AutoRunExitCode(state.AutoSend, HatchConfig);
}
