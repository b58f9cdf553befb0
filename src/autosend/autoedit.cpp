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

// What the editor holds while it is open: KELDRIN.AUT with its current
// entry, and the screen it found.
struct Editor {
  const HatchConfigRec& Config;
  Text& Directory;
  AutoSendList List;
  ScreenBuffer SavedScreen;

  EditorScreen Screen() { return EditorScreen(Config, List); }
};

HatchStep EditCurrent(Editor& e, int current) {
  if (AutoSendCount(e.List) == 0) {
    StuffKeys("h");
    return HatchStep::GoOn;
  }
  e.Screen().ActivateListWindow(false);
  SeekAutoSendEntry(e.List, current - 1);
  return EditEntryOptions(e.List, e.Config, e.Directory, kFieldNode).Step;
}

HatchStep AddEntry(Editor& e) {
  const EditorScreen screen = e.Screen();
  screen.ActivateListWindow(false);
  SeekAutoSendEnd(e.List);
  e.List.Entry = AutoSendEntryRec{};
  screen.ClearEntryValues();
  screen.DrawEditorLabels();
  OptionsEnd end{.Key = 27};
  if (ChooseNode(e.List, e.Config) && ChooseFile(e.List, e.Config, e.Directory)) {
    const EntryChoice area = ChooseEntryArea(e.List, e.Config);
    if (area == EntryChoice::EndRun) return HatchStep::EndRun;
    if (area == EntryChoice::Made) {
      SeekAutoSendEnd(e.List);
      end = EditEntryOptions(e.List, e.Config, e.Directory, kFieldMonday);
    }
  }
  if (end.Step == HatchStep::EndRun) return HatchStep::EndRun;
  if (end.Key == 27) screen.ClearEntryValues();
  return HatchStep::GoOn;
}

HatchStep RunFromEditor(Editor& e) {
  RestoreScreen(e.SavedScreen);
  CloseAutoSendFile(e.List);
  // Only the exit code of -AUTO reports what a run skipped.
  AutoSendState run;
  if (std::optional<ConfigEnd> end = RunAutoSend(run, e.Config)) {
    ShowConfigEnd(*end);
    return HatchStep::EndRun;
  }
  OpenAutoSendFile(e.List);
  // The log stays visible until a key comes; that key is the next command.
  WriteAt(11, e.Config.TopRow + 16, e.Config.Colours[3], BackToEditorText);
  while (!KeyPressed()) Delay(55);
  e.Screen().DrawEditorScreen();
  return HatchStep::GoOn;
}

}  // namespace

HatchStep AutoSendEditor(const HatchConfigRec& config, Text& directory) {
  Editor e{config, directory};
  const EditorScreen screen = e.Screen();
  SaveScreen(e.SavedScreen);
  screen.DrawEditorScreen();
  OpenAutoSendFile(e.List);
  int current = 1;
  int count = AutoSendCount(e.List);
  if (count > 0) ReadAutoSendEntry(e.List, 0);
  screen.DrawEntryList(current, count);
  for (;;) {
    screen.ShowEntryValues(kNoFocus);
    const Key pressed = ReadKeyCode(false);
    const std::uint8_t key = pressed.Char, ext = pressed.Ext;
    if (key == 27) break;
    HatchStep step = HatchStep::GoOn;
    switch (key) {
      case 'h':
        step = AddEntry(e);
        break;
      case 'a':
        step = RunFromEditor(e);
        break;
      case 'l':
        DeleteAutoSendEntry(e.List, current);
        break;
      case 9:
      case 'e':
        step = EditCurrent(e, current);
        break;
      case 0:
        if (ext == kKeyUp) --current;
        if (ext == kKeyDown) ++current;
        break;
      default:
        break;
    }
    if (step == HatchStep::EndRun) return step;
    count = AutoSendCount(e.List);
    current = std::max(1, std::min(current, count));
    if (count > 0)
      ReadAutoSendEntry(e.List, current - 1);
    else
      e.List.Entry = AutoSendEntryRec{};
    screen.DrawEntryList(current, count);
    screen.ActivateListWindow(true);
  }
  CloseAutoSendFile(e.List);
  RestoreScreen(e.SavedScreen);
  return HatchStep::GoOn;
}
