#include "autosend/autoedit.h"
#include "autosend/autoedit_screen.h"
#include "autosend/autorun.h"
#include "autosend/records.h"
#include "dialogs/help.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/fieldscroll.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kPathFieldLength = 80;
constexpr int kPathWindow = 32;

enum class Move { None, Back, Forward };

struct OptionStep {
  Move move = Move::None;
  bool enter = false;
  int endKey = 0;  // 10 or 27 end the edit
  bool endRun = false;
};

// A stamp that cannot be read is stored as 0: the first run then sends the file.
std::uint32_t StampOfPath(std::string_view path) {
  DosFile file;
  if (FileOpen(file, TrimText(path, true), FileMode::Read) != kErrNone) return 0;
  std::uint32_t stamp = GetFileTime(file);
  FileClose(file);
  return stamp;
}

void ToggleOption(AutoSendEntryRec& e, int field) {
  if (field >= kFieldMonday && field <= kFieldSunday) {
    ToggleBit(e.Weekdays, field - 3);
  } else if (field == kFieldCrc) {
    e.CrcCheck = !e.CrcCheck;
  } else if (field == kFieldOnChange) {
    e.SendOnChange = !e.SendOnChange;
    if (e.SendOnChange) e.FileTime = StampOfPath(e.Path);
  } else if (field == kFieldAutoDiz) {
    e.AutoDiz = !e.AutoDiz;
  }
}

OptionStep EditPathField(AutoSendList& list, const HatchConfigRec& config, Text& directory) {
  OptionStep step;
  int top = config.TopRow;
  std::uint8_t attr = config.Colours[4];
  // A path longer than the usual field is edited whole rather than cut.
  int length = static_cast<int>(TrimText(list.Entry.Path, false).size());
  if (length < kPathFieldLength) length = kPathFieldLength;
  static const CharSet allowed = CharSet::Range(28, 254);
  static const CharSet exits = {9, 10, 13, 27, KeyF(2), kKeyUp, kKeyDown};
  FieldState field;
  const Key key = EditScrollField(40, top + 3, length, attr, "", attr, list.Entry.Path, allowed,
                                  exits, 0, 0, kPathWindow, field);
  if (key.Char == 27 || key.Char == 10) {
    step.endKey = key.Char;
  } else if (key.Ext == kKeyUp || key.Char == kKeyUp) {
    step.move = Move::Back;
  } else if (key.Ext == kKeyDown || key.Char == kKeyDown) {
    step.move = Move::Forward;
  } else if (key.Ext == KeyF(2)) {
    ChooseFile(list, config, directory);
  }
  return step;
}

OptionStep HandleOptionKey(AutoSendList& list, const HatchConfigRec& config, int field) {
  OptionStep step;
  const Key key = ReadKeyCode(false);
  switch (key.Char) {
    case ' ':
      ToggleOption(list.Entry, field);
      break;
    case 13:
      step.move = Move::Forward;
      step.enter = true;
      break;
    case 9:
      step.move = Move::Forward;
      break;
    case 10:
    case 27:
      step.endKey = key.Char;
      break;
    case 0:
      if (key.Ext == kKeyF1) {
        ShowHelp(kHelpAutoSend, config.Look);
      } else if (key.Ext == KeyF(2)) {
        if (field == kFieldNode) ChooseNode(list, config);
        if (field == kFieldArea) step.endRun = ChooseEntryArea(list, config) == EntryChoice::EndRun;
      } else if (key.Ext == kKeyUp || key.Ext == kKeyShiftTab) {
        step.move = Move::Back;
      } else if (key.Ext == kKeyDown) {
        step.move = Move::Forward;
      }
      break;
    default:
      break;
  }
  return step;
}

}  // namespace

OptionsEnd EditEntryOptions(AutoSendList& list, const HatchConfigRec& config, Text& directory,
                            int start) {
  const EditorScreen screen(config, list);
  const AutoSendEntryRec& entry = list.Entry;
  std::uint32_t position = FilePos(list.File);
  int field = start;
  OptionStep step;
  for (;;) {
    if (field == kFieldPastLast) field = kFieldNode;
    screen.ShowEntryValues(field);
    step = field == kFieldFile ? EditPathField(list, config, directory)
                               : HandleOptionKey(list, config, field);
    if (step.endRun) return {.Step = HatchStep::EndRun};
    if (step.move != Move::None) {
      int delta = step.move == Move::Forward ? 1 : -1;
      field += delta;
      // A directory entry never gets Bei Änderung.
      if (entry.IsDirectoryEntry && field == kFieldOnChange) field += delta;
    }
    if (field == 0) field = kFieldAutoDiz;
    bool done = step.endKey != 0 || (field == kFieldPastLast && step.enter);
    if (!done) continue;
    // A file entry names one file: a wildcard would be sent as a name.
    if (step.endKey != 27 && !entry.IsDirectoryEntry && HasWildcard(entry.Path)) {
      ErrorBeep();
      field = kFieldFile;
      continue;
    }
    break;
  }
  if (step.endKey != 27) {
    FileSeek(list.File, position);
    WriteAutoSendEntry(list);
  }
  HideCursor(config.Look);
  return {.Key = step.endKey != 0 ? step.endKey : 13};
}
