// KELDRIN.AUT: the automatic-sending run over its records, on the demo
// installation with the input as the list.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "autosend/autorun.h"
#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

// No definition matches, so the run starts no archiver; pictures are still
// described from their headers.
constexpr std::string_view kCru = "; keine Packer\r\n";

// Where the run may write: TIC files, orders, kdr.lst, the scratch
// directory, and the file times written back into the list.
constexpr std::string_view kWritable[] = {"POINT/OUTBOUND/", "POINT/AUTOEXEC/", "POINT/TMP/",
                                          "POINT/kdr.lst", "KELDRIN.AUT"};

bool Writable(std::string_view path) {
  for (std::string_view w : kWritable)
    if (path.starts_with(w)) return true;
  return false;
}

const std::set<std::string_view> kTicKeywords = {
    "Area", "Origin", "From",   "File", "Desc",   "Enddesc", "LDesc",  "Replaces",
    "CRC",  "Path",   "Seenby", "Pw",   "Gruppe", "Pkrits",  "Created"};

// The keywords a TIC file holds once; a second one would come from a value
// that broke its line.
const std::set<std::string_view> kOnce = {"Area", "Origin", "From", "File", "Pw", "Path", "CRC"};

// Every line of a TIC file names its keyword; only the Maus form carries
// free text, between Desc and Enddesc.
void CheckTicLines(std::string_view tic) {
  std::map<std::string_view, int> count;
  bool freeText = false;
  while (!tic.empty()) {
    std::size_t end = tic.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos);
    std::string_view line = tic.substr(0, end);
    tic.remove_prefix(end + 2);
    if (freeText) {
      freeText = line != "Enddesc";
      continue;
    }
    std::string_view word = line.substr(0, line.find(' '));
    if (word.starts_with("Gruppe")) word = "Gruppe";
    FUZZ_CHECK(kTicKeywords.count(word) == 1);
    ++count[word];
    freeText = line == "Desc";
  }
  for (std::string_view k : kOnce) FUZZ_CHECK(count[k] <= 1);
  FUZZ_CHECK(count["Area"] == 1 && count["File"] == 1);
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view list(reinterpret_cast<const char*>(data), size);
  FreshDrive(true);
  PutFile("KELDRIN.CRU", kCru);
  PutFile("KELDRIN.AUT", list);
  Config = HatchConfigRec{};
  FUZZ_CHECK(LoadPart(Config) == -1);
  auto before = Snapshot(Drive().Root);
  // As the program's entry: a configuration message ends the run.
  RunPart([] {
    AutoSendState state;
    if (std::optional<ConfigEnd> end = RunAutoSend(state, Config)) ShowConfigEnd(*end);
  });
  auto after = Snapshot(Drive().Root);

  for (const auto& [path, bytes] : before)
    if (!Writable(path)) FUZZ_CHECK(after.count(path) && after[path] == bytes);
  FUZZ_CHECK(after["KELDRIN.AUT"].size() == list.size());
  for (const auto& [path, bytes] : after) {
    auto was = before.find(path);
    if (was != before.end() && was->second == bytes) continue;
    FUZZ_CHECK(Writable(path));
    if (path.starts_with("POINT/TMP/") || path == "KELDRIN.AUT" || path.ends_with("/")) continue;
    FUZZ_CHECK(LinesEndInCrLf(bytes));
    if (path.ends_with(".TIC")) CheckTicLines(bytes);
  }
}
