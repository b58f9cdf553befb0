#include "dialogs/picklist.h"

#include <algorithm>
#include <vector>

#include "dialogs/help.h"
#include "dialogs/texts.h"
#include "install/arearecord.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/listcursor.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kPageRows = 10;

// Saved screen and cursor of one open list.
struct OpenDialog {
  ScreenBuffer Saved;
  std::uint8_t Shape = kCursorUnderline;
};

void BeginDialog(OpenDialog& dialog, const ScreenLook& look) {
  dialog.Shape = CursorShape();
  HideCursor(look);
  SaveScreen(dialog.Saved);
}

void EndDialog(const OpenDialog& dialog) {
  SetCursorShape(dialog.Shape);
  RestoreScreen(dialog.Saved);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return UpperCase(text).sv().substr(0, prefix.size()) == prefix;
}

// Geometry shared by the in-memory list and the area list.
struct ListWindow {
  int X1, Y1, X2, Y2;
  int Width;  // W: columns of an entry row
  int Rows;   // k: rows shown
  ScreenLook Look;
  int RowY(int row) const { return Y1 + 1 + row; }
};

ListWindow DrawListWindow(int centreRow, std::uint8_t textAttr, std::string_view title, int longest,
                          int rows, const ScreenLook& look) {
  Str<80> decorated;
  if (!title.empty()) decorated = Text("\x10 ") + title + " \x11";
  ListWindow w;
  w.Width = longest + 2;
  if (!decorated.empty()) w.Width = std::max<int>(w.Width, decorated.size() + 4);
  w.Rows = rows;
  w.X1 = 39 - w.Width / 2;
  w.Y1 = centreRow - rows / 2;
  w.X2 = w.X1 + w.Width + 3;
  w.Y2 = w.Y1 + rows + 4;
  w.Look = look;
  DrawFrame(w.X1, w.Y1, w.X2, w.Y2, 2, textAttr, textAttr, true, look);
  if (!decorated.empty()) WriteCentered(w.Y1, textAttr, decorated);
  WriteCentered(w.Y2 - 1, textAttr, ListKeysText);
  return w;
}

void ShowEntry(const ListWindow& w, int row, std::uint8_t textAttr, std::string_view text) {
  WriteAt(w.X1 + 2, w.RowY(row), textAttr, PadToWidth(Text(" ") + text, w.Width));
}

void ShowListBar(const ListWindow& w, int row, std::uint8_t attr) {
  RecolourRange(w.X1 + 2, w.X1 + w.Width + 1, w.RowY(row), attr, w.Look);
}

// The incremental search in the bottom frame line, started by the letter
// typed. find() moves the list to the search text, draw() shows it.
template <class Find, class Draw>
void RunSearch(const ListWindow& w, std::uint8_t textAttr, char letter, Find find, Draw draw) {
  static constexpr CharSet kAllowed = CharSet::Range(28, 254);
  static constexpr CharSet kPositions = CharSet::Range(1, 10);
  static constexpr CharSet kExits{kCharEnter, kCharEscape};
  Text search;
  FieldState field;
  StuffKeys(std::string_view(&letter, 1));
  WriteAt(w.X2 - 9, w.Y2, textAttr, "]");
  Key key;
  do {
    key = EditField(w.X2 - 20, w.Y2, 10, textAttr, "[", textAttr, search, kAllowed, kPositions,
                    kExits, 0, 0, field, w.Look);
    field.StartPos = field.CursorPos;
    search = Str<80>(UpperCase(TrimText(search, false)));
    find(search.sv());
    draw();
  } while (key.Char != kCharEnter && key.Char != kCharEscape);
  HideCursor(w.Look);
  DrawFrame(w.X1, w.Y2, w.X2, w.Y2, 2, textAttr, textAttr, true, w.Look);
}

bool IsSearchLetter(std::uint8_t c) {
  return c >= 'a' && c <= 'z';
}

// One key of a paged list and the move it asks for. A search letter runs the
// search, F1 the help; the key is then spent.
struct ListKey {
  ListMove Move = ListMove::None;
  std::uint8_t Char = 0;
  bool Ends() const { return Char == kCharEnter || Char == kCharEscape; }
};

template <class Find, class Draw>
ListKey ReadListKey(const ListWindow& w, int barRow, std::uint8_t textAttr, Find find, Draw draw) {
  const Key key = ReadKeyCode(false);
  ShowListBar(w, barRow, textAttr);
  if (IsSearchLetter(key.Char)) {
    RunSearch(w, textAttr, static_cast<char>(key.Char), find, draw);
    return {};
  }
  if (key.Ext == kKeyF1) {
    ShowHelp(kHelpAreaChoice, w.Look);
    return {};
  }
  return {ListMoveOf(key.Ext), key.Char};
}

// Moves the texts up over the empty slots, so that no entry behind a run of
// them is lost; returns how many there are.
int CloseGaps(PickSlots& entries) {
  int count = 0;
  for (int i = 1; i <= kPickSlots; ++i) {
    if (entries[i].empty()) continue;
    ++count;
    if (count != i) entries[count] = entries[i];
  }
  for (int i = count + 1; i <= kPickSlots; ++i) entries[i].clear();
  return count;
}

// The column of a box list entry, centred on the screen.
int BoxEntryX(const PickEntry& entry) {
  return 40 - static_cast<int>(entry.Text.size()) / 2;
}

// --- area list file -------------------------------------------------------

// The box's areas in file order, read once per list. Areas are addressed by
// their number among the box's records (1..count), so that a box whose areas
// are split by another box's section still shows only its own areas, all of
// them.
std::vector<Str<79>> ReadBoxAreas(std::string_view listFileName, int box) {
  DosFile file;
  Must(FileOpen(file, listFileName, FileMode::Read));
  std::vector<Str<79>> areas;
  AreaEntry entry;
  while (ReadAreaEntry(file, entry))
    if (entry.Box == box) areas.push_back(entry.AreaName);
  FileClose(file);
  return areas;
}

int FindBoxArea(const std::vector<Str<79>>& areas, std::string_view search) {
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (StartsWith(areas[i], search)) return static_cast<int>(i) + 1;
  return 0;
}

void ShowNoAreas() {
  const std::string_view message = NoAreasText;
  ConWrite(message);
  ConWriteLn();
  // The console lives in the full screen, which is gone once the terminal is restored.
  PrintAfterRestore(message);
  ErrorBeep();
}

// The box list's window: entries centred, the bar a little wider than the
// longest of them.
struct BoxWindow {
  int Y1, BarFrom, BarTo;
  int RowY(int i) const { return Y1 + 1 + i; }
};

BoxWindow DrawBoxWindow(int centreRow, std::uint8_t textAttr, std::uint8_t frameAttr,
                        std::string_view title, const PickEntry* list, int count, int longest,
                        const ScreenLook& look) {
  Str<80> decorated;
  if (!title.empty()) decorated = Text("╡ "_cp) + title + " ╞"_cp;
  int width = std::max(longest + 2, 17);
  if (!decorated.empty()) width = std::max<int>(width, decorated.size() + 4);
  const int x1 = 39 - width / 2, y1 = centreRow - count / 2;
  const int x2 = x1 + width + 1, y2 = y1 + count + 4;
  DrawFrame(x1, y1, x2, y2, 2, frameAttr, frameAttr, true, look);
  if (!decorated.empty()) WriteCentered(y1, frameAttr, decorated);
  WriteCentered(y2 - 1, textAttr, BoxListKeysText);
  BoxWindow w{y1, std::max(40 - longest / 2 - 1, x1 + 1), std::min(40 + longest / 2 + 1, x2 - 1)};
  for (int i = 1; i <= count; ++i) WriteAt(BoxEntryX(list[i]), w.RowY(i), textAttr, list[i].Text);
  return w;
}

// The entry whose hot key is `c`, 0 for none.
int HotKeyEntry(const PickEntry* list, int count, std::uint8_t c) {
  for (int i = 1; i <= count; ++i)
    if (list[i].Hot != 0 && UpCaseChar(list[i].Text.at(list[i].Hot)) == UpCaseChar(c)) return i;
  return 0;
}

}  // namespace

int PickBox(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr, std::uint8_t frameAttr,
            std::string_view title, std::span<const PickEntry> entries, const ScreenLook& look) {
  PickEntry list[kPickBoxMax + 1];  // [1..count]
  int count = 0, longest = 0;
  for (const PickEntry& entry : entries) {
    if (count == kPickBoxMax || entry.Text.empty()) break;
    list[++count] = entry;
    longest = std::max<int>(longest, entry.Text.size());
  }

  OpenDialog dialog;
  BeginDialog(dialog, look);
  if (count == 0) {
    EndDialog(dialog);
    return 0;
  }
  const BoxWindow w =
      DrawBoxWindow(centreRow, textAttr, frameAttr, title, list, count, longest, look);
  const std::uint8_t hotAttr = static_cast<std::uint8_t>((frameAttr & 0xF0) + frameAttr / 16 + 8);

  int row = 1;
  Key key;
  do {
    for (int i = 1; i <= count && list[i].Hot != 0; ++i)
      if (list[i].Hot <= static_cast<int>(list[i].Text.size()))
        RecolourRange(BoxEntryX(list[i]) + list[i].Hot - 1, BoxEntryX(list[i]) + list[i].Hot - 1,
                      w.RowY(i), hotAttr, look);
    RecolourRange(w.BarFrom, w.BarTo, w.RowY(row), barAttr, look);
    key = ReadKeyCode(false);
    RecolourRange(w.BarFrom, w.BarTo, w.RowY(row), textAttr, look);
    const ListMove move = ListMoveOf(key.Ext);
    if (move == ListMove::Up) {
      --row;
    } else if (move == ListMove::Down) {
      ++row;
    } else if (key.Ext == kKeyF1) {
      ShowHelp(kHelpBoxChoice, look);
    } else if (move == ListMove::PageUp || move == ListMove::First) {
      row = 1;
    } else if (move == ListMove::PageDown || move == ListMove::Last) {
      row = count;
    } else if (key.Char > 30) {
      if (const int hot = HotKeyEntry(list, count, key.Char); hot != 0) {
        row = hot;
        key.Char = kCharEnter;
      }
    }
    if (row > count) row = 1;
    if (row < 1) row = count;
  } while (key.Char != kCharEnter && key.Char != kCharEscape);
  EndDialog(dialog);
  return key.Char == kCharEnter ? row : 0;
}

ListPick PickFromList(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr,
                      std::string_view title, PickSlots& entries, const ScreenLook& look) {
  OpenDialog dialog;
  BeginDialog(dialog, look);
  const int count = CloseGaps(entries);
  if (count == 0) {
    EndDialog(dialog);
    return {};
  }
  const int lastPage = (count - 1) / kPageRows;
  int longest = 0;
  for (int i = 1; i <= count; ++i) longest = std::max<int>(longest, entries[i].size());
  const ListWindow w =
      DrawListWindow(centreRow, textAttr, title, longest, std::min(count, kPageRows), look);

  PagedCursor bar;
  auto slot = [&] { return kPageRows * bar.Page + bar.Row; };
  auto drawPage = [&] {
    for (int r = 1; r <= w.Rows; ++r) {
      const Str<57>& text = entries[kPageRows * bar.Page + r];
      if (text.empty())
        WriteAt(w.X1 + 2, w.RowY(r), textAttr, Blanks(w.Width));
      else
        ShowEntry(w, r, textAttr, text);
    }
  };
  auto find = [&](std::string_view search) {
    for (int i = 1; i <= count; ++i) {
      if (StartsWith(entries[i], search)) {
        bar.Page = (i - 1) / kPageRows;
        bar.Row = i - kPageRows * bar.Page;
        break;
      }
    }
  };
  auto draw = [&] {
    drawPage();
    ShowListBar(w, bar.Row, barAttr);
  };
  ListKey key;
  do {
    draw();
    key = ReadListKey(w, bar.Row, textAttr, find, draw);
    MovePaged(bar, key.Move, kPageRows, lastPage);
    while (bar.Row > 1 && entries[slot()].empty()) --bar.Row;
  } while (!key.Ends());
  EndDialog(dialog);
  const bool chosen = key.Char == kCharEnter;
  return {.Slot = chosen ? slot() : 0, .Shown = true, .Escaped = !chosen, .Count = count};
}

AreaPick PickArea(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr,
                  std::string_view title, std::string_view listFileName, int boxNumber,
                  const ScreenLook& look) {
  const std::vector<Str<79>> areas = ReadBoxAreas(listFileName, boxNumber);
  const int count = static_cast<int>(areas.size());
  int longest = 0;
  for (const Str<79>& area : areas) longest = std::max<int>(longest, area.size());
  if (count == 0) {
    ShowNoAreas();
    return {.NoAreas = true};
  }
  if (count == 1 || longest == 0) {
    // Nothing to choose from without a window: report it as a cancel, so that
    // a caller asking again until it gets a text does not loop for ever.
    if (count > 1 || areas[0].empty()) return {.Escaped = true};
    return {areas[0]};
  }

  OpenDialog dialog;
  BeginDialog(dialog, look);
  const ListWindow w =
      DrawListWindow(centreRow, textAttr, title, longest, std::min(count, kPageRows), look);
  ScrollCursor bar;
  auto drawPage = [&] {
    for (int r = 1; r <= w.Rows; ++r) {
      if (bar.Top + r - 1 <= count)
        ShowEntry(w, r, textAttr, areas[bar.Top + r - 2]);
      else
        WriteAt(w.X1 + 2, w.RowY(r), textAttr, Blanks(w.X2 - w.X1 - 2));
    }
    ShowListBar(w, bar.Row, barAttr);
  };
  auto find = [&](std::string_view search) {
    const int found = FindBoxArea(areas, search);
    bar.Top = found > 0 ? found : 1;
    bar.Row = 1;
  };
  ListKey key;
  do {
    drawPage();
    key = ReadListKey(w, bar.Row, textAttr, find, drawPage);
    MoveScrolled(bar, key.Move, kPageRows, count);
  } while (!key.Ends());

  const int chosenNo = bar.Top + bar.Row - 1;
  Str<79> chosen;
  if (key.Char == kCharEnter && chosenNo <= count) chosen = areas[chosenNo - 1];
  EndDialog(dialog);
  return {.Text = chosen, .Escaped = key.Char == kCharEscape};
}
