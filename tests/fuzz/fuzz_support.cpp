/*
 * Gives each fuzz input a scratch directory as its drive C, runs the program's code on it and
 * traps when a property fails. The fuzzer's entry point passes the bytes to the target's
 * FuzzOneInput, which can cut them with SplitInput, empty the drive with FreshDrive, lay out files
 * with PutFile and call the code through RunPart. FreshDrive must come before PutFile, as it
 * deletes what the drive held. The scratch directory is made once per process and shared by all
 * inputs; a directory beside the drive must stay empty, which FreshDrive and RunPart check.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/platform.h"
#include "tui/toolkit.h"

namespace fs = std::filesystem;

namespace {

// Set by the first call of Drive and never deleted, so that RemoveDrive can still read it at exit.
FuzzDrive* drive = nullptr;

// The demo installation, read once: copying it anew for each input would
// meet the fuzzer's timer signal in the middle of a kernel copy.
struct DemoEntry {
  std::string Rel, Bytes;
  bool Dir;
};
const std::vector<DemoEntry>& Demo() {
  static const std::vector<DemoEntry> entries = [] {
    std::vector<DemoEntry> all;
    fs::path demo = fs::path(KELDRIN_SOURCE_DIR) / "demo";
    // The iterator yields a directory before its contents, so FreshDrive can replay the entries in
    // this order.
    for (const auto& e : fs::recursive_directory_iterator(demo)) {
      std::string rel = fs::relative(e.path(), demo).string();
      if (e.is_directory()) {
        all.push_back({rel, "", true});
      } else {
        std::ifstream in(e.path(), std::ios::binary);
        all.push_back({rel, std::string(std::istreambuf_iterator<char>(in), {}), false});
      }
    }
    return all;
  }();
  return entries;
}

// Plain system calls: a stream's buffer, allocated and poisoned by the
// sanitizer for each small file, costs more than the file.
std::string ReadHost(const std::string& path) {
  std::string bytes;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Cuts the zero bytes left over when the file gave less than fstat announced.
  bytes.resize(got);
  close(fd);
  return bytes;
}

// The entries below dir under the key prefix + name; a link to a directory
// is listed as a directory, not followed.
void SnapshotInto(const std::string& dir, const std::string& prefix,
                  std::map<std::string, std::string>& all) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> subdirs;
  while (const dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    bool isDir = e->d_type == DT_DIR, follow = isDir;
    // The entry type says nothing about a link's target, and some file systems report no type at
    // all; both cases need a stat.
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st {};
      bool link = lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      isDir = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      follow = isDir && !link;
    }
    if (isDir) {
      // The lookup alone creates the key with an empty value; the closing slash tells a directory
      // from an empty file.
      all[prefix + name + "/"];
      if (follow) subdirs.push_back(name);
    } else {
      all[prefix + name] = ReadHost(path);
    }
  }
  closedir(d);
  // Descending only after closedir keeps a single directory handle open however deep the tree is.
  for (const std::string& sub : subdirs) SnapshotInto(dir + "/" + sub, prefix + sub + "/", all);
}

// The session ends and the process leaves the drive before the files go. The error codes keep a
// failed removal from throwing during exit.
void RemoveDrive() {
  if (HeadlessActive()) HeadlessStop();
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(drive->Base, ec);
}

}  // namespace

// FreshDrive moves the process into the scratch directory, so the directory of the first call is
// restored after each input; relative paths of the fuzzer then still resolve.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path start = fs::current_path();
  FuzzOneInput(data, size);
  std::error_code ec;
  fs::current_path(start, ec);
  return 0;
}

void FuzzFail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "property violated: %s (%s:%d)\n", what, file, line);
  std::fflush(stderr);
  __builtin_trap();
}

// Returns exactly the asked number of views, missing ones empty, and the last one keeps any
// further separators. With three parts, a 1Eh b gives a, b and an empty view; with two, a 1Eh b
// 1Eh c gives a and b 1Eh c. The views point into data and are valid only as long as it is.
std::vector<std::string_view> SplitInput(const std::uint8_t* data, std::size_t size,
                                         std::size_t parts) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    std::size_t cut = in.find('\x1e');
    if (cut == std::string_view::npos) break;
    out.push_back(in.substr(0, cut));
    in.remove_prefix(cut + 1);
  }
  out.push_back(in);
  out.resize(parts);
  return out;
}

const FuzzDrive& Drive() {
  if (!drive) {
    drive = new FuzzDrive;
    std::random_device random;
    fs::path base;
    do {
      // create_directory returns false for a name already taken, so parallel fuzzers never share a
      // base.
      base = fs::temp_directory_path() / ("kd-fuzz-" + std::to_string(random()));
    } while (!fs::create_directory(base));
    drive->Base = base.string();
    drive->Root = (base / "c").string();
    drive->Outside = (base / "outside").string();
    fs::create_directory(drive->Outside);
    std::atexit(RemoveDrive);
  }
  return *drive;
}

void FreshDrive(bool demo, const HeadlessOptions& options) {
  const FuzzDrive& d = Drive();
  if (HeadlessActive()) HeadlessStop();
  // The last input may have left the current directory inside the root that is deleted next.
  fs::current_path(d.Base);
  fs::remove_all(d.Root);
  // Only the drive itself may change; anything beside it is a fault.
  FUZZ_CHECK(fs::is_empty(d.Outside));
  fs::create_directory(d.Root);
  if (demo) {
    for (const DemoEntry& e : Demo()) {
      if (e.Dir)
        fs::create_directories(fs::path(d.Root) / e.Rel);
      else
        PutFile(e.Rel, e.Bytes);
    }
  }
  RestartOnDrive(options);
}

// Starts the session anew on the files as they stand, where FreshDrive would empty them first.
// HostC is overwritten whatever the options say.
void RestartOnDrive(const HeadlessOptions& options) {
  if (HeadlessActive()) HeadlessStop();
  HeadlessOptions o = options;
  o.HostC = Drive().Root;
  HeadlessStart(o);
  InitToolkit();
}

// Replaces the whole file. The path must be relative: with a leading slash, fs::path would drop
// the root and write elsewhere on the host.
void PutFile(std::string_view rel, std::string_view bytes) {
  fs::path p = fs::path(Drive().Root) / rel;
  int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // Parent directories are made only after the open failed for want of them, which spares the
  // usual case the extra calls.
  if (fd < 0 && errno == ENOENT) {
    fs::create_directories(p.parent_path());
    fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  FUZZ_CHECK(fd >= 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    FUZZ_CHECK(n > 0);
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// A missing file reads as empty, just like an empty one; FileOnDrive tells them apart.
std::string GetFile(std::string_view rel) {
  return ReadHost((fs::path(Drive().Root) / rel).string());
}

bool FileOnDrive(std::string_view rel) {
  std::error_code ec;
  return fs::exists(fs::path(Drive().Root) / rel, ec);
}

std::map<std::string, std::string> Snapshot(const std::string& hostDir) {
  std::map<std::string, std::string> all;
  SnapshotInto(hostDir, "", all);
  return all;
}

// Returns -1 when the part ran to its end, the program's own code when it exited, and -2 when it
// asked for more keys than were supplied. Other exceptions pass through to the caller.
int RunPart(const std::function<void()>& part) {
  int code = -1;
  try {
    part();
  } catch (const ProgramExit& e) {
    code = e.Code;
  } catch (const HeadlessOutOfKeys&) {
    code = -2;
  }
  // Whatever the input named, nothing was written beside the drive.
  FUZZ_CHECK(fs::is_empty(Drive().Outside));
  return code;
}

// CR, LF and the pair CR LF each end a line, and Ctrl-Z ends the text. A line beyond maxLen loses
// its tail. An end at the very last byte adds no empty line: "a\r\n\nb\r\n" gives a, an empty line
// and b.
std::vector<std::string_view> DosLines(std::string_view bytes, std::size_t maxLen) {
  std::vector<std::string_view> lines;
  bytes = bytes.substr(0, bytes.find('\x1a'));
  while (!bytes.empty()) {
    std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    lines.push_back(bytes.substr(0, std::min(end, maxLen)));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return lines;
}

// Compares text only and resolves no links. The slash after the root is required, so with the root
// /tmp/x/c the path /tmp/x/c2/f is outside; empty, "." and ".." components are refused as well.
bool InsideDrive(std::string_view hostPath) {
  const std::string& root = Drive().Root;
  if (hostPath == root) return true;
  if (hostPath.size() <= root.size() + 1 || !hostPath.starts_with(root) ||
      hostPath[root.size()] != '/')
    return false;
  std::string_view rest = hostPath.substr(root.size() + 1);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A lone CR or LF fails, so "a\r\r\n" is refused at its first CR; empty text passes.
bool LinesEndInCrLf(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

// The program flushes the disks around its writes; for a scratch drive that
// is thrown away after each input, flushing the whole machine's disks only
// slows the run down.
extern "C" void sync() {}
extern "C" int fsync(int) {
  // Zero reports success, so callers carry on as after a real flush.
  return 0;
}

int LoadPart(HatchConfigRec& config) {
  std::optional<ConfigEnd> end;
  const int code = RunPart([&] { end = LoadConfiguration(config); });
  // An exit or a lack of keys keeps RunPart's code; an end reported by LoadConfiguration becomes
  // 0, and -1 means it returned without one.
  return code != -1 ? code : end ? 0 : -1;
}
