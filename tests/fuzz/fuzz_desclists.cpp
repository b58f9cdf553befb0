// FILES.BBS and DESCRIPT.ION in the current directory: the imports of both
// editors and the FILES.BBS entry written for a file. Input: FILES.BBS,
// DESCRIPT.ION, the file's name and the editor's state (width, current
// line, description), separated by a byte 1Eh.
#include <algorithm>
#include <optional>
#include <string>

#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "fuzz_names.h"
#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

// The hatch of the current input: fresh for each one.
HatchJobRec Job;

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

// What follows the file's whole name on the first line of a list whose first
// word (in quotes or up to a blank) is that name in any case: FOO.ZIP is not
// FOO.ZIPX. False when no line names it so.
bool FirstEntry(std::string_view list, std::string_view name, std::string& rest) {
  for (std::string_view line : DosLines(list)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) continue;
    std::string_view s = line.substr(start), word;
    if (s[0] == '"') {
      std::size_t close = s.find('"', 1);
      if (close == std::string_view::npos) continue;
      word = s.substr(1, close - 1);
      s.remove_prefix(close + 1);
    } else {
      word = s.substr(0, std::min(s.find_first_of(" \t"), s.size()));
      s.remove_prefix(word.size());
    }
    if (Upper(word) != name) continue;
    rest = s;
    return true;
  }
  return false;
}

// The description the short editor takes from an entry, before its umlauts
// are spelled as typing spells them: tabs as blanks, no other control
// characters, at most 250 characters, blanks single, none at either end.
std::string ShortImport(std::string_view rest) {
  std::string text;
  for (char c : rest) {
    if (c == '\t') c = ' ';
    if (static_cast<std::uint8_t>(c) >= 32) text += c;
  }
  text.resize(std::min<std::size_t>(text.size(), 250));
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void ClearLines() {
  for (auto& l : Job.DescLines) l.clear();
  for (auto& l : Job.LongDescLines) l.clear();
}

bool Printable(std::string_view s) {
  for (char c : s)
    if (static_cast<std::uint8_t>(c) < 32) return false;
  return true;
}

// One line of text for the editor: no control characters, single blanks; at
// most 250 characters of the entry, each umlaut of them spelt as two letters.
void CheckImportText(const Text& text) {
  FUZZ_CHECK(text.size() <= 2 * 250 && Printable(text.sv()));
  FUZZ_CHECK(text.sv().find("  ") == std::string_view::npos);
}

void CheckLongLines(std::size_t width) {
  for (int i = 1; i <= kLongDescLineCount; ++i) {
    FUZZ_CHECK(Job.LongDescLines[i].size() <= width);
    FUZZ_CHECK(Printable(Job.LongDescLines[i].sv()));
  }
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> part = SplitInput(data, size, 4);
  std::string_view filesBbs = part[0], descriptIon = part[1], state = part[3];
  int width = 20 + (state.size() > 0 ? static_cast<std::uint8_t>(state[0]) % 26 : 25);
  int current = 1 + (state.size() > 1 ? static_cast<std::uint8_t>(state[1]) % 24 : 0);
  std::string typed;
  for (char c : state.substr(state.size() > 2 ? 2 : state.size()))
    if (static_cast<std::uint8_t>(c) >= 32 && c != 127 && typed.size() < 80) typed += c;

  FreshDrive(false);
  PutFile("FILES.BBS", filesBbs);
  PutFile("DESCRIPT.ION", descriptIon);
  Config = HatchConfigRec{};
  Job = HatchJobRec{};
  Job.FileName = FuzzDosName(part[2]);
  Job.LongDescWidth = width;
  std::string name(Job.FileName.sv());

  DescListState lists = DetectDescriptionLists();
  FUZZ_CHECK(lists.FilesBbsPresent && lists.DescriptIonPresent);
  // An entry is found exactly where a line names the file whole (in any
  // case); the short editor takes the first such line's text.
  std::string bbsRest, ionRest;
  bool inBbs = FirstEntry(filesBbs, name, bbsRest);
  bool inIon = FirstEntry(descriptIon, name, ionRest);
  std::optional<Text> text;
  FUZZ_CHECK(RunPart([&] { text = ImportFilesBbsShort(lists, Job, Config); }) == -1);
  FUZZ_CHECK(text.has_value() == inBbs);
  if (text) {
    FUZZ_CHECK(*text == ShortDescText(ShortImport(bbsRest)));
    CheckImportText(*text);
  }

  text.reset();
  FUZZ_CHECK(RunPart([&] { text = ImportDescriptIonShort(lists, Job, Config); }) == -1);
  bool found = text.has_value();
  FUZZ_CHECK(found == inIon);
  if (found) CheckImportText(*text);
  FUZZ_CHECK(lists.DescriptIonPresent == found);

  ClearLines();
  lists.FilesBbsPresent = true;
  FUZZ_CHECK(RunPart([&] { found = ImportFilesBbsLong(lists, Job, Config, current); }) == -1);
  FUZZ_CHECK(found == inBbs);
  CheckLongLines(static_cast<std::size_t>(width));
  if (found)
    FUZZ_CHECK(Job.DescLines[1].sv() == ShortDescOfLongLine(Job.LongDescLines[1], width).sv());
  if (!found) FUZZ_CHECK(!lists.FilesBbsPresent);

  ClearLines();
  lists.DescriptIonPresent = true;
  FUZZ_CHECK(RunPart([&] { found = ImportDescriptIonLong(lists, Job, Config); }) == -1);
  FUZZ_CHECK(found == inIon);
  CheckLongLines(static_cast<std::size_t>(width));
  FUZZ_CHECK(Job.DescLines[1].size() <= static_cast<std::size_t>(width));

  // The entry is added behind what the list held; no text of it is lost
  // (bytes behind a Ctrl-Z that ends the text may go, as DOS appends).
  Job.DescLines[1] = typed;
  std::string old = GetFile("FILES.BBS");
  FUZZ_CHECK(RunPart([&] { AppendFilesBbsEntry(lists, Job); }) == -1);
  std::string now = GetFile("FILES.BBS");
  std::string line(FilesBbsLine(Job.FileName.sv(), Job.DescLines[1].sv()).sv());
  std::size_t textEnd = std::min(old.find('\x1a'), old.size());
  FUZZ_CHECK(now.size() >= textEnd + line.size() + 2);
  FUZZ_CHECK(now.compare(0, textEnd, old, 0, textEnd) == 0);
  FUZZ_CHECK(now.ends_with(line + "\r\n"));
  FUZZ_CHECK(lists.FilesBbsPresent);
}
