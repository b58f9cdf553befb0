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

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

void ClearLines() {
  for (auto& l : HatchJob.DescLines) l.clear();
  for (auto& l : HatchJob.LongDescLines) l.clear();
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
    FUZZ_CHECK(HatchJob.LongDescLines[i].size() <= width);
    FUZZ_CHECK(Printable(HatchJob.LongDescLines[i].sv()));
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
  HatchConfig = HatchConfigRec{};
  HatchJob = HatchJobRec{};
  HatchJob.FileName = FuzzDosName(part[2]);
  HatchJob.LongDescWidth = width;
  std::string name(HatchJob.FileName.sv());

  DetectDescriptionLists();
  FUZZ_CHECK(FilesBbsPresent && DescriptIonPresent);
  std::optional<Text> text;
  FUZZ_CHECK(RunPart([&] { text = ImportFilesBbsShort(HatchJob, HatchConfig); }) == -1);
  // An entry is only found where the list names the file (in any case).
  if (text) {
    FUZZ_CHECK(Upper(filesBbs).find(name) != std::string::npos);
    CheckImportText(*text);
  }

  text.reset();
  FUZZ_CHECK(RunPart([&] { text = ImportDescriptIonShort(HatchJob, HatchConfig); }) == -1);
  bool found = text.has_value();
  if (found) {
    FUZZ_CHECK(Upper(descriptIon).find(name) != std::string::npos);
    CheckImportText(*text);
  }
  FUZZ_CHECK(DescriptIonPresent == found);

  ClearLines();
  FilesBbsPresent = true;
  FUZZ_CHECK(RunPart([&] { found = ImportFilesBbsLong(HatchJob, HatchConfig, current); }) == -1);
  CheckLongLines(static_cast<std::size_t>(width));
  if (found)
    FUZZ_CHECK(HatchJob.DescLines[1].sv() ==
               ShortDescOfLongLine(HatchJob.LongDescLines[1], width).sv());
  if (!found) FUZZ_CHECK(!FilesBbsPresent);

  ClearLines();
  DescriptIonPresent = true;
  FUZZ_CHECK(RunPart([&] { found = ImportDescriptIonLong(HatchJob, HatchConfig); }) == -1);
  CheckLongLines(static_cast<std::size_t>(width));
  FUZZ_CHECK(HatchJob.DescLines[1].size() <= static_cast<std::size_t>(width));

  // The entry is added behind what the list held; no text of it is lost
  // (bytes behind a Ctrl-Z that ends the text may go, as DOS appends).
  HatchJob.DescLines[1] = typed;
  std::string old = GetFile("FILES.BBS");
  FUZZ_CHECK(RunPart([] { AppendFilesBbsEntry(HatchJob); }) == -1);
  std::string now = GetFile("FILES.BBS");
  std::string line(FilesBbsLine(HatchJob.FileName.sv(), HatchJob.DescLines[1].sv()).sv());
  std::size_t textEnd = std::min(old.find('\x1a'), old.size());
  FUZZ_CHECK(now.size() >= textEnd + line.size() + 2);
  FUZZ_CHECK(now.compare(0, textEnd, old, 0, textEnd) == 0);
  FUZZ_CHECK(now.ends_with(line + "\r\n"));
  FUZZ_CHECK(FilesBbsPresent);
}
