/*
 * Builds a throw-away installation in the host's temporary directory and runs the headless machine
 * on it. The file helpers take paths relative to root_, and Start hands root_ to the machine as
 * its C: drive, so a test that writes OUT/A.ZIP gives the tested code C:\OUT\A.ZIP. Clear and the
 * destructor stop a running machine before they delete anything below it. The two functions at the
 * end turn a program end, which arrives as a ProgramExit exception, into a number a test can
 * compare.
 */
#include "config_scratch.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "tui/toolkit.h"

namespace fs = std::filesystem;

const std::string_view kStandardCfg =
    "INBOUND=C:\\FILES\\IN\n"
    "OUTBOUND=C:\\POINT\\OUTBOUND\n"
    "AUTOEXEC=C:\\POINT\\AUTOEXEC\\\n"
    "Fido@2:999/99,K\n";

namespace {

// Bytes other than "\n" pass unchanged, so CP437 text keeps its codes.
std::string DosText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

ScratchInstall::ScratchInstall() {
  std::random_device random;
  // create_directory returns false when the name already exists; the loop then draws another
  // number, so two test processes never share a root.
  do {
    root_ = fs::temp_directory_path() / ("kd-appconfig-" + std::to_string(random()));
  } while (!fs::create_directory(root_));
}

ScratchInstall::~ScratchInstall() {
  if (HeadlessActive()) HeadlessStop();
  std::error_code ignored;
  // The machine moved the working directory into the tree that goes now.
  fs::current_path(fs::temp_directory_path(), ignored);
  // Without the owner's rights on the root, remove_all could not list or empty it. Errors go to
  // the error code because a destructor must not throw.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

void ScratchInstall::Clear() const {
  if (HeadlessActive()) HeadlessStop();
  // The root itself stays, so root_ remains valid for the next Start.
  for (const auto& e : fs::directory_iterator(root_)) fs::remove_all(e.path());
}

void ScratchInstall::Write(std::string_view rel, std::string_view text) const {
  WriteBytes(rel, DosText(text));
}

void ScratchInstall::WriteBytes(std::string_view rel, std::string_view bytes) const {
  fs::path path = root_ / rel;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchInstall::MakeDir(std::string_view rel) const {
  fs::create_directories(root_ / rel);
}

std::string ScratchInstall::Read(std::string_view rel) const {
  // Binary mode hands back CR LF as stored. A missing file reads as an empty string; Exists tells
  // the two apart.
  std::ifstream in(root_ / rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ScratchInstall::Exists(std::string_view rel) const {
  return fs::exists(root_ / rel);
}

void ScratchInstall::Remove(std::string_view rel) const {
  fs::remove_all(root_ / rel);
}

std::string ScratchInstall::Snapshot() const {
  std::vector<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    std::string rel = fs::relative(e.path(), root_).string();
    entries.push_back(e.is_directory() ? rel + "/" : rel + "=" + Read(rel));
  }
  // Directory iteration has no fixed order, so two snapshots compare equal only once sorted.
  std::sort(entries.begin(), entries.end());
  std::string all;
  for (const auto& e : entries) all += e + "\n";
  return all;
}

void ScratchInstall::WriteStandard(std::string_view cfg) const {
  Write("KELDRIN.CFG", cfg);
  Write("POINT/XPOINT.CFG", "Sprache=D\nLogDir=C:\\POINT\\LOG\\\nTempDir=C:\\POINT\\TMP\\\n");
  MakeDir("POINT/AUTOEXEC");
  MakeDir("POINT/OUTBOUND");
  MakeDir("POINT/LOG");
  MakeDir("POINT/TMP");
  MakeDir("FILES/IN");
  Write("POINT/09990099.BFG", "Boxname=Fido\nPointname=7\nFilePasswd=GEHEIM\n");
}

void ScratchInstall::CopyDemo() const {
  fs::copy(fs::path(KELDRIN_SOURCE_DIR) / "demo", root_, fs::copy_options::recursive);
}

void ScratchInstall::Start(std::string_view commandTail, int rows) const {
  HeadlessOptions options;
  options.HostC = root_.string();
  options.CommandTail = std::string(commandTail);
  options.Rows = rows;
  HeadlessStart(options);
  InitToolkit();
}

int ExitCodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramExit& e) {
    return e.Code;
  }
  return -1;
}

int LoadExitCode(HatchConfigRec& config, std::optional<ConfigEnd> (*load)(HatchConfigRec&)) {
  std::optional<ConfigEnd> end;
  // The lambda stores the load's result in end, which stays empty if the load throws.
  if (int code = ExitCodeOf([&] { end = load(config); }); code != -1) return code;
  if (!end) return -1;
  ShowConfigEnd(*end);
  return ConfigEndExitCode(*end, config.AutoRun);
}
