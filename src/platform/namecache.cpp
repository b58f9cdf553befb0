// The host name a DOS name stands for, in constant time: a stat of the name as
// written and of its upper-case form answers most lookups; the rest asks a
// per-directory list of names that is read again when the directory changes.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/paths.h"
#include "platform/platform.h"

namespace {

// A visible host name by its DOS form: at most 12 bytes, kept without a heap
// block. Raw: the host bytes are these; otherwise they are their UTF-8 form.
struct ShortName {
  std::uint8_t Len = 0;
  bool Raw = false;
  char Bytes[12];
  std::string_view sv() const { return {Bytes, Len}; }
  std::string Host() const { return Raw ? std::string(sv()) : HostNameOfDos(sv()); }
};

bool TakeName(std::string_view hostName, ShortName& n) {
  std::optional<HostDosName> dos = DosNameOfHost(hostName);
  if (!dos) return false;
  n.Len = static_cast<std::uint8_t>(dos->Dos.size());
  n.Raw = dos->Raw;
  std::memcpy(n.Bytes, dos->Dos.data(), dos->Dos.size());
  return true;
}

struct CachedDir {
  dev_t Dev = 0;
  ino_t Ino = 0;
  struct timespec Ctime {};
  struct timespec Mtime {};
  struct timespec ReadAt {};
  // The last change lay at least one stamp step before the read, so any later
  // change moves the change time.
  bool Trusted = false;
  std::int64_t ReadCost = 0;   // nanoseconds the last read took
  std::int64_t CheckedAt = 0;  // the last stat that found the list current
  std::uint64_t LastUse = 0;
  std::vector<ShortName> Names;  // by upper-case form, then byte order, UTF-8 before raw
};

constexpr std::size_t kMaxCachedDirs = 64;
constexpr std::int64_t kJustCheckedNs = 200000;
std::unordered_map<std::string, CachedDir> gDirs;
std::uint64_t gUseClock = 0;

bool NameOrder(const ShortName& a, const ShortName& b) {
  int c = CompareFolded(a.sv(), b.sv());
  if (c != 0) return c < 0;
  return a.sv() != b.sv() ? a.sv() < b.sv() : !a.Raw && b.Raw;
}

std::int64_t Nanos(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct timespec Now() {
  struct timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

// How far apart two changes must lie to carry different change times: a clock
// tick on file systems with fine stamps, two seconds on those with whole ones.
std::int64_t StampStep(const struct stat& st) {
  bool whole = st.st_ctim.tv_nsec == 0 && st.st_mtim.tv_nsec == 0;
  return whole ? 2000000000LL : 20000000LL;
}

bool Unchanged(const CachedDir& c, const struct stat& st) {
  return c.Dev == st.st_dev && c.Ino == st.st_ino && SameTime(c.Ctime, st.st_ctim) &&
         SameTime(c.Mtime, st.st_mtim);
}

// Whether the cached names may still be used for a directory that now stats as st.
bool Usable(CachedDir& c, const struct stat& st) {
  if (!Unchanged(c, st)) return false;
  c.CheckedAt = Nanos(Now());
  // A change in the same stamp step as the read would not show; such a list
  // serves for one step and is read again then. A large directory serves
  // longer, so that reading it again takes at most a fiftieth of the time.
  return c.Trusted || Nanos(Now()) - Nanos(c.ReadAt) < std::max(StampStep(st), 50 * c.ReadCost);
}

void TakeStat(CachedDir& c, const struct stat& st) {
  c.CheckedAt = Nanos(Now());
  c.Dev = st.st_dev;
  c.Ino = st.st_ino;
  c.Ctime = st.st_ctim;
  c.Mtime = st.st_mtim;
}

void EvictOldest() {
  if (gDirs.size() < kMaxCachedDirs) return;
  auto oldest = gDirs.begin();
  for (auto it = gDirs.begin(); it != gDirs.end(); ++it)
    if (it->second.LastUse < oldest->second.LastUse) oldest = it;
  gDirs.erase(oldest);
}

// 0, or the DOS code of a directory that cannot be read.
int ReadNames(const std::string& hostDir, const struct stat& st, CachedDir& c) {
  c.ReadAt = Now();
  DIR* d = opendir(hostDir.c_str());
  if (!d) return DosErrorOf(errno, kErrPathNotFound);
  c.Names.clear();
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    ShortName n;
    if (name == "." || name == ".." || !TakeName(name, n)) continue;
    c.Names.push_back(n);
  }
  closedir(d);
  c.Names.shrink_to_fit();
  std::sort(c.Names.begin(), c.Names.end(), NameOrder);
  TakeStat(c, st);
  c.Trusted = Nanos(c.ReadAt) - Nanos(st.st_ctim) >= StampStep(st);
  c.ReadCost = Nanos(Now()) - Nanos(c.ReadAt);
  return 0;
}

// The cached names of hostDir, read or read again as needed; nullptr with
// error set when the directory cannot be read.
CachedDir* NamesOf(const std::string& hostDir, const struct stat* dirStat, int& error) {
  struct stat st;
  if (dirStat)
    st = *dirStat;
  else if (stat(hostDir.c_str(), &st) != 0) {
    error = DosErrorOf(errno, kErrPathNotFound);
    gDirs.erase(hostDir);
    return nullptr;
  }
  auto it = gDirs.find(hostDir);
  if (it == gDirs.end()) {
    EvictOldest();
    it = gDirs.emplace(hostDir, CachedDir()).first;
  } else if (Usable(it->second, st)) {
    it->second.LastUse = ++gUseClock;
    return &it->second;
  }
  if ((error = ReadNames(hostDir, st, it->second)) != 0) {
    gDirs.erase(it);
    return nullptr;
  }
  it->second.LastUse = ++gUseClock;
  return &it->second;
}

// A hit for a name that is a file or a directory.
bool TakeIfEntry(const std::string& hostDir, std::string_view name, NameLookup& out) {
  HostKind kind = KindOf(JoinHost(hostDir, name), &out.St);
  if (kind == HostKind::Other) out.Blocked = true;
  if (kind != HostKind::File && kind != HostKind::Dir) return false;
  out.Found = true;
  out.Blocked = false;
  out.IsDir = kind == HostKind::Dir;
  out.HostName = std::string(name);
  return true;
}

// The twins of upper in the list, in the order of the rule: the exact
// spelling, the upper-case one, then byte order; of one spelling UTF-8 first.
NameLookup FromList(const CachedDir& c, const std::string& hostDir, std::string_view dosName,
                    const std::string& upper) {
  NameLookup out;
  ShortName key;
  key.Len = static_cast<std::uint8_t>(upper.size());
  std::memcpy(key.Bytes, upper.data(), upper.size());
  auto first = std::lower_bound(
      c.Names.begin(), c.Names.end(), key,
      [](const auto& a, const auto& b) { return CompareFolded(a.sv(), b.sv()) < 0; });
  auto last = first;
  while (last != c.Names.end() && CompareFolded(last->sv(), upper) == 0) ++last;
  bool blocked = false;
  auto take = [&](std::string_view name) {
    bool hit = TakeIfEntry(hostDir, name, out);
    blocked = blocked || out.Blocked;
    return hit;
  };
  for (std::string_view preferred : {dosName, std::string_view(upper)})
    for (auto it = first; it != last; ++it)
      if (it->sv() == preferred && take(it->Host())) return out;
  for (auto it = first; it != last; ++it) {
    std::string_view name = it->sv();
    if (name != dosName && name != upper && take(it->Host())) return out;
  }
  out.Blocked = blocked;
  return out;
}

}  // namespace

NameLookup FindHostName(const std::string& hostDir, std::string_view dosName,
                        const struct stat* dirStat) {
  NameLookup out;
  std::string upper = DosUpper(dosName);
  if (!VisibleDosName(upper)) return out;
  // A list found current by the walk's own stat of the directory answers
  // alone: only the names it holds need a look.
  if (auto known = gDirs.find(hostDir);
      dirStat && known != gDirs.end() && Usable(known->second, *dirStat)) {
    known->second.LastUse = ++gUseClock;
    return FromList(known->second, hostDir, dosName, upper);
  }
  // The exact spelling wins over every twin, and upper case over the rest.
  if (TakeIfEntry(hostDir, HostNameOfDos(dosName), out)) return out;
  // A raw CP437 file of the spelling as written would come before the
  // upper-case one; only the list knows it.
  if (upper != dosName && IsAsciiName(dosName) && TakeIfEntry(hostDir, upper, out)) return out;
  // Among the remaining twins byte order decides; only the whole directory
  // knows them. A lower-case hit alone would not do: "Xy.dat" sorts before "xy.dat".
  CachedDir* c = NamesOf(hostDir, dirStat, out.Error);
  if (!c) return out;
  NameLookup twin = FromList(*c, hostDir, dosName, upper);
  if (!twin.Found) twin.Blocked = twin.Blocked || out.Blocked;
  return twin;
}

void NoteDirWillChange(const std::string& hostDir) {
  auto it = gDirs.find(hostDir);
  if (it == gDirs.end()) return;
  // The lookup that led here has just looked; a second stat would see the same.
  if (Nanos(Now()) - it->second.CheckedAt < kJustCheckedNs) return;
  struct stat st;
  // A change by someone else since the last look: read the list again later.
  if (stat(hostDir.c_str(), &st) != 0 || !Usable(it->second, st)) gDirs.erase(it);
}

void NoteDirChanged(const std::string& hostDir, std::string_view hostName, bool present,
                    std::string_view removedName) {
  auto it = gDirs.find(hostDir);
  if (it == gDirs.end()) return;
  CachedDir& c = it->second;
  struct stat st;
  if (stat(hostDir.c_str(), &st) != 0) {
    gDirs.erase(it);
    return;
  }
  auto apply = [&](std::string_view name, bool there) {
    ShortName n;
    if (!TakeName(name, n)) return;
    auto at = std::lower_bound(c.Names.begin(), c.Names.end(), n, NameOrder);
    bool found = at != c.Names.end() && at->sv() == n.sv() && at->Raw == n.Raw;
    if (there && !found) c.Names.insert(at, n);
    if (!there && found) c.Names.erase(at);
  };
  if (!removedName.empty()) apply(removedName, false);
  apply(hostName, present);
  TakeStat(c, st);
  // Someone else's change in the same stamp step as ours would not show.
  c.Trusted = false;
}

void ForgetDirNames() {
  gDirs.clear();
}
