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

void DrawMainWindow() {
  const HatchConfigRec& c = HatchConfig;
  DrawFrame(8, c.TopRow, 73, c.TopRow + 17, 2, c.Colours[1], c.Colours[2], true);
  SetCursorShape(kCursorHidden);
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

void OpenInstallation() {
  LoadConfiguration();
  WaitForOtherRuns();
  CleanUpSentFiles();
}

void ProgramMain(ProgramState& state) {
  EnableBrightBackgrounds();
  Text programDir = ProgramDir();
  if (!FileExists(programDir + "KELDRIN.CFG")) {
    ConClrScr();
    HatchConfig.AutoRun = AutoRunRequested();
    ConfigError(NoProgramConfigText, false, ConfigStop::NoProgramConfig);
  }
  OpenInstallation();
  if (!HatchConfig.AutoRun) ExpectSomeoneAtTheKeyboard();
  DrawMainWindow();
  if (HatchConfig.AutoRun) {
    if (std::optional<ConfigEnd> end = RunAutoSend(state.AutoSend, HatchConfig)) {
      // Its message is the run's last word; nothing is queued for the next program.
      ShowConfigEnd(*end);
      return;
    }
  } else if (RunHatchLoop(state, HatchConfig) == HatchStep::EndRun) {
    // Its message is shown; nothing is queued for the next program.
    return;
  }
  ProgramEnd();
}

int RunOnMachine(int argc, char** argv, const std::function<void()>& step) {
  PlatformStart(argc, argv);
  const ProgramExit end = RunToEnd(step).value_or(ProgramExit{kExitNormal, 0});
  // A break while the error screen waits changes nothing.
  RunToEnd([&] { ExitHandler(end.Code, end.Address); });
  PlatformStop();
  return end.Code;
}
