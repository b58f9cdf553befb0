#include "program/program.h"

#include "autosend/autorun.h"
#include "install/config.h"
#include "install/runlock.h"
#include "install/texts.h"
#include "outbound/cleanup.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "program/texts.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"
#include "tui/toolkit.h"

void DrawMainWindow(const HatchConfigRec& c) {
  DrawFrame(8, c.TopRow, 73, c.TopRow + 17, 2, c.Colours[1], c.Colours[2], true, c.Look);
  HideCursor(c.Look);
  WriteCentered(c.TopRow + 1, c.Colours[3], Text(ProgramTitleText) + " " + EditionText);
  WriteAt(8, c.TopRow + 2, c.HighlightColour, "╟"_cp);
  WriteAt(9, c.TopRow + 2, c.Colours[2], RepeatChar("─"_cp[0], 64) + "╢"_cp);
}

void ProgramEnd() {
  StuffKeys("\x1b");
  EnableBrightBackgrounds();
  Text dir = ProgramDir();
  if (dir.back() == '\\') dir = dir.sv().substr(0, dir.size() - 1);
  ChangeToDirectory(dir);
}

namespace {

// A dialog that nobody sees or answers would run unnoticed (a cron line
// without -AUTO answered every question with Escape and ended with 0).
void ExpectSomeoneAtTheKeyboard() {
  EndIfNoKeysCome(NoTerminalText);
  if (ScreenUnseen()) PrintErrorLine(ScreenUnseenText);
}

}  // namespace

std::optional<ConfigEnd> OpenInstallation(HatchConfigRec& config) {
  if (std::optional<ConfigEnd> end = LoadConfiguration(config)) return end;
  WaitForOtherRuns(config);
  CleanUpSentFiles(config);
  return std::nullopt;
}

int ProgramMain(ProgramState& state) {
  HatchConfigRec& config = state.Installation;
  EnableBrightBackgrounds();
  Text programDir = ProgramDir();
  if (!FileExists(programDir + "KELDRIN.CFG")) {
    ConClrScr();
    ShowConfigEnd(kNoProgramConfig);
    return ConfigEndExitCode(kNoProgramConfig, AutoRunRequested());
  }
  // A configuration message is the run's last word; nothing is queued for
  // the next program.
  if (std::optional<ConfigEnd> end = OpenInstallation(config)) {
    ShowConfigEnd(*end);
    return ConfigEndExitCode(*end, config.AutoRun);
  }
  if (!config.AutoRun) ExpectSomeoneAtTheKeyboard();
  DrawMainWindow(config);
  if (config.AutoRun) {
    if (std::optional<ConfigEnd> end = RunAutoSend(state.AutoSend, config)) {
      ShowConfigEnd(*end);
      return ConfigEndExitCode(*end, config.AutoRun);
    }
  } else if (RunHatchLoop(state, config) == HatchStep::EndRun) {
    // Its message is shown.
    return AutoRunExitCode(state.AutoSend, config);
  }
  ProgramEnd();
  return AutoRunExitCode(state.AutoSend, config);
}

int RunOnMachine(int argc, char** argv, MachineStart start, const std::function<void()>& step) {
  PlatformStart(argc, argv);
  // What the console had before the program: the end puts it back.
  std::uint8_t startAttr = kPlainTextAttr;
  const ProgramExit end = RunToEnd([&] {
                            if (start == MachineStart::WithToolkit) startAttr = InitToolkit();
                            step();
                          }).value_or(ProgramExit{kExitNormal, 0});
  // A break while the error screen waits changes nothing.
  RunToEnd([&] { ExitHandler(end.Code, end.Address, startAttr); });
  PlatformStop();
  return end.Code;
}
