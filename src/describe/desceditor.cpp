#include "describe/desceditor.h"

#include <optional>
#include <string>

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

constexpr int kReplacesRow = 6;
constexpr int kReplacesWidth = 12;

// The layout of one run of the editor, on the hatch it edits.
struct EditorState {
  HatchJobRec& Job;
  const HatchConfigRec& Config;
  DescSources& Sources;
  int Width = 50;   // LineWidth
  int Column = 10;  // LineColumn
  bool FiveLines = false;
  int Row = 1;  // CurrentRow
  int NextPos = 1;
  bool Done = false;
  // The run ends: KELDRIN.CRU went missing.
  std::optional<ConfigEnd> End;
  FieldState Field;
  Key Pressed;  // the key that ended the field, as the editor rewrites it

  int Top() const { return Config.TopRow; }
  std::uint8_t Colour(int slot) const { return Config.Colours[slot]; }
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
  for (int row = s.Top() + 5; row <= s.Top() + 8; ++row) WriteAt(11, row, s.Colour(1), Blanks(60));
  const Str<12>& name = s.Job.FileName;
  WriteAt(11, s.Top() + 8, s.Colour(1),
          DescribePromptText(name) + Blanks(14 - static_cast<int>(name.size())));
  WriteAt(11, s.Top() + 9, s.Colour(1), LineLabelText(1));
  WriteAt(s.Column + 9, s.Top() + 9, s.Colour(4), Blanks(s.Width + 2));
  if (s.FiveLines) {
    for (int i = 2; i <= kDescLineCount; ++i) {
      if (!s.Job.IsMaus) {
        WriteAt(11, s.Top() + 8 + i, s.Colour(1), LineLabelText(i));
      }
      WriteAt(s.Column + 9, s.Top() + 8 + i, s.Colour(4), Blanks(s.Width + 2));
    }
  }
  WriteAt(49, s.Top() + 7, s.Colour(1), ReplacesLabelText);
  WriteAt(57, s.Top() + 7, s.Colour(4), Blanks(14));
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

// Kind "K" shows one line but sends what an import put into the hidden ones
// as well: the row below says how much more goes out.
void ShowHiddenRest(const EditorState& s) {
  if (s.FiveLines) return;
  const std::size_t all = AssembleDescription(s.Job).size();
  const std::size_t shown = CollapsedText(s.Job.DescLines[1]).size();
  const int row = s.Top() + 10, column = s.Column + 10;
  if (all <= shown) {
    WriteAt(column, row, s.Colour(1), Blanks(s.Width));
    return;
  }
  Text note = HiddenRestText(all - shown);
  WriteAt(column, row, s.Colour(3), PadToWidth(note, s.Width));
}

void Redraw(const EditorState& s) {
  for (int i = 1; i <= LastShownRow(s); ++i) {
    Str<80>& line = s.Job.DescLines[i];
    if (static_cast<int>(line.size()) < s.Width) line += ' ';
    WriteAt(s.Column + 10, s.Top() + 8 + i, s.Colour(4), PadToWidth(line, s.Width));
  }
  WriteAt(58, s.Top() + 7, s.Colour(4), PadToWidth(s.Job.Replaces, kReplacesWidth));
  ShowHiddenRest(s);
}

void EditCurrentField(EditorState& s) {
  Text text;
  if (s.Row == kReplacesRow) {
    text = s.Job.Replaces;
    s.Pressed =
        EditField(58, s.Top() + 7, kReplacesWidth, s.Colour(5), "", s.Colour(4), text,
                  kReplacesChars, kReplacesPositions, kReplacesExits, 0, 0, s.Field, s.Config.Look);
    s.Job.Replaces = text;
    return;
  }
  text = s.Job.DescLines[s.Row];
  s.Pressed = EditField(s.Column + 10, s.Top() + 8 + s.Row, s.Width, s.Colour(5), "", s.Colour(4),
                        text, kLineChars, CharSet::Range(0, s.Width),
                        s.Row == LastShownRow(s) ? kLastLineExits : kLineExits, 0, 0, s.Field,
                        s.Config.Look);
  s.Job.DescLines[s.Row] = text;
}

std::string_view CurrentText(const EditorState& s) {
  return s.Row == kReplacesRow ? s.Job.Replaces.sv() : s.Job.DescLines[s.Row].sv();
}

void EmptyCurrentField(const EditorState& s) {
  if (s.Row == kReplacesRow)
    s.Job.Replaces.clear();
  else
    s.Job.DescLines[s.Row].clear();
}

// Moves to a field; position 1 there shows its content marked again.
void MoveTo(EditorState& s, int row, bool toStart) {
  s.Row = row;
  if (toStart) s.NextPos = 1;
  if (s.NextPos == 1) s.Field.CursorMoved = false;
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
  bool pastEnd = InsertActive() ? startPos >= s.Width && kLineChars.Has(s.Pressed.Char)
                                : s.Pressed.Char == kKeyRight && s.Pressed.Ext == kKeyDown;
  if (!pastEnd) return;
  s.Pressed.Ext = 0;
  s.NextPos = s.Width;
  std::size_t last = static_cast<std::size_t>(s.Width - 1);
  char previous = last < before.size() ? before[last] : ' ';
  if (previous == ' ') return;
  Str<80>& line = s.Job.DescLines[s.Row];
  if (InsertActive()) {
    line = before;
    s.Pressed.Char = 0;  // nothing was pushed on
  } else {
    line[last] = previous;
  }
  ErrorBeep();
}

// Kind "K" shows only line 1; once it is emptied, an import's hidden rest
// goes with it, so nothing is sent that the user no longer sees.
void DropHiddenLines(const EditorState& s) {
  if (s.FiveLines || !TrimText(s.Job.DescLines[1], false).empty()) return;
  for (int i = 2; i <= kDescLineCount; ++i) s.Job.DescLines[i].clear();
}

void SpreadIfFilled(const EditorState& s, const std::optional<Text>& text) {
  if (text && !text->empty()) SpreadImportText(s.Job, *text, s.Width);
}

void ImportList(const EditorState& s,
                std::optional<Text> (*import)(DescListState&, const HatchJobRec&,
                                              const HatchConfigRec&)) {
  SpreadIfFilled(s, import(s.Sources.Lists, s.Job, s.Config));
}

void ImportFileId(const EditorState& s) {
  ArchiverState& archiver = s.Sources.Archiver;
  ExtractFileId(archiver, s.Job, s.Config);
  if (!archiver.FileIdAvailable) return;
  std::optional<Text> text = archiver.Picture.PictureInfoValid
                                 ? PictureDescriptionLine(archiver.Picture)
                                 : ReadFileId(archiver, s.Config);
  if (!text) {
    WriteAt(11, s.Top() + 15, s.Colour(3), PadToWidth(NoFileIdMessage(archiver), 40));
    ErrorBeep();
    return;
  }
  SpreadIfFilled(s, text);
}

void HandleBackspace(EditorState& s) {
  if (s.Row == kReplacesRow) return;
  if (s.Field.CursorPos >= 1) {
    FlowUp(s.Job, s.Row, s.Width);
  } else if (s.Row >= 2) {
    // Before the first column: the line joins the one above, whose last
    // character (as a rule a padding blank) is dropped. Line 5 joins line 4
    // like every other line.
    s.Row -= 1;
    FlowUp(s.Job, s.Row, s.Width);
    s.NextPos = s.Width;
  } else {
    s.NextPos = 1;
  }
}

void HandleDel(EditorState& s) {
  if (!s.Field.CursorMoved)
    EmptyCurrentField(s);
  else if (s.Row != kReplacesRow)
    FlowUp(s.Job, s.Row, s.Width);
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
  if (FinishesDescription(s.Pressed.Char, s.Pressed.Ext)) {
    s.Done = true;
    return;
  }
  switch (s.Pressed.Char) {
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
        s.Job.Replaces.clear();
      else
        DeleteDescLine(s.Job, s.Row);
      return;
    case 8:
      HandleBackspace(s);
      return;
    default:
      break;
  }
  if (InsertActive() && s.Row != kReplacesRow && kLineChars.Has(s.Pressed.Char)) {
    FlowDown(s.Job, s.Row, s.Field.OverflowChar, s.Width);
    // Typing ends the marking of the entered content, so Del after typing
    // deletes one character instead of the whole line.
    s.Field.CursorMoved = true;
  }
}

void MoveToEnd(EditorState& s) {
  int width = FieldWidth(s);
  int end = static_cast<int>(TrimRight(CurrentText(s)).size()) + 1;
  s.NextPos = end > width ? width : end;
  s.Field.CursorMoved = true;
}

void HandleExtendedKey(EditorState& s) {
  const DescCommands commands{
      .FilesBbsEntry = [&s] { AppendFilesBbsEntry(s.Sources.Lists, s.Job); },
      .ImportFilesBbs = [&s] { ImportList(s, ImportFilesBbsShort); },
      .ImportDescriptIon = [&s] { ImportList(s, ImportDescriptIonShort); },
      .ImportFileId = [&s] { ImportFileId(s); },
      .MoveUp = [&s] { MoveUp(s); },
      .MoveDown = [&s] { MoveDown(s); },
  };
  DescCommandResult command = RunDescCommand(commands, s.Pressed.Ext, s.Sources, s.Job, s.Config);
  s.End = command.End;
  if (command.Ran) return;
  if (s.Pressed.Ext == kKeyEnd)
    MoveToEnd(s);
  else if (s.Pressed.Ext == kKeyDel)
    HandleDel(s);
}

}  // namespace

void SpreadImportText(HatchJobRec& job, std::string_view text, int width) {
  std::size_t w = static_cast<std::size_t>(width);
  for (int i = 1; i <= kDescLineCount; ++i)
    job.DescLines[i] = Copy(text, static_cast<std::size_t>(i - 1) * w + 1, w);
}

void FlowDown(HatchJobRec& job, int row, std::string_view overflow, int width) {
  Text carry = overflow;
  for (int i = row + 1; i <= kDescLineCount && !carry.empty(); ++i) {
    Text line = carry + job.DescLines[i];
    carry.clear();
    if (static_cast<int>(line.size()) > width) {
      carry = Copy(line, line.size());
      line = Copy(line, 1, line.size() - 1);
    }
    job.DescLines[i] = line;
  }
}

void FlowUp(HatchJobRec& job, int row, int width) {
  std::size_t keep = static_cast<std::size_t>(width - 1);
  for (int i = row + 1; i <= kDescLineCount; ++i) {
    Str<80>& below = job.DescLines[i];
    job.DescLines[i - 1] = Copy(job.DescLines[i - 1], 1, keep) + Copy(below, 1, 1);
    below = Copy(below, 2);
  }
}

void DeleteDescLine(HatchJobRec& job, int row) {
  for (int i = row; i < kDescLineCount; ++i) job.DescLines[i] = job.DescLines[i + 1];
  job.DescLines[kDescLineCount].clear();
}

DescEditEnd EditDescription(HatchJobRec& job, const HatchConfigRec& config) {
  DescSources sources;
  EditorState s{.Job = job, .Config = config, .Sources = sources};
  const BoxEntry& box = config.Boxes[job.BoxNo];
  s.FiveLines = box.DescKind.sv() == "M";
  if (job.IsMaus) {
    s.Width = 60;
    s.Column = 1;
  }
  DrawLayout(s);
  if (std::optional<ConfigEnd> end = ProbeDescriptionSources(sources, job, config))
    return {.End = end};
  SetInsertActive(true);
  Redraw(s);
  while (!s.Done) {
    DrawSourceMarks(sources, config, s.Top() + 14, kSourceMarks);
    SetCursorShape(kCursorUnderline);
    Str<80> before = s.Row == kReplacesRow ? Str<80>() : job.DescLines[s.Row];
    int startPos = s.Field.StartPos;
    EditCurrentField(s);
    s.NextPos = s.Field.CursorPos;
    if (s.Row == kReplacesRow) StartNameAnew(job.Replaces, s.NextPos, s.Pressed, s.Field);
    KeepTypingOnTheLastLine(s, before, startPos);
    HandleTypedChar(s);
    if (!s.Done) HandleExtendedKey(s);
    if (s.End) return {.End = s.End, .Ended = s.Pressed};
    DropHiddenLines(s);
    s.Field.StartPos = StartPosWithin(s.NextPos, FieldWidth(s));
    Redraw(s);
  }
  job.Replaces = TrimText(job.Replaces, false);
  job.Description = AssembleDescription(job);
  return {.Ended = s.Pressed};
}
