#include "autosend/autoedit.h"

#include <algorithm>
#include <optional>

#include "autosend/autoedit_screen.h"
#include "autosend/autorun.h"
#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {

ScreenBuffer savedScreen;

HatchStep EditCurrent(int current) {
  if (AutoSendCount() == 0) {
    StuffKeys("h");
    return HatchStep::GoOn;
  }
  ActivateListWindow(false);
  SeekAutoSendEntry(current - 1);
  return EditEntryOptions(kFieldNode).Step;
}

HatchStep AddEntry() {
  ActivateListWindow(false);
  SeekAutoSendEnd();
  ClearAutoSendEntry();
  ClearEntryValues();
  DrawEditorLabels();
  OptionsEnd end{.Key = 27};
  if (ChooseNode() && ChooseFile()) {
    const EntryChoice area = ChooseEntryArea();
    if (area == EntryChoice::EndRun) return HatchStep::EndRun;
    if (area == EntryChoice::Made) {
      SeekAutoSendEnd();
      end = EditEntryOptions(kFieldMonday);
    }
  }
  if (end.Step == HatchStep::EndRun) return HatchStep::EndRun;
  if (end.Key == 27) ClearEntryValues();
  return HatchStep::GoOn;
}

HatchStep RunFromEditor() {
  RestoreScreen(savedScreen);
  CloseAutoSendFile();
  if (std::optional<ConfigEnd> end = RunAutoSend()) {
    ShowConfigEnd(*end);
    return HatchStep::EndRun;
  }
  OpenAutoSendFile();
  // The log stays visible until a key comes; that key is the next command.
  WriteAt(11, HatchConfig.TopRow + 16, HatchConfig.Colours[3],
          "Zurück zum Autoversand-Editor mit einer Taste"_cp);
  while (!KeyPressed()) Delay(55);
  DrawEditorScreen();
  return HatchStep::GoOn;
}

}  // namespace

HatchStep AutoSendEditor() {
  SaveScreen(savedScreen);
  DrawEditorScreen();
  ClearAutoSendEntry();
  OpenAutoSendFile();
  int current = 1;
  int count = AutoSendCount();
  if (count > 0) ReadAutoSendEntry(0);
  DrawEntryList(current, count);
  for (;;) {
    ShowEntryValues(kNoFocus);
    std::uint8_t key = 0;
    ReadKeyCode(key, false);
    std::uint8_t ext = KeyExt;
    if (key == 27) break;
    HatchStep step = HatchStep::GoOn;
    switch (key) {
      case 'h':
        step = AddEntry();
        break;
      case 'a':
        step = RunFromEditor();
        break;
      case 'l':
        DeleteAutoSendEntry(current);
        break;
      case 9:
      case 'e':
        step = EditCurrent(current);
        break;
      case 0:
        if (ext == kKeyUp) --current;
        if (ext == kKeyDown) ++current;
        break;
      default:
        break;
    }
    if (step == HatchStep::EndRun) return step;
    count = AutoSendCount();
    current = std::max(1, std::min(current, count));
    if (count > 0)
      ReadAutoSendEntry(current - 1);
    else
      ClearAutoSendEntry();
    DrawEntryList(current, count);
    ActivateListWindow(true);
  }
  CloseAutoSendFile();
  RestoreScreen(savedScreen);
  HatchJob.BoxNo = 0;
  HatchJob.AreaNo = 1;
  return HatchStep::GoOn;
}
