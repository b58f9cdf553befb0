#include "autosend/autoedit_screen.h"

#include "autosend/autorun.h"
#include "autosend/records.h"
#include "autosend/texts.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "tui/dirlist.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kListLeft = 7, kListRight = 30;
constexpr int kOptionsLeft = 31, kOptionsRight = 74;
constexpr int kValueColumn = 40;
constexpr int kEntryColumn = 9;
constexpr int kEntryWidth = 20;
constexpr int kCurrentRowOffset = 6;
constexpr char kDownArrow = 25;
constexpr int GroupNoteTextRowOffset = 5;

}  // namespace

int EditorScreen::Top() const {
  return Config.TopRow;
}
std::uint8_t EditorScreen::Colour(int slot) const {
  return Config.Colours[slot];
}

void EditorScreen::ListFrame(int style) const {
  DrawTitledFrame(kListLeft, Top() + 1, kListRight, Top() + 12, style, Colour(7), Colour(7),
                  Top() + 1, EntryListTitleText, style < 10, Config.Look);
}

void EditorScreen::OptionsFrame(int style) const {
  DrawFrame(kOptionsLeft, Top() + 1, kOptionsRight, Top() + 12, style, Colour(2), Colour(3),
            style < 10, Config.Look);
  std::string_view title = OptionsTitleText;
  int x = kOptionsLeft + (kOptionsRight - kOptionsLeft) / 2 - static_cast<int>(title.size()) / 2;
  WriteAt(x, Top() + 1, Colour(3), Text(" ") + title + " ");
}

void EditorScreen::WriteMark(int x, int y, bool set) const {
  WriteAt(x, y, Colour(9), set ? "x" : " ");
}

void EditorScreen::WriteValue(int row, std::string_view value, bool focused) const {
  WriteAt(kValueColumn - 1, row, Colour(4), Blanks(33));
  if (focused)
    WriteAt(kValueColumn, row, Colour(5), PadToWidth(value, 32));
  else
    WriteAt(kValueColumn, row, Colour(4), value);
}

// Screen position of the mark of fields 4..13.
void EditorScreen::MarkPosition(int field, int& x, int& y) const {
  if (field <= kFieldSunday) {
    x = 4 * (field - 3) + 42;
    y = Top() + 7;
  } else if (field == kFieldCrc) {
    x = 46;
    y = Top() + 9;
  } else if (field == kFieldOnChange) {
    x = 70;
    y = Top() + 9;
  } else {
    x = 46;
    y = Top() + 11;
  }
}

bool EditorScreen::IsMausEntry(const AutoSendEntryRec& e) const {
  int box = AutoBoxNumber(Config, e.BoxName);
  return box > 0 && IsMausBoxName(Config.Boxes[box].Name);
}

void EditorScreen::WriteGroupNote(bool shown) const {
  Text note = shown ? Text(GroupNoteText) : Blanks(static_cast<int>(GroupNoteText.size()));
  WriteAt(33, Top() + GroupNoteTextRowOffset, Colour(2), note);
}

void EditorScreen::DrawEditorScreen() const {
  ListFrame(2);
  OptionsFrame(1);
  DrawFrame(kListLeft, Top() + 13, kOptionsRight, Top() + 15, 11, Colour(2), Colour(2), true,
            Config.Look);
  int row = Top() + 14;
  WriteAt(11, row, Colour(2), CommandLineText);
  WriteAt(10, row, Colour(3), "H");
  WriteAt(27, row, Colour(3), "L");
  WriteAt(42, row, Colour(3), "E");
  WriteAt(53, row, Colour(3), "A");
  DrawEditorLabels();
}

void EditorScreen::ActivateListWindow(bool listActive) const {
  // Redrawn without shadow and fill: the contents and the first shadow stay.
  ListFrame(listActive ? 12 : 11);
  OptionsFrame(listActive ? 11 : 12);
}

void EditorScreen::DrawEditorLabels() const {
  int t = Top();
  Text tail = Blanks(34) + std::string_view(&kDownArrow, 1);
  WriteAt(33, t + 2, Colour(2), NodeLabelText + tail);
  WriteAt(33, t + 3, Colour(2), FileLabelText + tail);
  WriteAt(33, t + 4, Colour(2), AreaLabelText + tail);
  WriteAt(33, t + 6, Colour(2), WeekdaysLabelText);
  WriteAt(44, t + 7, Colour(9), " [ ] [ ] [ ] [ ] [ ] [ ] [ ] ");
  WriteAt(33, t + 9, Colour(2), CrcLabelsText);
  WriteAt(44, t + 9, Colour(9), " [ ] ");
  WriteAt(68, t + 9, Colour(9), " [ ] ");
  WriteAt(33, t + 11, Colour(2), AutoDizLabelText);
  WriteAt(44, t + 11, Colour(9), " [ ] ");
}

void EditorScreen::DrawEntryList(int current, int count) const {
  int t = Top();
  for (int row = t + 2; row <= t + 11; ++row)
    WriteAt(kEntryColumn, row, Colour(7), Blanks(kEntryWidth));
  if (count == 0) {
    WriteAt(16, t + 4, Colour(7), NoEntriesText[0]);
    WriteAt(10, t + 6, Colour(7), NoEntriesText[1]);
    WriteAt(14, t + 8, Colour(7), NoEntriesText[2]);
    return;
  }
  AutoSendEntryRec entry;
  for (int row = t + 2; row <= t + 11; ++row) {
    int n = current + row - (t + kCurrentRowOffset);
    if (n < 1 || n > count) continue;
    ReadAutoSendRecord(List, n - 1, entry);
    WriteAt(kEntryColumn, row, Colour(7),
            PadToWidth(ShortenPath(entry.Path, kEntryWidth), kEntryWidth));
  }
  ColumnSet bar;
  bar.AddRange(kEntryColumn, kEntryColumn + kEntryWidth - 1);
  RecolourColumns(bar, t + kCurrentRowOffset, Colour(3), Config.Look);
}

void EditorScreen::WriteNodeValue() const {
  WriteValue(Top() + 2, List.Entry.BoxName, false);
  WriteGroupNote(IsMausEntry(List.Entry));
}
void EditorScreen::WriteFileValue() const {
  WriteAt(33, Top() + 3, Colour(2), List.Entry.IsDirectoryEntry ? DirLabelText : FileLabelText);
  WriteValue(Top() + 3, ShortenPath(List.Entry.Path, 32), false);
}
void EditorScreen::WriteAreaValue() const {
  WriteValue(Top() + 4, List.Entry.AreaText, false);
}

void EditorScreen::ShowEntryValues(int focus) const {
  const AutoSendEntryRec& e = List.Entry;
  int t = Top();
  WriteAt(33, t + 3, Colour(2), e.IsDirectoryEntry ? DirLabelText : FileLabelText);
  WriteValue(t + 2, e.BoxName, focus == kFieldNode);
  WriteValue(t + 3, ShortenPath(e.Path, 32), false);
  WriteValue(t + 4, e.AreaText, focus == kFieldArea);
  WriteGroupNote(IsMausEntry(e));
  for (int day = 1; day <= 7; ++day) WriteMark(4 * day + 42, t + 7, TestBit(e.Weekdays, day));
  WriteMark(46, t + 9, e.CrcCheck);
  WriteMark(70, t + 9, e.SendOnChange);
  WriteMark(46, t + 11, e.AutoDiz);
  if (focus >= kFieldMonday && focus <= kFieldAutoDiz) {
    int x = 0, y = 0;
    MarkPosition(focus, x, y);
    PlaceCursor(x, y);
    SetCursorShape(kCursorUnderline);
  } else if (focus != kFieldFile) {
    HideCursor(Config.Look);
  }
}

void EditorScreen::ClearEntryValues() const {
  int t = Top();
  for (int row = t + 2; row <= t + 4; ++row) WriteValue(row, "", false);
  WriteGroupNote(false);
  for (int day = 1; day <= 7; ++day) WriteMark(4 * day + 42, t + 7, false);
  WriteMark(46, t + 9, false);
  WriteMark(70, t + 9, false);
  WriteMark(46, t + 11, false);
}
