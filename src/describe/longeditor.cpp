#include "describe/longeditor.h"

#include <optional>

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "describe/editkeys.h"
#include "describe/editorframe.h"
#include "describe/picture.h"
#include "describe/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kReplacesRow = -1;
constexpr int kShortDescRow = 0;
constexpr int kWindowRows = 6;
constexpr int kReplacesWidth = 12;
constexpr int kShortDescWidth = 45;
constexpr int kDefaultWidth = 45;

// Nine characters per palette, F2 first.
constexpr std::uint8_t kPaletteTable[81] = {
    0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFE, 0xF9,  // Ctrl-F2
    0xB3, 0xBF, 0xC0, 0xC0, 0xC4, 0xD9, 0xDA, 0xC4, 0xC5,  // Ctrl-F3
    0xB9, 0xBA, 0xBB, 0xBC, 0xC8, 0xC9, 0xCD, 0xCB, 0xCC,  // Ctrl-F4
    0xCA, 0xCE, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,  // Ctrl-F5
    0xB5, 0xB6, 0xB7, 0xB8, 0xBD, 0xBE, 0xC6, 0xC7, 0xD0,  // Ctrl-F6
    0xD8, 0xB4, 0xC1, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD,  // Ctrl-F7
    0xE0, 0xFB, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8,  // Ctrl-F8
    0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1,  // Ctrl-F9
    0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,  // Ctrl-F10
};

const CharSet kReplacesChars = CharSet::Range(28, 254);
const CharSet kShortDescChars = CharSet::Range(28, 128);
const CharSet kLongChars = CharSet::Range(28, 254);
constexpr CharSet kFieldExits = kDescCommandKeys.With(
    {kCharTab, kCharCtrlEnter, kCharEnter, kCharCtrlN, kCharCtrlY, kCharEscape});
constexpr CharSet kReplacesExits = kFieldExits.With({kPathSeparators[0], kPathSeparators[1]});
constexpr CharSet kLongExits =
    kFieldExits.With({kExitContinuesDown, kCharBackspace, kKeyPgUp, kKeyPgDn, kKeyHome, kKeyEnd,
                      kKeyCtrlPgDn, kKeyCtrlPgUp});

// Overwrite mode reports only exit keys; the first character after typing ran
// past the end of a line has to come back too, to take the word on with it.
const CharSet kLongExitsWhileWrapping = [] {
  CharSet exits = kLongExits;
  exits.AddRange(33, 252);
  return exits;
}();

// One run of the editor, on the hatch it edits.
struct LongState {
  HatchJobRec& Job;
  const HatchConfigRec& Config;
  DescribeState& Describe;
  DescSources Sources;
  int Width = kDefaultWidth;  // LongDescWidth
  int Row = 1;                // LongRow
  int WinRow = 1;             // WindowRow
  int Remembered = 1;         // RememberedLine
  int WindowTop = 1;          // first line shown, kept while outside the lines
  int NextPos = 1;
  bool WrapPending = false;  // typing ran past the end of the line above
  // The run ends: KELDRIN.CRU went missing.
  std::optional<ConfigEnd> End;
  FieldState Field;
  Key Pressed;  // the key that ended the field, as the editor rewrites it

  int Top() const { return Config.TopRow; }
  std::uint8_t Colour(int slot) const { return Config.Colours[slot]; }
  Str<80>& Line(int i) const { return Job.LongDescLines[i]; }
};

bool OnLongLine(const LongState& s) {
  return s.Row >= 1;
}
int TextLength(std::string_view text) {
  return static_cast<int>(TrimRight(text).size());
}

void DrawLayout(const LongState& s) {
  WriteAt(11, s.Top() + 6, s.Colour(1), LongPromptText);
  WriteAt(46, s.Top() + 4, s.Colour(3), ReplacesLabelText);
  WriteAt(54, s.Top() + 4, s.Colour(4), Blanks(14));
  WriteAt(11, s.Top() + 7, s.Colour(3), ShortDescLabelText);
  WriteAt(21, s.Top() + 7, s.Colour(4), Blanks(47));
  WriteAt(11, s.Top() + 9, s.Colour(3), LongDescLabelText);
  for (int r = s.Top() + 9; r <= s.Top() + 14; ++r)
    WriteAt(21, r, s.Colour(4), Blanks(s.Width + 2));
}

// The line between the short and the long description that names the
// sources an import can read.
constexpr SourceMark kSourceMarks[] = {
    {SourceMark::Always, 21, 1, "                                                   "},
    {SourceMark::FileId, 24, 3, "- FILE_ID.DIZ -"},
    {SourceMark::FilesBbs, 46, 3, "- FILES.BBS -"},
    {SourceMark::DescriptIon, 48, 3, "- DESCRIPT.ION -"},
    {SourceMark::BothLists, 46, 3, "- F.BBS + DESC.ION -"},
};

void DrawPaletteLine(const LongState& s) {
  for (int k = 2; k <= 10; ++k) {
    Text cell = " ";
    cell += static_cast<char>(k == 10 ? '0' : '0' + k);
    cell += '=';
    cell += static_cast<char>(PaletteChar(s.Describe.Palette, k));
    cell += ' ';
    WriteAt(5 * k + 12, s.Top() + 15, s.Colour(3), cell);
  }
}

void DrawScrollMarks(const LongState& s) {
  int column = s.Width + 23;
  bool above = s.WindowTop > 1;
  bool below = s.WindowTop + kWindowRows - 1 < kLongDescLineCount;
  WriteAt(column, s.Top() + 9, s.Colour(above ? 5 : 3), above ? "\x18" : " ");
  WriteAt(column, s.Top() + 14, s.Colour(below ? 5 : 3), below ? "\x19" : " ");
}

void RedrawLongWindow(LongState& s) {
  if (OnLongLine(s)) {
    s.WindowTop = s.Row - s.WinRow + 1;
    for (int k = 1; k <= kWindowRows; ++k) {
      int i = s.WindowTop + k - 1;
      Text shown = i <= kLongDescLineCount ? PadToWidth(s.Line(i), s.Width) : Blanks(s.Width);
      WriteAt(22, s.Top() + 8 + k, s.Colour(4), shown);
    }
  }
  WriteAt(55, s.Top() + 4, s.Colour(4), PadToWidth(s.Job.Replaces, kReplacesWidth));
  WriteAt(22, s.Top() + 7, s.Colour(4), PadToWidth(s.Job.DescLines[1], kShortDescWidth));
}

int FieldWidth(const LongState& s) {
  if (s.Row == kReplacesRow) return kReplacesWidth;
  if (s.Row == kShortDescRow) return kShortDescWidth;
  return s.Width;
}

Str<80>& FieldText(const LongState& s) {
  if (s.Row == kReplacesRow) return s.Job.Replaces;
  if (s.Row == kShortDescRow) return s.Job.DescLines[1];
  return s.Line(s.Row);
}

void EditCurrentField(LongState& s) {
  Text text = FieldText(s);
  if (s.Row == kReplacesRow)
    s.Pressed = EditField(55, s.Top() + 4, kReplacesWidth, s.Colour(5), "", s.Colour(4), text,
                          kReplacesChars, CharSet::Range(1, kReplacesWidth), kReplacesExits, 0, 0,
                          s.Field, s.Config.Look);
  else if (s.Row == kShortDescRow)
    s.Pressed = EditField(22, s.Top() + 7, kShortDescWidth, s.Colour(5), "", s.Colour(4), text,
                          kShortDescChars, CharSet::Range(1, kShortDescWidth), kFieldExits, 0, 0,
                          s.Field, s.Config.Look);
  else
    s.Pressed = EditField(22, s.Top() + 8 + s.WinRow, s.Width, s.Colour(5), "", s.Colour(4), text,
                          kLongChars, CharSet::Range(1, s.Width),
                          s.WrapPending ? kLongExitsWhileWrapping : kLongExits, 0, 0, s.Field,
                          s.Config.Look);
  FieldText(s) = text;
}

void ShowShortDesc(const LongState& s) {
  WriteAt(22, s.Top() + 7, s.Colour(4), s.Job.DescLines[1]);
}

// Insert mode pushed the last character of a full line off; the line keeps
// it and the typed character is refused.
void RefuseIntoFullLine(LongState& s) {
  Str<80>& line = s.Line(s.Row);
  bool wrapped = s.Pressed.Ext == kKeyDown && s.Field.CursorPos == 1;
  std::size_t typed =
      wrapped ? static_cast<std::size_t>(s.Width) : static_cast<std::size_t>(s.Field.CursorPos - 1);
  line = Copy(line, 1, typed - 1) + Copy(line, typed + 1) + s.Field.OverflowChar;
  s.NextPos = static_cast<int>(typed);
  s.Pressed.Ext = 0;
  ErrorBeep();
}

// Typing ran past the end of a long line: the field editor moves on to the
// next line. When the text goes on there, the word begun at the end of the
// line above follows it, as a word processor wraps, so long as the line has
// room. Lines are sent one by one: a word cut in two would reach the TIC file
// cut, where typing it whole at the end of a line fills the line.
bool TypedPastTheEnd(const LongState& s) {
  if (!OnLongLine(s) || s.Row >= kLongDescLineCount || s.Pressed.Ext != kKeyDown) return false;
  const Str<80>& line = s.Line(s.Row);
  if (line.size() < static_cast<std::size_t>(s.Width) || line[s.Width - 1] == ' ') return false;
  return InsertActive() ? s.Field.CursorPos == 1 && s.Pressed.Char >= 32 &&
                              (s.Field.OverflowChar.empty() || s.Field.OverflowChar.sv() == " ")
                        : s.Pressed.Char == kKeyRight;
}

void WrapTheLastWord(LongState& s) {
  const bool pending = s.WrapPending;
  s.WrapPending = TypedPastTheEnd(s);
  if (!pending || !OnLongLine(s) || s.Row < 2 || s.Field.CursorPos != 2 || s.Pressed.Char <= ' ' ||
      s.Pressed.Ext != 0)
    return;
  if (InsertActive() && !s.Field.OverflowChar.empty() && s.Field.OverflowChar.sv() != " ")
    return;  // refused
  const std::string_view above = s.Line(s.Row - 1).sv();
  const std::size_t blank = above.find_last_of(' ');
  if (blank == std::string_view::npos || above.find_first_not_of(' ') >= blank) return;
  const Text word = above.substr(blank + 1);
  const Text here = TrimRight(s.Line(s.Row));
  if (word.size() + here.size() > static_cast<std::size_t>(s.Width)) return;
  s.Line(s.Row) = word + here;
  s.Line(s.Row - 1) = PadToWidth(above.substr(0, blank), s.Width);
  s.NextPos = static_cast<int>(word.size()) + 2;
}

void HandleBackspace(LongState& s) {
  if (s.Row < 2 || s.Field.CursorPos != 1) return;
  Text previous = TrimRight(s.Line(s.Row - 1));
  Text current = TrimRight(s.Line(s.Row));
  if (static_cast<int>(previous.size() + current.size()) > s.Width) return;
  s.NextPos = static_cast<int>(previous.size()) + 1;
  s.Line(s.Row - 1) = previous + current;
  DeleteLineAt(s.Job, s.Row);
  s.Pressed.Ext = kKeyUp;
}

void HandleEnter(LongState& s) {
  s.NextPos = 1;
  s.Pressed.Ext = kKeyDown;
  if (!OnLongLine(s)) return;
  Text text = s.Line(s.Row);
  std::size_t pos = static_cast<std::size_t>(s.Field.CursorPos < 1 ? 1 : s.Field.CursorPos);
  int shortfall = s.Width - static_cast<int>(text.size());
  if (s.Row < kLongDescLineCount) {
    OpenLineAt(s.Job, s.Row);
    s.Line(s.Row + 1) = Copy(text, pos);
  }
  s.Line(s.Row) = Copy(text, 1, pos - 1) + Blanks(shortfall > 0 ? shortfall : 0);
}

void HandleTab(LongState& s) {
  s.NextPos = 1;
  RedrawLongWindow(s);
  if (OnLongLine(s)) {
    s.Remembered = s.Row;
    s.Row = kReplacesRow;
  } else {
    s.Pressed.Ext = kKeyDown;
  }
}

void HandleCtrlY(LongState& s) {
  if (OnLongLine(s) && s.Row < kLongDescLineCount)
    DeleteLineAt(s.Job, s.Row);
  else
    FieldText(s).clear();
}

void HandleCtrlN(LongState& s) {
  if (!OnLongLine(s)) return;
  if (s.Row < kLongDescLineCount) OpenLineAt(s.Job, s.Row);
  s.Line(s.Row).clear();
}

// Returns true when the editor ends.
bool HandleTypedChar(LongState& s) {
  if (FinishesDescription(s.Pressed.Char, s.Pressed.Ext)) return true;
  switch (s.Pressed.Char) {
    case 27:
      return true;
    case 8:
      HandleBackspace(s);
      break;
    case 13:
      HandleEnter(s);
      break;
    case 9:
      HandleTab(s);
      break;
    case 25:
      HandleCtrlY(s);
      break;
    case 14:
      HandleCtrlN(s);
      break;
    default:
      if (s.Pressed.Char >= 32 && s.Pressed.Char <= 254) {
        s.Field.CursorMoved = true;
        if (InsertActive() && OnLongLine(s) && s.Field.OverflowChar.sv() != " " &&
            !s.Field.OverflowChar.empty())
          RefuseIntoFullLine(s);
      }
      break;
  }
  return false;
}

void HandleDel(LongState& s) {
  Str<80>& text = FieldText(s);
  if (!OnLongLine(s)) {
    if (!s.Field.CursorMoved) text.clear();
    return;
  }
  bool blank = TrimText(text, true).empty();
  int pos = s.Field.CursorPos;
  bool restBlank =
      TrimText(Copy(text, static_cast<std::size_t>(pos), static_cast<std::size_t>(s.Width - pos)),
               false)
          .empty();
  if (restBlank && s.Field.CursorMoved && s.Row < kLongDescLineCount &&
      TextLength(text) + TextLength(s.Line(s.Row + 1)) < s.Width) {
    text = TrimRight(text) + TrimRight(s.Line(s.Row + 1));
    DeleteLineAt(s.Job, s.Row + 1);
  } else if (blank) {
    StuffKeys("\x19");
  }
  if (!s.Field.CursorMoved && !blank) text.clear();
}

void ImportFileId(LongState& s) {
  ArchiverState& archiver = s.Sources.Archiver;
  ExtractFileId(archiver, s.Job, s.Config);
  if (!archiver.FileIdAvailable) return;
  if (archiver.Picture.PictureInfoValid) {
    Text picture = PictureDescriptionLine(archiver.Picture);
    int next = 1;
    for (const Text& piece : WrapAtBlanks(picture, s.Width)) s.Line(next++) = piece;
    // The whole line fits the short description, where the long lines may
    // have had to split it.
    if (TrimText(s.Job.DescLines[1], false).empty()) {
      s.Job.DescLines[1] = picture;
      ShowShortDesc(s);
    }
    return;
  }
  if (!ReadFileIdLongLines(archiver, s.Job, s.Config, s.Width)) {
    ReportNoFileId(archiver, s.Config);
    DrawPaletteLine(s);
    return;
  }
  s.Row = 1;
  s.WinRow = 1;
  s.Job.DescLines[1] = ShortDescOfLongLine(s.Line(1), s.Width);
  ShowShortDesc(s);
}

void MoveUp(LongState& s) {
  if (s.Row == 1) {
    s.Remembered = 1;
    RedrawLongWindow(s);
    s.Row = kShortDescRow;
  } else if (s.Row == kShortDescRow) {
    s.NextPos = 1;
    s.Row = kReplacesRow;
  } else if (s.Row > 1) {
    --s.Row;
    if (s.WinRow > 1) --s.WinRow;
  }
  if (s.NextPos == 1) s.Field.CursorMoved = false;
}

void MoveDown(LongState& s) {
  if (s.Row == kReplacesRow) {
    s.NextPos = 1;
    s.Row = kShortDescRow;
  } else if (s.Row == kShortDescRow) {
    s.Row = s.Remembered;
  } else {
    if (s.Row < kLongDescLineCount) ++s.Row;
    if (s.WinRow < kWindowRows) ++s.WinRow;
  }
  if (s.NextPos == 1) s.Field.CursorMoved = false;
}

// F2..F10 type the character of the palette, Ctrl-F2..Ctrl-F10 choose the
// palette; false for any other key.
bool HandlePaletteKey(int& palette, std::uint8_t key) {
  if (key >= KeyF(2) && key <= KeyF(10)) {
    StuffKeys(std::string_view(
        reinterpret_cast<const char*>(&kPaletteTable[9 * (palette - 2) + (key - KeyF(2))]), 1));
    return true;
  }
  if (key >= KeyCtrlF(2) && key <= KeyCtrlF(10)) {
    palette = key - KeyCtrlF(1) + 1;
    return true;
  }
  return false;
}

// PgUp and PgDn move by a window, Ctrl-PgUp and Ctrl-PgDn to the first and
// the last line; false for any other key.
bool HandlePageKey(LongState& s, std::uint8_t key) {
  switch (key) {
    case kKeyPgUp:
      s.Row -= kWindowRows;
      if (s.Row - s.WinRow < 1) s.Row = s.WinRow = 1;
      return true;
    case kKeyPgDn:
      s.Row += kWindowRows;
      if (s.Row > kLongDescLineCount) {
        s.Row = kLongDescLineCount;
        s.WinRow = kWindowRows;
      }
      if (s.WinRow > s.Row) s.WinRow = s.Row;
      return true;
    case kKeyCtrlPgUp:
      s.Row = s.WinRow = s.NextPos = 1;
      return true;
    case kKeyCtrlPgDn:
      s.Row = kLongDescLineCount;
      s.WinRow = kWindowRows;
      s.NextPos = TextLength(Copy(s.Line(kLongDescLineCount), 1, 44)) + 1;
      s.Field.CursorMoved = s.NextPos > 1;
      return true;
    default:
      return false;
  }
}

void ImportFilesBbs(LongState& s) {
  if (!s.Sources.Lists.FilesBbsPresent) return;
  ImportFilesBbsLong(s.Sources.Lists, s.Job, s.Config, OnLongLine(s) ? s.Row : 1);
  s.Row = 1;
  s.WinRow = 1;
  s.NextPos = 1;
}

void HandleExtendedKey(LongState& s) {
  std::uint8_t key = s.Pressed.Ext;
  if (HandlePaletteKey(s.Describe.Palette, key) || HandlePageKey(s, key)) return;
  const DescCommands commands{
      .ImportFilesBbs = [&s] { ImportFilesBbs(s); },
      .ImportDescriptIon = [&s] { ImportDescriptIonLong(s.Sources.Lists, s.Job, s.Config); },
      .ImportFileId = [&s] { ImportFileId(s); },
      .MoveUp = [&s] { MoveUp(s); },
      .MoveDown = [&s] { MoveDown(s); },
  };
  DescCommandResult command = RunDescCommand(commands, key, s.Sources, s.Job, s.Config);
  s.End = command.End;
  if (command.Ran) return;
  switch (key) {
    case kKeyDel:
      HandleDel(s);
      break;
    case kKeyHome:
      s.NextPos = 1;
      break;
    case kKeyEnd:
      // A cursor put behind the text has moved: Del then deletes one
      // character, as in the short editor, instead of the whole line.
      s.NextPos = TextLength(FieldText(s)) + 1;
      s.Field.CursorMoved = true;
      break;
    default:
      break;
  }
}

}  // namespace

// Both arguments must lie in 2..10, as nothing checks them: 2 and 2 give index 0, 10 and 10 give
// 80, the last entry.
std::uint8_t PaletteChar(int palette, int fkey) {
  return kPaletteTable[9 * (palette - 2) + (fkey - 2)];
}

void OpenLineAt(HatchJobRec& job, int n) {
  for (int i = kLongDescLineCount; i > n; --i) job.LongDescLines[i] = job.LongDescLines[i - 1];
}

void DeleteLineAt(HatchJobRec& job, int n) {
  for (int i = n; i < kLongDescLineCount; ++i) job.LongDescLines[i] = job.LongDescLines[i + 1];
  job.LongDescLines[kLongDescLineCount].clear();
}

// "L60" gives 60. A kind shorter than three characters or without digits in the second and third
// place gives the default; the first character is not checked.
int LongWidthOfKind(std::string_view kind) {
  if (kind.size() < 3 || kind[1] < '0' || kind[1] > '9' || kind[2] < '0' || kind[2] > '9')
    return kDefaultWidth;
  return (kind[1] - '0') * 10 + (kind[2] - '0');
}

DescEditEnd EditLongDescription(HatchJobRec& job, const HatchConfigRec& config,
                                DescribeState& describe) {
  LongState s{.Job = job, .Config = config, .Describe = describe};
  s.Width = LongWidthOfKind(config.Boxes[job.BoxNo].DescKind);
  job.LongDescWidth = s.Width;
  DrawLayout(s);
  if (std::optional<ConfigEnd> end = ProbeDescriptionSources(s.Sources, job, config))
    return {.End = end};
  SetCursorShape(kCursorUnderline);
  RedrawLongWindow(s);
  bool done = false;
  while (!done) {
    DrawSourceMarks(s.Sources, config, s.Top() + 8, kSourceMarks);
    DrawPaletteLine(s);
    DrawScrollMarks(s);
    EditCurrentField(s);
    s.NextPos = s.Field.CursorPos;
    if (s.Row == kReplacesRow) StartNameAnew(job.Replaces, s.NextPos, s.Pressed, s.Field);
    WrapTheLastWord(s);
    done = HandleTypedChar(s);
    if (!done) HandleExtendedKey(s);
    if (s.End) return {.End = s.End, .Ended = s.Pressed};
    if (OnLongLine(s) && s.WinRow > s.Row) s.WinRow = s.Row;
    s.Field.StartPos = StartPosWithin(s.NextPos, FieldWidth(s));
    RedrawLongWindow(s);
  }
  // The palette serves the editing only; the hatch writes its result there.
  WriteAt(22, s.Top() + 15, s.Colour(1), Blanks(45));
  if (TrimText(job.DescLines[1], false).empty()) {
    job.DescLines[1] = s.Line(1);
    ShowShortDesc(s);
  }
  // The padding of the fields is no part of what the TIC file and the log
  // carry.
  job.Replaces = TrimText(job.Replaces, false);
  job.Description = TrimRight(job.DescLines[1]);
  return {.Ended = s.Pressed};
}
