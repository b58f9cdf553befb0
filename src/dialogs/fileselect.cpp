/*
 * Runs a window in which files are marked, or a directory is chosen, in a list beside a drive
 * window. SelectFiles sets up one SelectorState and then loops: Redraw paints the list, one key is
 * read, HandleSelectorKey moves, marks or sorts, and HandleSelectorEnter decides whether Enter
 * opens a directory or may end the loop. Where Enter has been used up, it is cleared from Pressed,
 * so the loop goes on. Results go back through the caller's list and directory, and browsing
 * changes the program's current directory as well.
 */
#include "dialogs/fileselect.h"

#include <algorithm>

#include "dialogs/help.h"
#include "dialogs/texts.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kListRows = 9;
constexpr int kDriveRowsShown = 12;  // inside of the drive window
constexpr int kReachableDrives = 8;

// The state of the open selector.
struct SelectorState {
  int X = 0, Y = 0;
  std::uint8_t FrameAttr = 0, ListAttr = 0, BarAttr = 0, EmphasisAttr = 0;
  Text* Directory = nullptr;
  FileListRec* List = nullptr;
  Text Mask;
  bool MultiSelect = true;
  int TopIndex = 1;
  int CursorRow = 1;
  Str<26> DriveList;
  // Place in DriveList counted from 1; 0 when the directory's drive is not in it, and then no bar
  // is drawn.
  int DriveRow = 0;
  char SortKey = 'n';
  bool SortDescending = false;
  bool DirectoryChosen = false;
  Text Message;               // shown once on the prompt row instead of the status line
  bool MessageShown = false;  // the status line is shorter than a message
  Key Pressed;                // the key being handled
  ScreenLook Look;
};
// Entries and rows count from 1: with TopIndex 10 and CursorRow 3 this is entry 12.
int CurrentEntry(SelectorState& S) {
  return S.TopIndex + S.CursorRow - 1;
}
bool IsLastEntry(SelectorState& S) {
  return CurrentEntry(S) >= S.List->ListCount;
}
const Str<12>& CurrentName(SelectorState& S) {
  static const Str<12> kNone;
  const int i = CurrentEntry(S);
  return i >= 1 && i <= kMaxListEntries ? S.List->ListNames[i] : kNone;
}

int DriveRowOf(SelectorState& S, const Text& dir) {
  if (dir.empty()) return 0;
  const char letter = UpCaseChar(dir.at(1));
  return static_cast<int>(Pos(std::string_view(&letter, 1), S.DriveList));
}

int DriveNumber(SelectorState& S, int row) {
  return S.DriveList.at(row) - 'A' + 1;
}

void ClearMarks(SelectorState& S) {
  // This also clears Marked[0], which belongs to no entry and is set when a directory is chosen in
  // the drive window.
  std::fill(std::begin(S.List->Marked), std::end(S.List->Marked), false);
  S.List->MarkedCount = 0;
  S.List->MarkedBytes = 0;
}

// --- drawing --------------------------------------------------------------

void DrawWindowFrames(SelectorState& S, bool driveWindowActive) {
  DrawTitledFrame(S.X, S.Y, S.X + 42, S.Y + 13, driveWindowActive ? 11 : 12, S.FrameAttr,
                  S.FrameAttr, S.Y, ChooseFilesTitleText, false, S.Look);
  DrawTitledFrame(S.X + 43, S.Y, S.X + 67, S.Y + 13, driveWindowActive ? 12 : 11, S.FrameAttr,
                  S.FrameAttr, S.Y, DrivesTitleText, false, S.Look);
}

void DrawDriveRow(SelectorState& S, int row) {
  if (row < 1 || row > kDriveRowsShown || row > static_cast<int>(S.DriveList.size())) return;
  // Shortened and padded to 21 columns, so that a shorter path covers the whole of the one before.
  WriteAt(S.X + 45, S.Y + row, S.ListAttr,
          PadToWidth(ShortenPath(GetCurDir(DriveNumber(S, row)), 21), 21));
}

void ShowDriveBar(SelectorState& S, std::uint8_t attr) {
  if (S.DriveRow >= 1 && S.DriveRow <= kDriveRowsShown)
    RecolourRange(S.X + 44, S.X + 65, S.Y + S.DriveRow, attr, S.Look);
}

void WritePrompt(SelectorState& S, std::string_view text) {
  WriteAt(S.X + 2, S.Y + 15, S.FrameAttr, Blanks(64));
  WriteAt(S.X + 2, S.Y + 15, S.EmphasisAttr, text);
}

// A question on the prompt row and its one-key answer; in blind mode the
// cursor waits behind the question, where the reader must look.
std::uint8_t Ask(SelectorState& S, std::string_view question) {
  WritePrompt(S, question);
  if (S.Look.Blind) PlaceCursor(S.X + 2 + static_cast<int>(question.size()) + 1, S.Y + 15);
  return ReadKeyCode(false).Char;
}

void Redraw(SelectorState& S) {
  WriteAt(S.X + 2, S.Y + 1, S.EmphasisAttr, PadToWidth(ShortenPath(*S.Directory + S.Mask, 39), 39));
  for (int r = 1; r <= kListRows; ++r) {
    const int i = S.TopIndex + r - 1;
    const int y = S.Y + 1 + r;
    if (i >= 1 && i <= S.List->ListCount) {
      // Padded to the full row, so that a short line leaves nothing of the last one.
      WriteAt(S.X + 2, y, S.ListAttr,
              PadToWidth(PadToWidth(S.List->ListNames[i], 12) + S.List->ListInfo[i] + "   ", 40));
      if (S.List->Marked[i])
        WriteAt(S.X + 1, y, S.EmphasisAttr, "\x04");
      else
        WriteAt(S.X + 1, y, S.ListAttr, " ");
    } else {
      // Starts one column further left than the names, so that an old mark goes too.
      WriteAt(S.X + 1, y, S.ListAttr, Blanks(40));
    }
  }
  DrawDriveRow(S, S.DriveRow);
  ShowDriveBar(S, S.BarAttr);
  if (!S.Message.empty()) {
    WritePrompt(S, S.Message);
    // Clearing it here limits the message to one redraw; MessageShown makes the next one blank the
    // row before the shorter status line.
    S.Message.clear();
    S.MessageShown = true;
  } else {
    if (S.MessageShown) WritePrompt(S, "");
    S.MessageShown = false;
    WriteAt(S.X + 2, S.Y + 15, S.ListAttr,
            MarkedFilesText(S.List->MarkedBytes, S.List->MarkedCount) + Blanks(20));
  }
}

// --- directories ----------------------------------------------------------

Text WithBackslash(Text dir) {
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

// Makes path the current directory when it can be listed; otherwise the
// current directory stays where it was and the prompt row says why.
bool ChangeToListable(SelectorState& S, std::string_view path) {
  const Text before = GetCurDir();
  Text target = path;
  if (target.size() > 3 && target.back() == '\\') target.resize(target.size() - 1);
  bool ok = ChDir(target) == kErrNone;
  if (ok) {
    SearchRec rec;
    rec.AnyOne = true;
    const int found = FindFirst(WithBackslash(GetCurDir()) + "*.*", kAttrAnyFile, rec);
    // An empty directory counts as listable; any other error from the search sends the program
    // back to where it was.
    ok = found == kErrNone || found == kErrNoMoreFiles;
    if (!ok) ChDir(before);
  }
  if (!ok) {
    S.Message = DirectoryUnreadableText(ShortenPath(path, 38));
    ErrorBeep();
  }
  return ok;
}

// C:\A\B\ gives C:\A, C:\A\ gives C:\ and a root is its own parent.
Text ParentOf(Text dir) {
  if (dir.size() > 3 && dir.back() == '\\') dir.resize(dir.size() - 1);
  std::size_t cut = LastPos('\\', dir);
  // The root's backslash is character 3, and cutting in front of it would leave C: without it.
  if (cut <= 3) return Copy(dir, 1, 3);
  return Copy(dir, 1, cut - 1);
}

void ListDirectory(SelectorState& S) {
  ReadDirectory(*S.List, *S.Directory, S.Mask, S.SortKey, S.SortDescending);
  S.TopIndex = 1;
  S.CursorRow = 1;
}

// --- keys of the list window ----------------------------------------------

void MoveDown(SelectorState& S) {
  if (S.CursorRow < kListRows && !IsLastEntry(S))
    ++S.CursorRow;
  else if (!IsLastEntry(S))
    ++S.TopIndex;
}

void MoveUp(SelectorState& S) {
  if (S.CursorRow > 1)
    --S.CursorRow;
  else if (S.TopIndex > 1)
    --S.TopIndex;
}

void MoveToEnd(SelectorState& S) {
  if (S.List->ListCount > kListRows - 1) {
    // With 20 entries the top becomes 12, and row 9 then holds entry 20.
    S.TopIndex = S.List->ListCount - (kListRows - 1);
    S.CursorRow = kListRows;
  } else {
    S.TopIndex = 1;
    S.CursorRow = std::max(S.List->ListCount, 1);
  }
}

void PageDown(SelectorState& S) {
  if (S.TopIndex + kListRows <= S.List->ListCount) {
    S.TopIndex += kListRows;
    // With 20 entries, top 10 and row 3, a page would lead to entry 21, so the end is shown
    // instead.
    if (CurrentEntry(S) >= S.List->ListCount) MoveToEnd(S);
  } else {
    // The last page is already showing, so only the bar goes to the last entry, or to row 1 in an
    // empty list.
    S.CursorRow = std::max(S.List->ListCount - S.TopIndex + 1, 1);
  }
}

void PageUp(SelectorState& S) {
  if (S.TopIndex > 1)
    S.TopIndex = std::max(S.TopIndex - kListRows, 1);
  else
    S.CursorRow = 1;
}

void JumpToInitial(SelectorState& S, char key) {
  auto below = [&S, key](int i) {
    return static_cast<unsigned char>(S.List->ListNames[i].at(1)) < static_cast<unsigned char>(key);
  };
  // The search begins behind the directories and stops at the first name whose initial is not
  // below the key, so it counts on names in rising order: with ALPHA and DELTA, C lands on DELTA.
  // If it ends on an empty place, it goes back to the last name.
  int i = std::min(S.List->DirCount + 1, kMaxListEntries);
  while (i < kMaxListEntries && below(i)) ++i;
  while (i > 1 && S.List->ListNames[i].empty()) --i;
  S.TopIndex = i;
  S.CursorRow = 1;
}

// An entry listed as a directory, whatever has become of it since.
bool ListedAsDirectory(SelectorState& S, int i) {
  return IsDirInfo(S.List->ListInfo[i]);
}

// The entry has gone since the listing (removed behind the program's back):
// said on the prompt row.
bool ReportedGone(SelectorState& S, int i) {
  const Text path = *S.Directory + S.List->ListNames[i];
  std::uint8_t attr = 0;
  const bool gone =
      ListedAsDirectory(S, i) ? !IsDirectory(path) : GetFileAttr(path, attr) != kErrNone;
  if (gone) {
    S.Message = NoLongerThereText(S.List->ListNames[i]);
    ErrorBeep();
  }
  return gone;
}

void ToggleMark(SelectorState& S) {
  const int i = CurrentEntry(S);
  if (i >= 1 && i <= S.List->ListCount) {
    if (ListedAsDirectory(S, i)) {
      // A directory cannot be marked; the call is made only for its message.
      ReportedGone(S, i);
    } else if (!IsDirectory(*S.Directory + S.List->ListNames[i]) &&
               (S.List->Marked[i] || !ReportedGone(S, i))) {
      // A mark can be taken off even when the file has gone, and the size from the listing is used
      // both ways, so the total comes back to what it was.
      const auto size = static_cast<std::int64_t>(InfoTextSize(S.List->ListInfo[i]));
      S.List->Marked[i] = !S.List->Marked[i];
      S.List->MarkedCount += S.List->Marked[i] ? 1 : -1;
      S.List->MarkedBytes += S.List->Marked[i] ? size : -size;
    }
  }
  MoveDown(S);
}

void SortDialog(SelectorState& S) {
  S.SortKey = static_cast<char>(Ask(S, SortByText));
  const std::uint8_t direction = Ask(S, SortDirectionText);
  // Any other answer breaks off: the blank key fails the test below and the list keeps its order.
  if (direction != 'a' && direction != 'b') S.SortKey = ' ';
  S.SortDescending = direction != 'a';
  if (S.SortKey == 'g' || S.SortKey == 'd' || S.SortKey == 'n')
    SortFiles(*S.List, S.SortKey, S.SortDescending);
}

void EnterDirectory(SelectorState& S) {
  const Str<12> name = CurrentName(S);
  if (S.List->MarkedCount > 0) {
    if (Ask(S, MarksGetLostText) != 'j') return;
  }
  if (!ChangeToListable(
          S, name == std::string_view("..") ? ParentOf(*S.Directory) : *S.Directory + name))
    return;
  // Marks go by entry number and would fall on other files in the new list. They are cleared only
  // after the change has worked, so a failure leaves them.
  ClearMarks(S);
  *S.Directory = GetCurDir();
  if (S.Directory->size() > 3) *S.Directory += '\\';
  ListDirectory(S);
}

// --- drive window ---------------------------------------------------------

void ChangeDrive(SelectorState& S, int oldRow) {
  const Text target = GetCurDir(DriveNumber(S, S.DriveRow));
  if (!ChangeToListable(S, target)) {
    // Directory and list are still the old ones, so the bar goes back to match them.
    S.DriveRow = oldRow;
  } else {
    *S.Directory = target;
    ClearMarks(S);
    ListDirectory(S);
  }
  Redraw(S);
}

void DriveWindow(SelectorState& S) {
  DrawWindowFrames(S, true);
  for (;;) {
    ShowDriveBar(S, S.BarAttr);
    const Key key = ReadKeyCode(false);
    const int oldRow = S.DriveRow;
    if (key.Char == kCharEnter) {
      if (!S.MultiSelect) {
        S.DirectoryChosen = true;
        // Place 0 is no list entry; it marks the directory itself as chosen, and MarkedCount stays
        // as it is.
        S.List->Marked[0] = true;
        break;
      }
    } else if (key.Ext == kKeyUp) {
      if (S.DriveRow > 1) {
        // The bar comes off the old row before DriveRow changes, or that row would stay
        // highlighted.
        ShowDriveBar(S, S.ListAttr);
        --S.DriveRow;
        ChangeDrive(S, oldRow);
      }
    } else if (key.Ext == kKeyDown) {
      if (S.DriveRow < kReachableDrives && S.DriveRow < static_cast<int>(S.DriveList.size())) {
        ShowDriveBar(S, S.ListAttr);
        ++S.DriveRow;
        ChangeDrive(S, oldRow);
      }
    } else if (key.Char == kCharTab || key.Char == kCharEscape) {
      break;
    }
  }
  DrawWindowFrames(S, false);
  // The Tab that opened the window is used up. Esc in here was held in a local key, so it closes
  // only this window.
  S.Pressed = {};
}

// One key of the selector: initials, marks, the drive window and the moves.
void HandleSelectorKey(SelectorState& S) {
  std::uint8_t& c = S.Pressed.Char;
  c = static_cast<std::uint8_t>(UpCaseChar(static_cast<char>(c)));
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
    JumpToInitial(S, static_cast<char>(c));
  } else if (c == ' ') {
    if (S.MultiSelect) ToggleMark(S);
  } else if (c == kCharTab) {
    DriveWindow(S);
  } else if (c == 0) {
    switch (S.Pressed.Ext) {
      case kKeyIns:
        if (S.MultiSelect) ToggleMark(S);
        break;
      case kKeyUp:
        MoveUp(S);
        break;
      case kKeyDown:
        MoveDown(S);
        break;
      case kKeyHome:
        S.TopIndex = 1;
        S.CursorRow = 1;
        break;
      case kKeyEnd:
        MoveToEnd(S);
        break;
      case kKeyPgDn:
        PageDown(S);
        break;
      case kKeyPgUp:
        PageUp(S);
        break;
      case kKeyF1:
        ShowHelp(S.MultiSelect ? kHelpFileSelect : kHelpAutoFileSelect, S.Look);
        break;
      case KeyAltLetter('s'):
        SortDialog(S);
        break;
      default:
        break;
    }
  }
}

// Enter on a directory opens it; on a file that has gone, or that is now a
// directory, it reports that and stays.
void HandleSelectorEnter(SelectorState& S) {
  if (S.Pressed.Char != kCharEnter) return;
  if (IsDirectory(*S.Directory + CurrentName(S)) || CurrentName(S) == std::string_view("..")) {
    EnterDirectory(S);
    // Otherwise the loop in SelectFiles would take this Enter as the end of the selection.
    S.Pressed.Char = 0;
  } else if (!CurrentName(S).empty() &&
             (S.List->MarkedCount == 0 || ListedAsDirectory(S, CurrentEntry(S))) &&
             ReportedGone(S, CurrentEntry(S))) {
    // With files marked, a missing file under the bar does not get here, since the marks are the
    // selection; a listed directory that has gone does.
    S.Pressed.Char = 0;
  }
}

}  // namespace

Key SelectFiles(FileListRec& list, int x, int y, std::uint8_t frameAttr, std::uint8_t listAttr,
                std::uint8_t barAttr, std::uint8_t emphasisAttr, Text& directory,
                std::string_view mask, bool multiSelect, const ScreenLook& look) {
  SelectorState S;
  S.X = x;
  S.Y = y;
  S.FrameAttr = frameAttr;
  S.ListAttr = listAttr;
  S.BarAttr = barAttr;
  S.EmphasisAttr = emphasisAttr;
  S.Directory = &directory;
  S.List = &list;
  S.Mask = mask;
  S.MultiSelect = multiSelect;
  S.Look = look;
  S.DriveList = BuildDriveList();
  ClearMarks(S);

  ScreenBuffer saved;
  SaveScreen(saved);
  const std::uint8_t shape = CursorShape();
  HideCursor(look);
  const std::uint8_t consoleAttr = ConTextAttr();
  // Keeps the low four bits, the text colour, and makes the background black: 0x1F becomes 0x0F.
  ConSetTextAttr(consoleAttr & 0x0F);

  DrawTitledFrame(x, y, x + 42, y + 13, 2, frameAttr, frameAttr, y, ChooseFilesTitleText, true,
                  look);
  DrawTitledFrame(x + 43, y, x + 67, y + 13, 1, frameAttr, frameAttr, y, DrivesTitleText, true,
                  look);
  DrawFrame(x, y + 14, x + 67, y + 16, 11, frameAttr, frameAttr, true, look);
  // A start directory that has gone is replaced by the current one.
  if (!ChangeToListable(S, directory)) directory = WithBackslash(GetCurDir());
  ListDirectory(S);
  WriteAt(x + 5, y + 12, frameAttr, FileKeysText);
  S.DriveRow = DriveRowOf(S, directory);
  for (int row = 1; row <= static_cast<int>(S.DriveList.size()); ++row) DrawDriveRow(S, row);

  for (;;) {
    Redraw(S);
    // Redraw has just painted the rows in the list colour, so the bar has to follow it.
    RecolourRange(x + 1, x + 40, y + 1 + S.CursorRow, barAttr, look);
    S.Pressed = ReadKeyCode(false);
    HandleSelectorKey(S);
    HandleSelectorEnter(S);
    if ((S.Pressed.Char == kCharEnter && !CurrentName(S).empty()) ||
        S.Pressed.Char == kCharEscape || S.DirectoryChosen)
      break;
  }

  // With nothing marked, Enter takes the file under the bar by marking it, so one file comes back
  // the same way as several.
  if (S.Pressed.Char == kCharEnter && S.List->MarkedCount == 0 &&
      !IsDirectory(directory + CurrentName(S)))
    ToggleMark(S);
  RestoreScreen(saved);
  SetCursorShape(shape);
  ConSetTextAttr(consoleAttr);
  // Enter or Esc, or an empty key when a directory was chosen in the drive window, which clears
  // Pressed on leaving.
  return S.Pressed;
}
