// Crosspoint's files read at start: the box file, XPOINT.CFG, the colour
// file, Crosspoint's log and KELDRIN.LOG, with the clean-up of the outbound
// directory. Input: the five files and the text of the TIC files waiting in
// the outbound directory, separated by a byte 1Eh.
#include <filesystem>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "outbound/cleanup.h"
#include "outbound/cleanup_logs.h"
#include "outbound/hatchlogline.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

constexpr std::string_view kOutbound = "POINT/OUTBOUND/";
// The clean-up reads a hatch log line into this much room; a line that fills
// it is unreadable.
constexpr std::size_t kLogLineRoom = 64 * 1024;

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

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

// DOS names ignore case, as the clean-up compares them.
bool Mentions(std::string_view log, std::string_view name) {
  return Upper(log).find(Upper(name)) != std::string::npos;
}

long DateOf(const DosDateTime& t) {
  return t.Year * 10000L + t.Month * 100L + t.Day;
}

const Sent* SentNamed(std::string_view name) {
  for (const Sent& s : kSent)
    if (s.Name == name) return &s;
  return nullptr;
}

// The file a TIC file hands over: its first "File" line, the keyword in any case.
std::string HandedOver(std::string_view tic) {
  for (std::string_view line : DosLines(tic)) {
    if (line.size() <= 5 || Upper(line.substr(0, 5)) != "FILE ") continue;
    std::string_view name = line.substr(5);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    return Upper(name);
  }
  return "";
}

// The drive holds the demo installation from the first input on. The
// properties below show that an input changed nothing but deleted files of
// the outbound directory, which the next input writes anew with the rest of
// what it is made of: a fresh copy of the whole installation per input
// would cost most of the run.
std::map<std::string, std::string> PrepareDrive() {
  static std::map<std::string, std::string> demo;
  if (demo.empty()) {
    FreshDrive(true);
    demo = Snapshot(Drive().Root);
    return demo;
  }
  std::filesystem::remove(std::filesystem::path(Drive().Root) / "KELDRIN.LCK");
  RestartOnDrive();
  return demo;
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> part = SplitInput(data, size, 6);
  std::map<std::string, std::string> before = PrepareDrive();
  auto put = [&](const std::string& rel, std::string_view bytes) {
    PutFile(rel, bytes);
    before[rel] = bytes;
  };
  put("POINT/09990099.BFG", part[0]);
  put("POINT/XPOINT.CFG", part[1]);
  put("POINT/XPOINT.COL", part[2]);
  put("POINT/XPOINT.LOG", part[3]);
  put("POINT/KELDRIN.LOG", part[4]);
  for (const Sent& s : kSent) {
    put(std::string(kOutbound) + std::string(s.Name),
        std::string_view(s.Name).ends_with(".TIC") ? part[5] : "sent");
    FUZZ_CHECK(SetFileStamp("C:\\POINT\\OUTBOUND\\" + std::string(s.Name), PackDosTime(s.Stamp)) ==
               kErrNone);
  }

  Config = HatchConfigRec{};
  int loaded = LoadPart(Config);
  if (loaded == -1) RunPart([] { CleanUpSentFiles(Config); });
  // Each box's last contact as the program reads it from Crosspoint's log.
  LastContacts contacts;
  if (loaded == -1) RunPart([&] { contacts = ReadLastContacts(Config); });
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
    // Nothing goes unless the configuration was read.
    FUZZ_CHECK(loaded == -1);
    FUZZ_CHECK(path.starts_with(kOutbound));
    std::string_view name = std::string_view(path).substr(kOutbound.size());
    const Sent* sent = SentNamed(name);
    FUZZ_CHECK(sent != nullptr);
    if (name.starts_with("TK") && name.ends_with(".TIC")) {
      // A TIC file only of a configured box (the demo's four) that has
      // called after the day the file was written.
      int box = name[2] - '0';
      FUZZ_CHECK(box >= 1 && box <= 4);
      FUZZ_CHECK(DateOf(sent->Stamp) < contacts.Date[box]);
      continue;
    }
    // A copy only when copies are made, the hatch log names it, and every
    // hatch of it went to a configured box before that box's last contact.
    FUZZ_CHECK(Config.CopyToOutbound);
    FUZZ_CHECK(Mentions(part[4], name));
    int hatches = 0;
    for (std::string_view line : DosLines(part[4], kLogLineRoom)) {
      LogHead head;
      LogLineKind kind =
          line.size() == kLogLineRoom ? LogLineKind::Unreadable : ReadLogLine(Config, line, head);
      // A line the clean-up cannot read keeps every copy it may name.
      if (kind == LogLineKind::Unreadable)
        for (const std::string& word : NameWords(line)) FUZZ_CHECK(word != Upper(name));
      if (kind != LogLineKind::Head || head.FileName != Upper(name)) continue;
      ++hatches;
      FUZZ_CHECK(head.BoxNo >= 1 && head.Date < contacts.Date[head.BoxNo]);
    }
    FUZZ_CHECK(hatches > 0);
    // No TIC file still waiting hands it over.
    for (const auto& [tic, text] : after)
      if (tic.starts_with(kOutbound) && tic.ends_with(".TIC"))
        FUZZ_CHECK(HandedOver(text) != Upper(name));
  }
  // A TIC file still waiting keeps the file it hands over.
  for (const auto& [path, bytes] : after) {
    if (!path.starts_with(kOutbound) || !path.ends_with(".TIC")) continue;
    std::string name = HandedOver(bytes);
    for (const Sent& s : kSent)
      if (Upper(s.Name) == name)
        FUZZ_CHECK(after.count(std::string(kOutbound) + std::string(s.Name)));
  }
  if (loaded != -1) return;
  const HatchConfigRec& c = Config;
  FUZZ_CHECK(c.BoxCount >= 1);
  for (int n = 1; n <= c.BoxCount; ++n) {
    FUZZ_CHECK(c.Boxes[n].PointNumber.size() <= 5);
    FUZZ_CHECK(c.Boxes[n].PointNumber.sv().find('\n') == std::string_view::npos);
    FUZZ_CHECK(c.Boxes[n].TicPassword.sv().find('\n') == std::string_view::npos);
  }
  FUZZ_CHECK(c.LogDir.sv().find('\n') == std::string_view::npos);
  FUZZ_CHECK(c.ScratchDir.sv().find('\n') == std::string_view::npos);
}
