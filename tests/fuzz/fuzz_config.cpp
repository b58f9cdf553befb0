// KELDRIN.CFG: the configuration load and the area-list compile, on the
// demo installation with the input as its configuration file.
#include <string>

#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/arealist.h"
#include "install/config.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

// The hatch of the current input: fresh for each one.
HatchJobRec Job;

// Loads the input as the configuration, then checks the limits the rest of the program relies on:
// box count, description kinds, and directories that stay inside the drive. PrepareAreaList then
// runs for the boxes in turn, taking its box from HatchJob.BoxNo, and the area list on the drive
// is checked against the configuration text.
bool ValidDescKind(std::string_view kind) {
  if (kind.empty() || kind == "K" || kind == "M") return true;
  if (kind.size() != 3 || kind[0] != 'L') return false;
  int width = (kind[1] - '0') * 10 + (kind[2] - '0');
  return width >= 20 && width <= 45;
}

void CheckDirectory(const Text& dir) {
  if (dir.empty()) return;
  FUZZ_CHECK(dir.sv().back() == '\\');
  std::string host = HostPath(dir.sv());
  // An empty host path is accepted; one that resolves must stay inside the drive.
  FUZZ_CHECK(host.empty() || InsideDrive(host));
}

// Every record holds an area line as written, cut to 79 characters.
void CheckAreaList(std::string_view cfg) {
  std::string list = GetFile("KELDRIN.LST");
  FUZZ_CHECK(list.size() % kAreaRecordSize == 0);
  for (std::size_t at = 0; at < list.size(); at += kAreaRecordSize) {
    AreaEntry e = DecodeAreaEntry(reinterpret_cast<const std::uint8_t*>(list.data() + at));
    // The second byte of a record holds the length of its text.
    FUZZ_CHECK(static_cast<std::uint8_t>(list[at + 1]) <= 79);
    FUZZ_CHECK(e.AreaName.sv().find('\n') == std::string_view::npos);
    FUZZ_CHECK(!e.AreaName.empty() && e.AreaName.sv()[0] != ';');
    FUZZ_CHECK(cfg.find(e.AreaName.sv()) != std::string_view::npos);
  }
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view cfg(reinterpret_cast<const char*>(data), size);
  FreshDrive(true);
  PutFile("KELDRIN.CFG", cfg);
  Config = HatchConfigRec{};
  Job = HatchJobRec{};
  if (LoadPart(Config) != -1) return;

  const HatchConfigRec& c = Config;
  FUZZ_CHECK(c.BoxCount >= 0 && c.BoxCount <= kMaxBoxes);
  CheckDirectory(c.InboundDir);
  CheckDirectory(c.OutboundDir);
  CheckDirectory(c.AutoexecDir);
  FUZZ_CHECK(InsideDrive(HostPath(GetCurDir().sv())));
  for (int n = 1; n <= c.BoxCount; ++n) {
    const BoxEntry& b = c.Boxes[n];
    FUZZ_CHECK(ValidDescKind(b.DescKind.sv()));
    FUZZ_CHECK(!IsMausBoxName(b.Name.sv()) || b.DescKind.sv() == "M");
    FUZZ_CHECK(b.OwnAddress.sv().find("  ") == std::string_view::npos);
  }
  for (int n = 1; n <= c.BoxCount; ++n) {
    Job.BoxNo = n;
    HatchStep step = HatchStep::GoOn;
    if (RunPart([&] { step = PrepareAreaList(Job, Config); }) != -1) break;
    if (step == HatchStep::EndRun) break;
    FUZZ_CHECK(Job.IsMaus == !Job.MausDataFile.empty());
  }
  if (FileOnDrive("KELDRIN.LST")) CheckAreaList(cfg);
}
