// A TIC file another program left in OUTBOUND, read back, judged and its
// hatch withdrawn. Input: the TIC file, an order that may attach it, kdr.lst
// and the file name asked about, separated by a byte 1Eh.
#include <string>

#include "fuzz_support.h"
#include "install/config.h"
#include "output/waitingtic.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

constexpr std::string_view kTic = "TK1234.TIC";

bool Upper(std::string_view s) {
  for (char c : s)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

bool Trimmed(std::string_view s) {
  return s.empty() || (s.front() != ' ' && s.front() != '\t' && s.back() != ' ' &&
                       s.back() != '\t' && s.back() != '\r');
}

// A line ends at CR LF or LF, as everywhere else (a lone CR stays in it).
void CheckValue(std::string_view value) {
  FUZZ_CHECK(value.find('\n') == std::string_view::npos && Upper(value) && Trimmed(value));
}

// Lines of kdr.lst ending in CR LF or LF; the list names the TIC no more.
void CheckList(std::string_view list) {
  std::size_t index = 0;
  while (!list.empty()) {
    std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string upper(line);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (index % 2 == 1) FUZZ_CHECK(upper != "C:\\POINT\\OUTBOUND\\TK1234.TIC");
    ++index;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  auto parts = SplitInput(data, size, 4);
  const std::string_view text = parts[0], order = parts[1], list = parts[2], file = parts[3];

  const WaitingTic tic = ParseWaitingTic(kTic, text);
  CheckValue(tic.File);
  CheckValue(tic.Area);
  CheckValue(tic.Origin);
  const std::vector<WaitingTic> one = {tic};
  FUZZ_CHECK(ConflictingTic(one, tic.File, tic.Crc, "") == nullptr);
  FUZZ_CHECK((ConflictingTic(one, tic.File, tic.Crc + 1, "") != nullptr) ==
             (tic.HasCrc && !tic.File.empty()));
  FUZZ_CHECK(ConflictingTic(one, tic.File, tic.Crc + 1, kTic) == nullptr);
  FUZZ_CHECK(ConflictingTic(one, file, tic.Crc + 1, "") == nullptr || CrcDecides(one, file, ""));

  FreshDrive(true);
  Config = HatchConfigRec{};
  FUZZ_CHECK(LoadPart(Config) == -1);
  PutFile("POINT/OUTBOUND/" + std::string(kTic), text);
  PutFile("POINT/AUTOEXEC/mb9.msg", order);
  if (!list.empty()) {
    PutFile("POINT/AUTOEXEC/ma1234.ZER", "");
    PutFile("POINT/kdr.lst", list);
  } else {
    PutFile("POINT/AUTOEXEC/ma1234.MSG", order);
  }
  std::vector<WaitingTic> read;
  FUZZ_CHECK(RunPart([&] { read = ReadWaitingTics(Config); }) == -1);
  FUZZ_CHECK(read.size() == 1 && read[0].File == tic.File && read[0].Crc == tic.Crc);
  RunPart([&] { (void)HatchedPathOf(Config, kTic); });

  auto before = Snapshot(Drive().Root);
  if (RunPart([] { WithdrawHatch(Config, kTic); }) != -1) return;
  auto after = Snapshot(Drive().Root);
  FUZZ_CHECK(!FileOnDrive("POINT/OUTBOUND/" + std::string(kTic)));
  FUZZ_CHECK(!FileOnDrive("POINT/AUTOEXEC/ma1234.ZER") &&
             !FileOnDrive("POINT/AUTOEXEC/ma1234.MSG"));
  for (const auto& [path, bytes] : after) {
    auto was = before.find(path);
    FUZZ_CHECK(was != before.end());
    if (was->second != bytes) FUZZ_CHECK(path == "POINT/kdr.lst");
  }
  if (FileOnDrive("POINT/kdr.lst")) CheckList(GetFile("POINT/kdr.lst"));
}
