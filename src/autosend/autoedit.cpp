#include "autosend/autoedit.h"

#include <algorithm>
#include <optional>

#include "autosend/autoedit_screen.h"
#include "autosend/autorun.h"
#include "autosend/records.h"
#include "autosend/texts.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {

ScreenBuffer savedScreen;

HatchStep EditCurrent(const HatchConfigRec& config, Text& directory, int current) {
  if (AutoSendCount() == 0) {
    StuffKeys("h");
    return HatchStep::GoOn;
  }
  EditorScreen(config).ActivateListWindow(false);
  SeekAutoSendEntry(current - 1);
  return EditEntryOptions(config, directory, kFieldNode).Step;
}

HatchStep AddEntry(const HatchConfigRec& config, Text& directory) {
  const EditorScreen screen(config);
  screen.ActivateListWindow(false);
  SeekAutoSendEnd();
  ClearAutoSendEntry();
  screen.ClearEntryValues();
  screen.DrawEditorLabels();
  OptionsEnd end{.Key = 27};
  if (ChooseNode(config) && ChooseFile(config, directory)) {
    const EntryChoice area = ChooseEntryArea(config);
    if (area == EntryChoice::EndRun) return HatchStep::EndRun;
    if (area == EntryChoice::Made) {
      SeekAutoSendEnd();
      end = EditEntryOptions(config, directory, kFieldMonday);
    }
  }
  if (end.Step == HatchStep::EndRun) return HatchStep::EndRun;
  if (end.Key == 27) screen.ClearEntryValues();
  return HatchStep::GoOn;
}

HatchStep RunFromEditor(const HatchConfigRec& config) {
  RestoreScreen(savedScreen);
  CloseAutoSendFile();
  if (std::optional<ConfigEnd> end = RunAutoSend(config)) {
    ShowConfigEnd(*end);
    return HatchStep::EndRun;
  }
  OpenAutoSendFile();
  // The log stays visible until a key comes; that key is the next command.
  WriteAt(11, config.TopRow + 16, config.Colours[3], BackToEditorText);
  while (!KeyPressed()) Delay(55);
  EditorScreen(config).DrawEditorScreen();
  return HatchStep::GoOn;
}

}  // namespace

HatchStep AutoSendEditor(const HatchConfigRec& config, Text& directory) {
  const EditorScreen screen(config);
  SaveScreen(savedScreen);
  screen.DrawEditorScreen();
  ClearAutoSendEntry();
  OpenAutoSendFile();
  int current = 1;
  int count = AutoSendCount();
  if (count > 0) ReadAutoSendEntry(0);
  screen.DrawEntryList(current, count);
  for (;;) {
    screen.ShowEntryValues(kNoFocus);
    const Key pressed = ReadKeyCode(false);
    const std::uint8_t key = pressed.Char, ext = pressed.Ext;
    if (key == 27) break;
    HatchStep step = HatchStep::GoOn;
    switch (key) {
      case 'h':
        step = AddEntry(config, directory);
        break;
      case 'a':
        step = RunFromEditor(config);
        break;
      case 'l':
        DeleteAutoSendEntry(current);
        break;
      case 9:
      case 'e':
        step = EditCurrent(config, directory, current);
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
    screen.DrawEntryList(current, count);
    screen.ActivateListWindow(true);
  }
  CloseAutoSendFile();
  RestoreScreen(savedScreen);
  return HatchStep::GoOn;
}
