// FILE_ID.DIZ from an archive: the import of the short editor, the long
// lines, and the Maus description of the automatic sending. Input: the
// file, then after a byte 1Eh one byte choosing the long lines' width.
#include <optional>
#include <string>

#include "autosend/autorun.h"
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

// The hatch of the current input: fresh for each one.
HatchJobRec Job;

constexpr std::string_view kDiz = "POINT/TMP/FILE_ID.DIZ";
constexpr int kMausWidth = 75;

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

void CheckMausLines() {
  std::string flowed, source;
  for (int k = 1; k <= kDescLineCount; ++k) {
    FUZZ_CHECK(Job.DescLines[k].size() <= 80);
    FUZZ_CHECK(Job.DescLines[k].sv().find('\n') == std::string_view::npos);
    flowed += " " + std::string(Job.DescLines[k].sv());
  }
  for (int i = 1; i <= kLongDescLineCount; ++i)
    source += " " + std::string(Job.LongDescLines[i].sv());
  // The words keep their order; none is dropped between two others.
  std::vector<std::string> out = Words(flowed), in = Words(source);
  FUZZ_CHECK(out.size() <= in.size());
  for (std::size_t i = 0; i < out.size(); ++i) FUZZ_CHECK(in[i].starts_with(out[i]));
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> part = SplitInput(data, size, 2);
  std::string_view diz = part[0];
  int width = 20 + (part[1].empty() ? 25 : static_cast<std::uint8_t>(part[1][0]) % 56);

  FreshDrive(false);
  Config = HatchConfigRec{};
  Config.ScratchDir = "C:\\POINT\\TMP\\";
  Job = HatchJobRec{};
  ArchiverState archiver;

  // Short editor: one line of printable ASCII, single blanks.
  PutFile(kDiz, diz);
  std::optional<Text> text;
  FUZZ_CHECK(RunPart([&] { text = ReadFileId(archiver, Config); }) == -1);
  FUZZ_CHECK(text && !FileOnDrive(kDiz));
  for (char c : text->sv()) FUZZ_CHECK(c >= 32 && c <= 126);
  FUZZ_CHECK(text->sv().find("  ") == std::string_view::npos);
  FUZZ_CHECK(text->empty() || text->sv().front() != ' ');

  // Long editor: every line read is empty or exactly the width.
  PutFile(kDiz, diz);
  for (auto& l : Job.LongDescLines) l.clear();
  bool read = false;
  FUZZ_CHECK(RunPart([&] { read = ReadFileIdLongLines(archiver, Job, Config, width); }) == -1);
  FUZZ_CHECK(read && !FileOnDrive(kDiz));
  for (int i = 1; i <= kLongDescLineCount; ++i) {
    std::size_t n = Job.LongDescLines[i].size();
    FUZZ_CHECK(n == 0 || n == static_cast<std::size_t>(width));
    FUZZ_CHECK(Job.LongDescLines[i].sv().find('\n') == std::string_view::npos);
  }

  // The automatic sending for a Maus box: its lines, flowed into five.
  PutFile(kDiz, diz);
  Job = HatchJobRec{};
  FUZZ_CHECK(RunPart([&] { read = ReadFileIdLongLines(archiver, Job, Config, kMausWidth); }) == -1);
  FlowMausDescription(Job);
  CheckMausLines();
}
