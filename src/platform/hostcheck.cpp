#include "platform/hostcheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs_internal.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

bool Executable(const std::string& host) {
  struct stat st;
  return KindOf(host, &st) == HostKind::File && (st.st_mode & 0111) != 0 &&
         access(host.c_str(), X_OK) == 0;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> UnusedDriveEntries(std::string_view setting) {
  std::vector<std::string> unused;
  std::string_view taken[27];
  std::size_t start = 0;
  for (std::size_t i = 0; i <= setting.size(); ++i) {
    if (i < setting.size() && setting[i] != ';') continue;
    std::string_view entry = Trimmed(setting.substr(start, i - start));
    start = i + 1;
    if (entry.empty()) continue;
    std::size_t eq = entry.find('=');
    std::string letter = eq == std::string_view::npos ? "" : DosUpper(Trimmed(entry.substr(0, eq)));
    bool usable = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' &&
                  !Trimmed(entry.substr(eq + 1)).empty();
    if (!usable) {
      unused.emplace_back(entry);
      continue;
    }
    std::string_view& slot = taken[letter[0] - 'A' + 1];
    if (!slot.empty()) unused.emplace_back(slot);
    slot = entry;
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

bool DirectoryWritable(std::string_view dosDir) {
  Resolved r = Resolve(dosDir);
  if (r.Error || !r.Exists || !r.IsDir) return false;
  return (r.St.st_mode & 0222) != 0 && access(r.Host.c_str(), W_OK | X_OK) == 0;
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
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != ':') continue;
    std::string dir = path.substr(start, i - start);
    start = i + 1;
    // An empty entry is the working directory, as the shell takes it.
    if (Executable(JoinHost(dir.empty() ? "." : dir, program))) return true;
  }
  return false;
}
