#include "describe/desceditor.h"

#include <string>

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "describe/editkeys.h"
#include "describe/editorframe.h"
#include "describe/picture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kReplacesRow = 6;
constexpr int kReplacesWidth = 12;

// The layout of one run of the editor.
struct EditorState {
  int Width = 50;   // LineWidth
  int Column = 10;  // LineColumn
  bool FiveLines = false;
  int Row = 1;  // CurrentRow
  int NextPos = 1;
  bool Done = false;
};

const CharSet kLineChars = CharSet::Range(28, 126);
const CharSet kReplacesChars = CharSet::Range(28, 250);
const CharSet kReplacesPositions = CharSet::Range(1, kReplacesWidth);
constexpr CharSet kLastLineExits =
    kDescCommandKeys.With({kCharBackspace, kCharEnter, kCharCtrlY, kCharEscape});
constexpr CharSet kLineExits = kLastLineExits.With({kExitContinuesDown});
constexpr CharSet kReplacesExits =
    kLastLineExits.With({'.', kPathSeparators[0], kPathSeparators[1]});

void DrawLayout(const EditorState& s) {
  for (int row = Top() + 5; row <= Top() + 8; ++row) WriteAt(11, row, Colour(1), Blanks(60));
  const Str<12>& name = HatchJob.FileName;
  WriteAt(11, Top() + 8, Colour(1),
          "Bitte Beschreibung fuer " + name +
              " eingeben:" + Blanks(14 - static_cast<int>(name.size())));
  WriteAt(11, Top() + 9, Colour(1), "Zeile 1: ");
  WriteAt(s.Column + 9, Top() + 9, Colour(4), Blanks(s.Width + 2));
  if (s.FiveLines) {
    for (int i = 2; i <= kDescLineCount; ++i) {
      if (!HatchJob.IsMaus) {
        Text label = "Zeile ";
        label += static_cast<char>('0' + i);
        label += ": ";
        WriteAt(11, Top() + 8 + i, Colour(1), label);
      }
      WriteAt(s.Column + 9, Top() + 8 + i, Colour(4), Blanks(s.Width + 2));
    }
  }
  WriteAt(49, Top() + 7, Colour(1), "Ersetzt: ");
  WriteAt(57, Top() + 7, Colour(4), Blanks(14));
}

// The line under the editor that names the sources an import can read.
constexpr SourceMark kSourceMarks[] = {
    {SourceMark::FileId, 20, 3, "     - FILE_ID.DIZ -   "},
    {SourceMark::NoFileId, 20, 1, "                            "},
    {SourceMark::FilesBbs, 48, 3, "- FILES.BBS -      "},
    {SourceMark::NoFilesBbs, 43, 1, "                          "},
    {SourceMark::DescriptIon, 48, 3, "- DESCRIPT.ION -"},
    {SourceMark::BothLists, 48, 3, "-F.BBS + DESC.ION-"},
};

// The last line the box shows; typing never runs past its end.
int LastShownRow(const EditorState& s) {
  return s.FiveLines ? kDescLineCount : 1;
}

int FieldWidth(const EditorState& s) {
  return s.Row == kReplacesRow ? kReplacesWidth : s.Width;
}

// Collapses blank runs of the whole text before it is cut to 255 characters,
// so the padding of the lines cannot push the last words out.
Text CollapsedText(std::string_view text) {
  std::string r;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return Text(r);
}

// Kind "K" shows one line but sends what an import put into the hidden ones
// as well: the row below says how much more goes out.
void ShowHiddenRest(const EditorState& s) {
  if (s.FiveLines) return;
  const std::size_t all = AssembleDescription().size();
  const std::size_t shown = CollapsedText(HatchJob.DescLines[1]).size();
  const int row = Top() + 10, column = s.Column + 10;
  if (all <= shown) {
    WriteAt(column, row, Colour(1), Blanks(s.Width));
    return;
  }
  Text note = Text("+ ") + std::to_string(all - shown) + " weitere Zeichen werden mitgesendet";
  WriteAt(column, row, Colour(3), PadToWidth(note, s.Width));
}

void Redraw(const EditorState& s) {
  for (int i = 1; i <= LastShownRow(s); ++i) {
    Str<80>& line = HatchJob.DescLines[i];
    if (static_cast<int>(line.size()) < s.Width) line += ' ';
    WriteAt(s.Column + 10, Top() + 8 + i, Colour(4), PadToWidth(line, s.Width));
  }
  WriteAt(58, Top() + 7, Colour(4), PadToWidth(HatchJob.Replaces, kReplacesWidth));
  ShowHiddenRest(s);
}

void EditCurrentField(const EditorState& s) {
  Text text;
  if (s.Row == kReplacesRow) {
    text = HatchJob.Replaces;
    EditField(58, Top() + 7, kReplacesWidth, Colour(5), "", Colour(4), text, kReplacesChars,
              kReplacesPositions, kReplacesExits, 0, 0);
    HatchJob.Replaces = text;
    return;
  }
  text = HatchJob.DescLines[s.Row];
  EditField(s.Column + 10, Top() + 8 + s.Row, s.Width, Colour(5), "", Colour(4), text, kLineChars,
            CharSet::Range(0, s.Width), s.Row == LastShownRow(s) ? kLastLineExits : kLineExits, 0,
            0);
  HatchJob.DescLines[s.Row] = text;
}

std::string_view CurrentText(const EditorState& s) {
  return s.Row == kReplacesRow ? HatchJob.Replaces.sv() : HatchJob.DescLines[s.Row].sv();
}

void EmptyCurrentField(const EditorState& s) {
  if (s.Row == kReplacesRow)
    HatchJob.Replaces.clear();
  else
    HatchJob.DescLines[s.Row].clear();
}

// Moves to a field; position 1 there shows its content marked again.
void MoveTo(EditorState& s, int row, bool toStart) {
  s.Row = row;
  if (toStart) s.NextPos = 1;
  if (s.NextPos == 1) FieldCursorMoved = false;
}

void MoveDown(EditorState& s) {
  if (!s.FiveLines) {
    MoveTo(s, s.Row == 1 ? kReplacesRow : 1, true);
  } else if (s.Row == kReplacesRow) {
    MoveTo(s, 1, true);
  } else {
    int next = s.Row + 1 > kDescLineCount ? kReplacesRow : s.Row + 1;
    MoveTo(s, next, next == kReplacesRow);
  }
}

void MoveUp(EditorState& s) {
  if (!s.FiveLines) {
    MoveTo(s, s.Row == 1 ? kReplacesRow : 1, true);
  } else if (s.Row == kReplacesRow) {
    MoveTo(s, kDescLineCount, true);
  } else if (s.Row == 1) {
    MoveTo(s, kReplacesRow, true);
  } else {
    MoveTo(s, s.Row - 1, false);
  }
}

// A character typed at the last position of the last line shown fills it
// when it is free; otherwise the key is refused, so typing neither moves on
// into the Replaces field nor pushes a character off where nobody sees it.
void KeepTypingOnTheLastLine(EditorState& s, const Str<80>& before, int startPos) {
  if (s.Row != LastShownRow(s)) return;
  // Overwrite mode reports the step past the end as the right edge and Down;
  // insert mode has typed at the last position when it started there.
  bool pastEnd = InsertMode ? startPos >= s.Width && kLineChars.Has(KeyChar)
                            : KeyChar == kKeyRight && KeyExt == kKeyDown;
  if (!pastEnd) return;
  KeyExt = 0;
  s.NextPos = s.Width;
  std::size_t last = static_cast<std::size_t>(s.Width - 1);
  char previous = last < before.size() ? before[last] : ' ';
  if (previous == ' ') return;
  Str<80>& line = HatchJob.DescLines[s.Row];
  if (InsertMode) {
    line = before;
    KeyChar = 0;  // nothing was pushed on
  } else {
    line[last] = previous;
  }
  ErrorBeep();
}

// Kind "K" shows only line 1; once it is emptied, an import's hidden rest
// goes with it, so nothing is sent that the user no longer sees.
void DropHiddenLines(const EditorState& s) {
  if (s.FiveLines || !TrimText(HatchJob.DescLines[1], false).empty()) return;
  for (int i = 2; i <= kDescLineCount; ++i) HatchJob.DescLines[i].clear();
}

void SpreadIfFilled(const EditorState& s) {
  if (!ImportText.empty()) SpreadImportText(s.Width);
}

void ImportList(const EditorState& s, bool (*import)()) {
  ImportText.clear();
  if (import()) SpreadIfFilled(s);
}

void ImportFileId(const EditorState& s) {
  ExtractFileId();
  if (!FileIdAvailable) return;
  ImportText.clear();
  if (PictureInfoValid) {
    ImportText = PictureDescriptionLine();
  } else if (!ReadFileId()) {
    WriteAt(11, Top() + 15, Colour(3), PadToWidth(NoFileIdMessage(), 40));
    ErrorBeep();
    return;
  }
  SpreadIfFilled(s);
}

void HandleBackspace(EditorState& s) {
  if (s.Row == kReplacesRow) return;
  if (FieldCursorPos >= 1) {
    FlowUp(s.Row, s.Width);
  } else if (s.Row >= 2) {
    // Before the first column: the line joins the one above, whose last
    // character (as a rule a padding blank) is dropped. Line 5 joins line 4
    // like every other line.
    s.Row -= 1;
    FlowUp(s.Row, s.Width);
    s.NextPos = s.Width;
  } else {
    s.NextPos = 1;
  }
}

void HandleDel(EditorState& s) {
  if (!FieldCursorMoved)
    EmptyCurrentField(s);
  else if (s.Row != kReplacesRow)
    FlowUp(s.Row, s.Width);
}

void HandleEnter(EditorState& s) {
  if (!s.FiveLines || s.Row == kDescLineCount) {
    s.Done = true;
  } else if (s.Row == kReplacesRow) {
    MoveTo(s, 1, true);
  } else {
    MoveTo(s, s.Row + 1, false);
  }
}

void HandleTypedChar(EditorState& s) {
  if (FinishesDescription(KeyChar, KeyExt)) {
    s.Done = true;
    return;
  }
  switch (KeyChar) {
    case 27:
      s.Done = true;
      return;
    case 13:
      HandleEnter(s);
      return;
    case 9:
      MoveTo(s, s.Row == kReplacesRow ? 1 : kReplacesRow, true);
      return;
    case 25:
      if (s.Row == kReplacesRow)
        HatchJob.Replaces.clear();
      else
        DeleteDescLine(s.Row);
      return;
    case 8:
      HandleBackspace(s);
      return;
    default:
      break;
  }
  if (InsertMode && s.Row != kReplacesRow && kLineChars.Has(KeyChar)) {
    FlowDown(s.Row, OverflowChar, s.Width);
    // Typing ends the marking of the entered content, so Del after typing
    // deletes one character instead of the whole line.
    FieldCursorMoved = true;
  }
}

void MoveToEnd(EditorState& s) {
  int width = FieldWidth(s);
  int end = static_cast<int>(TrimRight(CurrentText(s)).size()) + 1;
  s.NextPos = end > width ? width : end;
  FieldCursorMoved = true;
}

void HandleExtendedKey(EditorState& s) {
  const DescCommands commands{
      .FilesBbsEntry = AppendFilesBbsEntry,
      .ImportFilesBbs = [&s] { ImportList(s, ImportFilesBbsShort); },
      .ImportDescriptIon = [&s] { ImportList(s, ImportDescriptIonShort); },
      .ImportFileId = [&s] { ImportFileId(s); },
      .MoveUp = [&s] { MoveUp(s); },
      .MoveDown = [&s] { MoveDown(s); },
  };
  if (RunDescCommand(commands, KeyExt)) return;
  if (KeyExt == kKeyEnd)
    MoveToEnd(s);
  else if (KeyExt == kKeyDel)
    HandleDel(s);
}

}  // namespace

void SpreadImportText(int width) {
  std::size_t w = static_cast<std::size_t>(width);
  for (int i = 1; i <= kDescLineCount; ++i)
    HatchJob.DescLines[i] = Copy(ImportText, static_cast<std::size_t>(i - 1) * w + 1, w);
}

void FlowDown(int row, std::string_view overflow, int width) {
  Text carry = overflow;
  for (int i = row + 1; i <= kDescLineCount && !carry.empty(); ++i) {
    Text line = carry + HatchJob.DescLines[i];
    carry.clear();
    if (static_cast<int>(line.size()) > width) {
      carry = Copy(line, line.size());
      line = Copy(line, 1, line.size() - 1);
    }
    HatchJob.DescLines[i] = line;
  }
}

void FlowUp(int row, int width) {
  std::size_t keep = static_cast<std::size_t>(width - 1);
  for (int i = row + 1; i <= kDescLineCount; ++i) {
    Str<80>& below = HatchJob.DescLines[i];
    HatchJob.DescLines[i - 1] = Copy(HatchJob.DescLines[i - 1], 1, keep) + Copy(below, 1, 1);
    below = Copy(below, 2);
  }
}

void DeleteDescLine(int row) {
  for (int i = row; i < kDescLineCount; ++i) HatchJob.DescLines[i] = HatchJob.DescLines[i + 1];
  HatchJob.DescLines[kDescLineCount].clear();
}

void EditDescription() {
  EditorState s;
  const BoxEntry& box = HatchConfig.Boxes[HatchJob.BoxNo];
  s.FiveLines = box.DescKind.sv() == "M";
  if (HatchJob.IsMaus) {
    s.Width = 60;
    s.Column = 1;
  }
  DrawLayout(s);
  ProbeDescriptionSources();
  InsertMode = true;
  FieldCursorMoved = false;
  FieldStartPos = 1;
  Redraw(s);
  while (!s.Done) {
    DrawSourceMarks(Top() + 14, kSourceMarks);
    SetCursorShape(kCursorUnderline);
    Str<80> before = s.Row == kReplacesRow ? Str<80>() : HatchJob.DescLines[s.Row];
    int startPos = FieldStartPos;
    EditCurrentField(s);
    s.NextPos = FieldCursorPos;
    if (s.Row == kReplacesRow) StartNameAnew(HatchJob.Replaces, s.NextPos);
    KeepTypingOnTheLastLine(s, before, startPos);
    HandleTypedChar(s);
    if (!s.Done) HandleExtendedKey(s);
    DropHiddenLines(s);
    FieldStartPos = StartPosWithin(s.NextPos, FieldWidth(s));
    Redraw(s);
  }
  HatchJob.Replaces = TrimText(HatchJob.Replaces, false);
  HatchJob.Description = AssembleDescription();
}
