// Crosspoint's files read at start: the box file, XPOINT.CFG, the colour
// file, Crosspoint's log and KELDRIN.LOG, with the clean-up of the outbound
// directory. Input: the five files and the text of the TIC files waiting in
// the outbound directory, separated by a byte 1Eh.
#include <string>

#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "outbound/cleanup.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kOutbound = "POINT/OUTBOUND/";

struct Sent {
  std::string_view Name;
  DosDateTime Stamp;
};
// TIC files of the boxes and copies of hatched files, older and newer than
// the contacts of the demo log.
constexpr Sent kSent[] = {
    {"TK10001.TIC", {2026, 12, 1, 10, 0, 0}}, {"TK20002.TIC", {2026, 12, 1, 10, 0, 0}},
    {"TK1AB12.TIC", {2027, 3, 5, 8, 0, 0}},   {"TKZ0003.TIC", {1990, 1, 1, 0, 0, 0}},
    {"KDRDEMO.ZIP", {2026, 12, 1, 10, 0, 0}}, {"LOGO.GIF", {2027, 3, 5, 8, 0, 0}},
    {"NOTE.TXT", {1985, 6, 1, 12, 0, 0}},
};

bool Mentions(std::string_view log, std::string_view name) {
  return log.find(name) != std::string_view::npos;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

// The file a TIC file hands over: its first "File" line, the keyword in any case.
std::string HandedOver(std::string_view tic) {
  while (!tic.empty()) {
    std::size_t end = tic.find_first_of("\r\n\x1a");
    std::string_view line = tic.substr(0, end);
    if (line.size() > 5 && Upper(line.substr(0, 5)) == "FILE ") {
      std::string_view name = line.substr(5);
      while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
      return Upper(name);
    }
    if (end == std::string_view::npos || tic[end] == '\x1a') break;
    tic.remove_prefix(end + 1);
  }
  return "";
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> part = SplitInput(data, size, 6);
  FreshDrive(true);
  PutFile("POINT/09990099.BFG", part[0]);
  PutFile("POINT/XPOINT.CFG", part[1]);
  PutFile("POINT/XPOINT.COL", part[2]);
  PutFile("POINT/XPOINT.LOG", part[3]);
  PutFile("POINT/KELDRIN.LOG", part[4]);
  for (const Sent& s : kSent) {
    std::string rel = std::string(kOutbound) + std::string(s.Name);
    PutFile(rel, std::string_view(s.Name).ends_with(".TIC") ? part[5] : "sent");
    FUZZ_CHECK(SetFileStamp("C:\\POINT\\OUTBOUND\\" + std::string(s.Name), PackDosTime(s.Stamp)) ==
               kErrNone);
  }
  auto before = Snapshot(Drive().Root);

  HatchConfig = HatchConfigRec{};
  HatchJob = HatchJobRec{};
  int end = RunPart([] {
    LoadConfiguration();
    CleanUpSentFiles();
  });
  auto after = Snapshot(Drive().Root);

  // The clean-up only deletes, and only in the outbound directory; the
  // load writes nothing but the lock file of the run.
  for (const auto& [path, bytes] : after) {
    if (path == "KELDRIN.LCK") continue;
    auto was = before.find(path);
    FUZZ_CHECK(was != before.end() && was->second == bytes);
  }
  for (const auto& [path, bytes] : before) {
    if (after.count(path)) continue;
    FUZZ_CHECK(path.starts_with(kOutbound));
    std::string_view name = std::string_view(path).substr(kOutbound.size());
    bool tic = name.starts_with("TK") && name.ends_with(".TIC");
    // A TIC file only of a configured box; a copy only when the hatch log names it.
    if (tic) FUZZ_CHECK(name[2] >= '1' && name[2] <= '4');  // the demo's four boxes
    if (!tic) FUZZ_CHECK(Mentions(part[4], name));
  }
  // A TIC file still waiting keeps the file it hands over.
  for (const auto& [path, bytes] : after) {
    if (!path.starts_with(kOutbound) || !path.ends_with(".TIC")) continue;
    std::string name = HandedOver(bytes);
    for (const Sent& s : kSent)
      if (Upper(s.Name) == name)
        FUZZ_CHECK(after.count(std::string(kOutbound) + std::string(s.Name)));
  }
  if (end != -1) return;

  const HatchConfigRec& c = HatchConfig;
  FUZZ_CHECK(c.BoxCount >= 1);
  for (int n = 1; n <= c.BoxCount; ++n) {
    FUZZ_CHECK(c.Boxes[n].PointNumber.size() <= 5);
    FUZZ_CHECK(c.Boxes[n].PointNumber.sv().find('\n') == std::string_view::npos);
    FUZZ_CHECK(c.Boxes[n].TicPassword.sv().find('\n') == std::string_view::npos);
  }
  FUZZ_CHECK(c.LogDir.sv().find('\n') == std::string_view::npos);
  FUZZ_CHECK(c.ScratchDir.sv().find('\n') == std::string_view::npos);
}
