#include "describe/desclists.h"

#include "app/config.h"
#include "app/hatchjob.h"
#include "describe/desceditor.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

bool FilesBbsPresent = false;
bool DescriptIonPresent = false;

namespace {

constexpr std::string_view kFilesBbs = "FILES.BBS";
constexpr std::string_view kDescriptIon = "DESCRIPT.ION";
constexpr std::string_view kNotFound = "- Nicht in FILES.BBS/DESCRIPT.ION gefunden !! -";
constexpr std::size_t kEntryLength = 250;
constexpr int kNameColumnWidth = 30;

void ReportNotFound(int column, int row) {
  WriteAt(column, row, HatchConfig.Colours[3], kNotFound);
  ErrorBeep();
}

void ShowShortDesc() {
  WriteAt(22, HatchConfig.TopRow + 7, HatchConfig.Colours[4], HatchJob.DescLines[1]);
}

// The first line that holds the name, searched as it stands or upper-cased.
bool FindEntryLine(std::string_view list, bool upperCased, Text& line) {
  DosFile f;
  Must(FileOpen(f, list, FileMode::Read));
  bool found = false;
  while (!found && !FileEof(f)) {
    ReadLn(f, line);
    found = Contains(upperCased ? UpperCase(line) : line, HatchJob.FileName);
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

void DetectDescriptionLists() {
  FilesBbsPresent = FileExists(kFilesBbs);
  DescriptIonPresent = FileExists(kDescriptIon);
}

bool ImportFilesBbsShort() {
  if (!FilesBbsPresent) return false;
  Text line;
  if (!FindEntryLine(kFilesBbs, false, line)) {
    ReportNotFound(20, HatchConfig.TopRow + 14);
    FilesBbsPresent = false;
    return false;
  }
  ImportText = TrimText(Copy(line, HatchJob.FileName.size() + 2, kEntryLength), true);
  return true;
}

bool ImportDescriptIonShort() {
  if (!DescriptIonPresent) return false;
  DescriptIonPresent = false;
  Text line;
  if (!FindEntryLine(kDescriptIon, true, line)) {
    ReportNotFound(20, HatchConfig.TopRow + 14);
    Delay(1500);
    return false;
  }
  DescriptIonPresent = true;
  ImportText = TrimText(Copy(line, HatchJob.FileName.size() + 2, kEntryLength), true);
  return true;
}

Text FilesBbsEntryText(std::string_view line, std::string_view fileName) {
  std::size_t name = Pos(fileName, line);
  Text rest = TrimText(Copy(line, name + fileName.size(), kEntryLength), false);
  // A download counter such as [03] may stand between name and text.
  std::size_t close = Pos("]", rest);
  if (rest.at(1) == '[' && close != 0) rest = TrimText(Copy(rest, close + 1), false);
  return rest;
}

int WrapIntoLongLines(std::string_view text, int line, int width) {
  Text rest = text;
  std::size_t w = static_cast<std::size_t>(width);
  while (rest.size() > w && line <= kLongDescLineCount) {
    std::size_t cut = LastPos(' ', Copy(rest, 1, w + 1));
    if (cut <= 1) {
      // No blank to cut at: the word goes on in the next line.
      HatchJob.LongDescLines[line] = Copy(rest, 1, w);
      rest = TrimText(Copy(rest, w + 1), true);
    } else {
      HatchJob.LongDescLines[line] = TrimText(Copy(rest, 1, cut), true);
      rest = TrimText(Copy(rest, cut), true);
    }
    ++line;
  }
  if (line <= kLongDescLineCount) HatchJob.LongDescLines[line++] = rest;
  return line;
}

bool ImportFilesBbsLong(int currentLine) {
  if (!FilesBbsPresent) return false;
  int width = HatchJob.LongDescWidth;
  int line = currentLine < 1 ? 1 : currentLine;
  bool found = false;
  DosFile f;
  Must(FileOpen(f, kFilesBbs, FileMode::Read));
  Text text;
  while (NextContentLine(f, text)) {
    if (!Contains(text, HatchJob.FileName)) continue;
    found = true;
    line = WrapIntoLongLines(FilesBbsEntryText(text, HatchJob.FileName), line, width);
    // Continuation lines; the first other line ends the entry unexamined.
    while (NextContentLine(f, text) && text.at(1) == '+') {
      if (line <= kLongDescLineCount)
        HatchJob.LongDescLines[line] = Copy(TrimText(text, false), 2, width);
      ++line;
    }
  }
  FileClose(f);
  if (!found) {
    ReportNotFound(21, HatchConfig.TopRow + 8);
    FilesBbsPresent = false;
    Delay(1500);
    return false;
  }
  HatchJob.DescLines[1] = HatchJob.LongDescLines[1];
  ShowShortDesc();
  return true;
}

bool ImportDescriptIonLong() {
  if (!DescriptIonPresent) return false;
  DescriptIonPresent = false;
  Text line;
  if (!FindEntryLine(kDescriptIon, true, line)) {
    ReportNotFound(21, HatchConfig.TopRow + 8);
    Delay(1500);
    return false;
  }
  DescriptIonPresent = true;
  Text text = Copy(line, HatchJob.FileName.size() + 2, kEntryLength);
  HatchJob.DescLines[1] = Copy(text, 1, static_cast<std::size_t>(HatchJob.LongDescWidth));
  HatchJob.LongDescLines[1] = HatchJob.DescLines[1];
  ShowShortDesc();
  return true;
}

Text FilesBbsLine(std::string_view fileName, std::string_view description) {
  return PadToWidth(fileName, kNameColumnWidth) + description;
}

void AppendFilesBbsEntry() {
  // An existing list is extended, never replaced.
  DosFile f;
  Must(FileOpen(f, kFilesBbs, FileExists(kFilesBbs) ? FileMode::Append : FileMode::Create));
  WriteLine(f, FilesBbsLine(HatchJob.FileName, HatchJob.DescLines[1]));
  FileClose(f);
  FilesBbsPresent = true;
}
