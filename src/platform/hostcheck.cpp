/*
 * Answers questions about the host by trying them out or by reading the drive map, and changes no
 * setting. The drive questions use the same parser and the same Drives table as the file system,
 * so MappedDrives needs FsStart to have run, while UnusedDriveEntries works on the bare setting.
 * Program lookups all end in Executable, whichever way the name was written.
 */
#include "platform/hostcheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs_internal.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

bool Executable(const std::string& host) {
  struct stat st;
  // Some execute bit must be set as well, since access alone may answer yes to root.
  return KindOf(host, &st) == HostKind::File && (st.st_mode & 0111) != 0 &&
         access(host.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> UnusedDriveEntries(std::string_view setting) {
  std::vector<std::string> unused;
  // Indexed by drive number, 1 for A to 26 for Z; slot 0 stays unused. With "C=/a;C=/b" the second
  // entry finds the first in slot 3 and reports "C=/a".
  std::string_view taken[27];
  for (const DriveMapEntry& e : DriveMapEntries(setting)) {
    if (!e.Drive) {
      unused.emplace_back(e.Text);
      continue;
    }
    // A later entry for the same letter replaces the earlier one.
    std::string_view& slot = taken[e.Drive];
    if (!slot.empty()) unused.emplace_back(slot);
    slot = e.Text;
  }
  return unused;
}

std::vector<MappedDrive> MappedDrives() {
  std::vector<MappedDrive> drives;
  for (int d = 1; d <= 26; ++d) {
    if (!Drives[d].Mapped) continue;
    MappedDrive m;
    m.Letter = static_cast<char>('A' + d - 1);
    m.HostRoot = Drives[d].Root;
    m.Exists = KindOf(m.HostRoot) == HostKind::Dir;
    drives.push_back(m);
  }
  return drives;
}

int TryWriteIn(std::string_view dosDir) {
  std::string dir(dosDir);
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  std::string path = dir + std::string(ProcessTempName().sv());
  {
    // The block closes the file before DeleteFile gets its path.
    DosFile f;  // empty: its close writes nothing
    if (int err = FileOpen(f, path, FileMode::Create); err != kErrNone) return err;
  }
  return DeleteFile(path);
}

bool RunsAsRoot() {
  return geteuid() == 0;
}

bool ProgramFound(std::string_view program) {
  if (program.empty()) return false;
  if (program.size() >= 3 && program[1] == ':' && program[2] == '\\') {
    Resolved r = Resolve(program);
    return !r.Error && r.Exists && !r.IsDir && Executable(r.Host);
  }
  if (program.find('/') != std::string_view::npos) return Executable(std::string(program));
  std::string path = GetEnv("PATH");
  std::size_t start = 0;
  // Runs one step past the end so that the last entry, which no colon follows, is looked at too.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != ':') continue;
    std::string dir = path.substr(start, i - start);
    start = i + 1;
    // An empty entry is the working directory, as the shell takes it.
    if (Executable(JoinHost(dir.empty() ? "." : dir, program))) return true;
  }
  return false;
}

bool ErrorOutputIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}
