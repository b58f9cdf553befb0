/*
 * Finds the entry for a job's file in the two description lists of the current directory and turns
 * it into text for the editors. EntryOfLine decides whether a line belongs to the file and hands
 * over what follows the name; the short imports return that as one cleaned string, while the long
 * ones wrap it over LongDescLines and derive DescLines[1] from the first of them. DescListState
 * ties the calls together: an import does nothing while its flag is false, a failed lookup clears
 * the flag, and appending an entry sets the FILES.BBS one again.
 */
#include "describe/desclists.h"

#include <algorithm>

#include "describe/desceditor.h"
#include "describe/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr std::string_view kFilesBbs = "FILES.BBS";
constexpr std::string_view kDescriptIon = "DESCRIPT.ION";
constexpr std::size_t kEntryLength = 250;
constexpr int kNameColumnWidth = 30;

void ReportNotFound(const HatchConfigRec& config, int column, int row) {
  WriteAt(column, row, config.Colours[3], NotInListsText);
  ErrorBeep();
}

void ShowShortDesc(const HatchJobRec& job, const HatchConfigRec& config) {
  WriteAt(22, config.TopRow + 7, config.Colours[4], job.DescLines[1]);
}

// The first line that describes the file.
bool FindEntryLine(const HatchJobRec& job, std::string_view list, Text& rest) {
  DosFile f;
  Must(FileOpen(f, list, FileMode::Read));
  bool found = false;
  while (!found && !FileEof(f)) {
    Text line;
    ReadLn(f, line);
    found = EntryOfLine(line, job.FileName, rest);
  }
  FileClose(f);
  return found;
}

// The next line that is not blank, without its leading blanks: the lines as
// a reader that skips white space before each line sees them.
bool NextContentLine(DosFile& f, Text& line) {
  while (!FileEof(f)) {
    Text raw;
    ReadLn(f, raw);
    std::size_t start = 0;
    while (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
    if (start < raw.size()) {
      line = raw.sv().substr(start);
      return true;
    }
  }
  return false;
}

}  // namespace

DescListState DetectDescriptionLists() {
  return {.FilesBbsPresent = FileExists(kFilesBbs), .DescriptIonPresent = FileExists(kDescriptIon)};
}

std::optional<Text> ImportFilesBbsShort(DescListState& lists, const HatchJobRec& job,
                                        const HatchConfigRec& config) {
  if (!lists.FilesBbsPresent) return std::nullopt;
  Text rest;
  if (!FindEntryLine(job, kFilesBbs, rest)) {
    ReportNotFound(config, 20, config.TopRow + 14);
    lists.FilesBbsPresent = false;
    return std::nullopt;
  }
  // Control characters go before the cut, so they do not use up the 250; umlauts are expanded
  // after it, so the result can be longer than that.
  return ShortDescText(TrimText(Copy(ImportLine(rest), 1, kEntryLength), true));
}

std::optional<Text> ImportDescriptIonShort(DescListState& lists, const HatchJobRec& job,
                                           const HatchConfigRec& config) {
  if (!lists.DescriptIonPresent) return std::nullopt;
  // Cleared up front and set again only after a match, so the early return leaves the list marked
  // as having nothing for this file.
  lists.DescriptIonPresent = false;
  Text rest;
  if (!FindEntryLine(job, kDescriptIon, rest)) {
    ReportNotFound(config, 20, config.TopRow + 14);
    // The pause keeps the message readable, since the editor draws its source marks over this row
    // on its next pass.
    Delay(1500);
    return std::nullopt;
  }
  lists.DescriptIonPresent = true;
  Text text;
  for (const Text& piece : DescriptIonPieces(rest)) text = text + " " + piece;
  return ShortDescText(TrimText(Copy(text, 1, kEntryLength), true));
}

Text ShortDescText(std::string_view text) {
  return TransliterateUmlauts(text);
}

Text ShortDescOfLongLine(std::string_view line, int width) {
  // Letters are replaced before the cut: at width 6, six letters with one umlaut among them become
  // seven and lose the last, so the result still fits the field.
  return Copy(ShortDescText(line), 1, static_cast<std::size_t>(width));
}

Text ImportLine(std::string_view text) {
  Text r;
  for (char c : text) {
    if (c == '\t') c = ' ';
    // The cast keeps bytes from 128 up, which a signed char would hold as negative numbers and the
    // test would drop.
    if (static_cast<unsigned char>(c) >= 32) r += c;
  }
  return r;
}

bool EntryOfLine(std::string_view line, std::string_view fileName, Text& rest) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || fileName.empty()) return false;
  std::string_view s = line.substr(start);
  std::string_view name;
  // A quoted name may contain blanks: "My Tool.zip" v2 gives the name My Tool.zip and the rest "
  // v2", blank included. Without a closing quote the line matches nothing.
  if (s[0] == '"') {
    std::size_t close = s.find('"', 1);
    if (close == std::string_view::npos) return false;
    name = s.substr(1, close - 1);
    s.remove_prefix(close + 1);
  } else {
    std::size_t end = std::min(s.find_first_of(" \t"), s.size());
    name = s.substr(0, end);
    s.remove_prefix(end);
  }
  if (UpperCase(name) != UpperCase(fileName)) return false;
  rest = s;
  return true;
}

std::vector<Text> DescriptIonPieces(std::string_view rest) {
  static constexpr std::string_view kMultiLineMark = "\x04\xC2";
  std::vector<Text> pieces;
  if (!rest.ends_with(kMultiLineMark)) {
    pieces.push_back(TrimText(ImportLine(rest), false));
    return pieces;
  }
  // Lines of a multi-line entry are joined by a backslash and "n".
  rest.remove_suffix(kMultiLineMark.size());
  while (true) {
    // For "a\n\nb" the pieces are "a", "" and "b"; the empty one is kept and takes up a line of
    // its own in the long import. Once kLongDescLineCount pieces exist, any remaining text is
    // dropped.
    std::size_t cut = rest.find("\\n");
    pieces.push_back(TrimText(ImportLine(rest.substr(0, cut)), false));
    if (cut == std::string_view::npos ||
        pieces.size() == static_cast<std::size_t>(kLongDescLineCount))
      break;
    rest.remove_prefix(cut + 2);
  }
  return pieces;
}

Text FilesBbsEntryText(std::string_view rest) {
  Text text = TrimText(Copy(ImportLine(rest), 1, kEntryLength), false);
  // A download counter such as [03] may stand between name and text.
  std::size_t close = Pos("]", text);
  // Positions count from 1: in "[03] Tool" the bracket closes at 4, so the text resumes at 5.
  // Without a closing bracket nothing is removed.
  if (text.at(1) == '[' && close != 0) text = TrimText(Copy(text, close + 1), false);
  return text;
}

int WrapIntoLongLines(HatchJobRec& job, std::string_view text, int line, int width) {
  Text rest = text;
  std::size_t w = static_cast<std::size_t>(width);
  while (rest.size() > w && line <= kLongDescLineCount) {
    // One character more than the width is searched, so a blank right behind a full line counts:
    // at width 10, "abcdefghij kl" is cut at 11 into "abcdefghij" and "kl". A result of 0 means no
    // blank, and 1 only a leading one, which would give an empty line.
    std::size_t cut = LastPos(' ', Copy(rest, 1, w + 1));
    if (cut <= 1) {
      // No blank to cut at: the word goes on in the next line.
      job.LongDescLines[line] = Copy(rest, 1, w);
      rest = TrimText(Copy(rest, w + 1), true);
    } else {
      job.LongDescLines[line] = TrimText(Copy(rest, 1, cut), true);
      rest = TrimText(Copy(rest, cut), true);
    }
    ++line;
  }
  if (line <= kLongDescLineCount) job.LongDescLines[line++] = rest;
  return line;
}

std::vector<Text> WrapAtBlanks(std::string_view text, int width) {
  std::vector<Text> pieces;
  std::size_t w = static_cast<std::size_t>(width < 1 ? 1 : width);
  Text rest = TrimRight(text);
  while (rest.size() > w) {
    std::string_view s = rest.sv();
    std::size_t first = s.find_first_not_of(' ');
    // The last blank that still lets the piece fit, behind the indentation.
    std::size_t cut = s.substr(0, w + 1).find_last_of(' ');
    Text next;
    // A blank within the indentation is no place to cut, as it would give an empty piece: at width
    // 5, "  abcdefg" becomes "  abc" and "defg".
    if (cut != std::string_view::npos && cut > first) {
      pieces.push_back(TrimRight(s.substr(0, cut)));
      next = s.substr(cut);
    } else {
      pieces.push_back(Text(s.substr(0, w)));
      next = s.substr(w);
    }
    std::string_view n = next.sv();
    rest = n.substr(std::min(n.find_first_not_of(' '), n.size()));
  }
  pieces.push_back(rest);
  return pieces;
}

bool ImportFilesBbsLong(DescListState& lists, HatchJobRec& job, const HatchConfigRec& config,
                        int currentLine) {
  if (!lists.FilesBbsPresent) return false;
  int width = job.LongDescWidth;
  int line = currentLine < 1 ? 1 : currentLine;
  bool found = false;
  DosFile f;
  Must(FileOpen(f, kFilesBbs, FileMode::Read));
  Text text;
  // Unlike the short import, this reads on after a match, so a further entry for the same file
  // found later is placed behind the first, at the line where that one stopped.
  while (NextContentLine(f, text)) {
    Text rest;
    if (!EntryOfLine(text, job.FileName, rest)) continue;
    found = true;
    line = WrapIntoLongLines(job, FilesBbsEntryText(rest), line, width);
    // Continuation lines; the first other line ends the entry unexamined.
    while (NextContentLine(f, text) && text.at(1) == '+') {
      // Position 1 holds the plus sign, so the copy starts at 2; a continuation longer than width
      // is cut, not wrapped.
      if (line <= kLongDescLineCount)
        job.LongDescLines[line] = Copy(TrimText(ImportLine(text), false), 2, width);
      ++line;
    }
  }
  FileClose(f);
  if (!found) {
    ReportNotFound(config, 21, config.TopRow + 8);
    lists.FilesBbsPresent = false;
    Delay(1500);
    return false;
  }
  job.DescLines[1] = ShortDescOfLongLine(job.LongDescLines[1], job.LongDescWidth);
  ShowShortDesc(job, config);
  return true;
}

bool ImportDescriptIonLong(DescListState& lists, HatchJobRec& job, const HatchConfigRec& config) {
  if (!lists.DescriptIonPresent) return false;
  lists.DescriptIonPresent = false;
  Text rest;
  if (!FindEntryLine(job, kDescriptIon, rest)) {
    ReportNotFound(config, 21, config.TopRow + 8);
    Delay(1500);
    return false;
  }
  lists.DescriptIonPresent = true;
  // Wrapped like every import, so no word is cut away.
  int line = 1;
  for (const Text& piece : DescriptIonPieces(rest))
    line = WrapIntoLongLines(job, Copy(piece, 1, kEntryLength), line, job.LongDescWidth);
  job.DescLines[1] = ShortDescOfLongLine(job.LongDescLines[1], job.LongDescWidth);
  ShowShortDesc(job, config);
  return true;
}

Text FilesBbsLine(std::string_view fileName, std::string_view description) {
  return PadToWidth(fileName, kNameColumnWidth) + description;
}

void AppendFilesBbsEntry(DescListState& lists, const HatchJobRec& job) {
  // An existing list is extended, never replaced.
  DosFile f;
  bool exists = FileExists(kFilesBbs);
  Must(FileOpen(f, kFilesBbs, exists ? FileMode::Append : FileMode::Create));
  // A last line without its line end would take the new entry into it.
  std::uint32_t size = exists ? FileSize(f) : 0;
  if (size > 0) {
    char last = 0;
    // Reading the last byte leaves the position at the end of the file again, where the next write
    // belongs.
    FileSeek(f, size - 1);
    BlockRead(f, &last, 1);
    if (last != '\n') WriteText(f, "\r\n");
  }
  WriteLine(f, FilesBbsLine(job.FileName, job.DescLines[1]));
  FileClose(f);
  // A list exists now, even if a failed import had cleared the flag, so the next import looks into
  // it.
  lists.FilesBbsPresent = true;
}
