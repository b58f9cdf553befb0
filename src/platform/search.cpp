// Directory search with DOS attribute masks and wildcards.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/paths.h"
#include "platform/platform.h"

namespace {

// The 11 characters of a name or pattern in directory-entry form: base and
// extension padded with blanks, '*' filling its part with '?'.
std::string EntryForm(std::string_view name) {
  std::string out(11, ' ');
  // A leading dot belongs to the base (".", "..", ".GIT").
  std::size_t dot = name == "." || name == ".."
                        ? std::string_view::npos
                        : name.find('.', name.size() > 1 && name[0] == '.' ? 1 : 0);
  auto fill = [&](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t k = i; k < width; ++k) out[at + k] = '?';
        return;
      }
      out[at + i] = part[i];
    }
  };
  fill(name.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) fill(name.substr(dot + 1), 8, 3);
  return DosUpper(out);
}

// One entry as the search found it; its DOS spelling decides among case
// twins, and of one spelling the UTF-8 host name comes before the raw one.
struct Found {
  char Host[12];  // the DOS spelling of the host name
  std::uint8_t HostLen = 0;
  bool Raw = false;
  std::uint8_t Attr = 0;
  bool Unreadable = false;
  std::uint32_t Time = 0;
  std::uint32_t Size = 0;
  std::string_view HostName() const { return {Host, HostLen}; }
};

void TakeEntry(SearchRec& rec, const Found& from) {
  rec.Attr = from.Attr;
  rec.Time = from.Time;
  rec.Size = from.Size;
  rec.Name = DosUpper(from.HostName());
  rec.Unreadable = from.Unreadable;
}

std::uint32_t DosSize(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return 0;
  return st.st_size >= static_cast<off_t>(0xFFFFFFFFLL) ? 0xFFFFFFFFu
                                                        : static_cast<std::uint32_t>(st.st_size);
}

uid_t RealUid() {
  static const uid_t uid = getuid();
  return uid;
}

// Whether the file system of dev is mounted read-only, asked once per file
// system and run.
bool ReadOnlyMountOf(dev_t dev, const std::string& hostDir, bool& known) {
  struct Mount {
    dev_t Dev;
    bool ReadOnly;
  };
  static std::vector<Mount> mounts;
  for (const Mount& m : mounts)
    if (m.Dev == dev) return known = true, m.ReadOnly;
  struct statvfs fsInfo;
  known = statvfs(hostDir.c_str(), &fsInfo) == 0;
  if (!known) return false;
  mounts.push_back({dev, (fsInfo.f_flag & ST_RDONLY) != 0});
  return mounts.back().ReadOnly;
}

// The access test of one entry without a system call where the mode bits
// already answer it: the owner's bits for the owner, everything for root.
// Without a directory handle (one name) the host is asked for the path.
struct AccessCheck {
  int Dir = AT_FDCWD;
  std::string Base;  // the directory's host path when Dir is AT_FDCWD
  uid_t Uid = RealUid();
  bool MountKnown = false;
  bool ReadOnlyMount = false;
  bool Ask(std::string_view name, int mode) const {
    std::string path = Dir == AT_FDCWD ? JoinHost(Base, name) : std::string(name);
    return faccessat(Dir, path.c_str(), mode, 0) == 0;
  }
  bool Allowed(std::string_view name, const struct stat& st, mode_t ownerBit, int mode) const {
    if (Uid == 0) return true;
    if (st.st_uid == Uid) return (st.st_mode & ownerBit) != 0;
    return Ask(name, mode);
  }
  bool ReadOnly(std::string_view name, const struct stat& st) const {
    if ((st.st_mode & 0222) == 0) return true;
    if (!MountKnown) return !Ask(name, W_OK);
    return ReadOnlyMount || !Allowed(name, st, S_IWUSR, W_OK);
  }
};

Found Describe(std::string_view hostName, const HostDosName& dos, const struct stat& st,
               const AccessCheck& access) {
  Found f;
  std::memcpy(f.Host, dos.Dos.data(), dos.Dos.size());
  f.HostLen = static_cast<std::uint8_t>(dos.Dos.size());
  f.Raw = dos.Raw;
  bool dir = S_ISDIR(st.st_mode);
  f.Attr = dir ? kAttrDirectory : kAttrArchive;
  if (!dir && access.ReadOnly(hostName, st)) f.Attr |= kAttrReadOnly;
  if (hostName.size() > 1 && hostName[0] == '.') f.Attr |= kAttrHidden;
  f.Unreadable = !dir && !access.Allowed(hostName, st, S_IRUSR, R_OK);
  f.Time = StampOfStat(st);
  f.Size = DosSize(st);
  return f;
}

// DOS name order; among case twins the one a path resolves to comes first.
bool Rank(const Found& a, const Found& b) {
  int c = CompareFolded(a.HostName(), b.HostName());
  if (c != 0) return c < 0;
  bool aUpper = IsDosUpper(a.HostName()), bUpper = IsDosUpper(b.HostName());
  if (aUpper != bUpper) return aUpper;
  if (a.HostName() != b.HostName()) return a.HostName() < b.HostName();
  return !a.Raw && b.Raw;
}

// Directories, files, hidden directories, hidden files.
int KindClass(std::uint8_t attr) {
  return ((attr & kAttrDirectory) ? 1 : 0) | ((attr & kAttrHidden) ? 2 : 0);
}

// The kind class the directory entry itself tells, without a stat; -1 where
// only a stat can tell (a link, a file system that does not say).
int KindOfEntry(unsigned char type, std::string_view name) {
  if (type != DT_REG && type != DT_DIR) return -1;
  return KindClass((type == DT_DIR ? kAttrDirectory : 0) | (name[0] == '.' ? kAttrHidden : 0));
}

bool FormMatch(const std::string& patternForm, std::string_view name) {
  std::string n = EntryForm(name);
  for (std::size_t i = 0; i < 11; ++i)
    if (patternForm[i] != '?' && patternForm[i] != n[i]) return false;
  return true;
}

// An open directory read entry by entry: the names the pattern matches, and
// for each the stat that tells what the search shows of it.
struct DirStream {
  DIR* Dir = nullptr;
  int Fd = -1;
  std::string Host;
  std::string PatternForm;
  AccessCheck Access;
  DirStream() = default;
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;
  ~DirStream() {
    if (Dir) closedir(Dir);
  }
  // 0, or the DOS code of a directory that cannot be read.
  int Open(const Resolved& where, std::string_view pattern) {
    Fd = open(where.Host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return DosErrorOf(errno, kErrPathNotFound);
    Dir = fdopendir(Fd);
    if (!Dir) {
      close(Fd);
      return DosErrorOf(errno, kErrPathNotFound);
    }
    Host = where.Host;
    PatternForm = EntryForm(pattern);
    Access.Dir = Fd;
    Access.ReadOnlyMount = ReadOnlyMountOf(where.St.st_dev, where.Host, Access.MountKnown);
    return 0;
  }
  // The next name the pattern matches, before any stat; false at the end.
  bool NextName(dirent*& ent, HostDosName& dos) {
    while ((ent = readdir(Dir)) != nullptr) {
      std::string_view name = ent->d_name;
      if (name == "." || name == "..") continue;
      std::optional<HostDosName> d = DosNameOfHost(name);
      if (!d || !FormMatch(PatternForm, d->Dos)) continue;
      dos = std::move(*d);
      return true;
    }
    return false;
  }
  // What the search shows of the entry; false for one that is gone or is
  // neither a file nor a directory.
  bool Take(const dirent* ent, const HostDosName& dos, Found& f) const {
    struct stat st;
    ++HostCalls.Stats;
    if (fstatat(Fd, ent->d_name, &st, 0) != 0) return false;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
    f = Describe(ent->d_name, dos, st, Access);
    return true;
  }
  // Whether a path of the entry's DOS name resolves to it, so that of case
  // twins only that one shows. A name in upper case always does; only the
  // others need the directory's names.
  bool Shows(const dirent* ent, const HostDosName& dos) const {
    if (!dos.Raw && IsDosUpper(dos.Dos)) return true;
    NameLookup n = FindHostName(Host, DosUpper(dos.Dos), nullptr);
    return n.Found && n.HostName == ent->d_name;
  }
};

Found ByName(const HostDosName& dos) {
  Found f;
  std::memcpy(f.Host, dos.Dos.data(), dos.Dos.size());
  f.HostLen = static_cast<std::uint8_t>(dos.Dos.size());
  f.Raw = dos.Raw;
  return f;
}

}  // namespace

bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

struct SearchList {
  std::vector<Found> Entries;
  // A search in directory order: the directory still being read, after Entries.
  std::unique_ptr<DirStream> Stream;
  std::uint8_t Mask = 0;
};

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  return FormMatch(EntryForm(pattern), name);
}

SearchRec::SearchRec(SearchRec&& other) noexcept
    : Attr(other.Attr),
      Time(other.Time),
      Size(other.Size),
      Name(other.Name),
      Unreadable(other.Unreadable),
      Limit(other.Limit),
      AnyOne(other.AnyOne),
      InDirectoryOrder(other.InDirectoryOrder),
      Pending(other.Pending),
      Next(other.Next) {
  other.Pending = nullptr;
}

SearchRec& SearchRec::operator=(SearchRec&& other) noexcept {
  if (this != &other) {
    delete Pending;
    Attr = other.Attr;
    Time = other.Time;
    Size = other.Size;
    Name = other.Name;
    Unreadable = other.Unreadable;
    Limit = other.Limit;
    AnyOne = other.AnyOne;
    InDirectoryOrder = other.InDirectoryOrder;
    Pending = other.Pending;
    Next = other.Next;
    other.Pending = nullptr;
  }
  return *this;
}

SearchRec::~SearchRec() {
  delete Pending;
}

namespace {

// Hidden and directory entries only when asked for; no system or volume entries exist.
bool Wanted(std::uint8_t attr, std::uint8_t mask) {
  return (attr & (kAttrHidden | kAttrDirectory) & ~mask) == 0;
}

// The whole directory in DOS name order; with a limit only the first entries
// of each kind by name are kept, so a listing of a huge directory stays small.
void ReadSorted(DirStream& s, const SearchRec& rec, std::uint8_t attrMask, bool hasDots,
                std::vector<Found>& found) {
  std::vector<Found> kinds[4];
  auto beatsKept = [&](const Found& f, int kind) {
    const std::vector<Found>& heap = kinds[kind];
    return heap.size() < rec.Limit || Rank(f, heap.front());
  };
  auto keep = [&](const Found& f) {
    if (rec.Limit == 0) {
      found.push_back(f);
      return;
    }
    int kind = KindClass(f.Attr);
    if (!beatsKept(f, kind)) return;
    std::vector<Found>& heap = kinds[kind];
    if (heap.size() == rec.Limit) {
      std::pop_heap(heap.begin(), heap.end(), Rank);
      heap.pop_back();
    }
    heap.push_back(f);
    std::push_heap(heap.begin(), heap.end(), Rank);
  };
  // One stat per entry gives kind, size, stamp and attributes; with a limit
  // only entries that can still be among the first need one. A probe that
  // has a dot entry only asks whether the directory opens.
  dirent* ent = nullptr;
  HostDosName dos;
  while (!(rec.AnyOne && hasDots) && s.NextName(ent, dos)) {
    if (int kind = KindOfEntry(ent->d_type, dos.Dos);
        kind >= 0 && rec.Limit != 0 && !rec.AnyOne && !beatsKept(ByName(dos), kind))
      continue;
    Found f;
    if (!s.Take(ent, dos, f)) continue;
    if (rec.AnyOne) {
      if (!Wanted(f.Attr, attrMask)) continue;
      found.push_back(f);
      break;
    }
    keep(f);
  }
  for (const std::vector<Found>& heap : kinds) found.insert(found.end(), heap.begin(), heap.end());
  // Of names that differ only in case the one a path resolves to shows: upper
  // case first, then the first in byte order.
  std::sort(found.begin(), found.end(), Rank);
  auto twin = [](const Found& a, const Found& b) {
    return CompareFolded(a.HostName(), b.HostName()) == 0;
  };
  found.erase(std::unique(found.begin(), found.end(), twin), found.end());
  std::erase_if(found, [&](const Found& f) { return !Wanted(f.Attr, attrMask); });
  found.shrink_to_fit();
}

}  // namespace

int FindFirst(std::string_view dosPattern, std::uint8_t attrMask, SearchRec& rec) {
  delete rec.Pending;
  rec.Pending = nullptr;
  rec.Next = 0;
  std::size_t cut = dosPattern.find_last_of("\\/:");
  std::string_view dir =
      cut == dosPattern.npos ? std::string_view() : dosPattern.substr(0, cut + 1);
  std::string_view pattern = cut == dosPattern.npos ? dosPattern : dosPattern.substr(cut + 1);
  Resolved where = Resolve(std::string(dir) + ".");
  if (where.Error) return where.Error;
  if (!where.Exists || !where.IsDir) return kErrPathNotFound;
  if (pattern.empty()) return kErrNoMoreFiles;

  auto wanted = [&](std::uint8_t attr) { return Wanted(attr, attrMask); };
  AccessCheck access;
  auto list = std::make_unique<SearchList>();
  std::vector<Found>& found = list->Entries;

  // A directory that is not a drive's root lists "." and ".." first.
  std::vector<Found> dots;
  for (const char* dot : {".", ".."}) {
    struct stat st;
    if (where.IsRoot || !wanted(kAttrDirectory) || !WildcardMatch(pattern, dot) ||
        (rec.AnyOne && !dots.empty()) || CountedStat(JoinHost(where.Host, dot), st) != 0)
      continue;
    Found& e = dots.emplace_back();
    std::memcpy(e.Host, dot, std::strlen(dot));
    e.HostLen = static_cast<std::uint8_t>(std::strlen(dot));
    e.Attr = kAttrDirectory;
    e.Time = StampOfStat(st);
  }

  const std::string upper = DosUpper(pattern);
  if (!HasWildcard(pattern) && VisibleDosName(upper) && pattern != "." && pattern != "..") {
    // One 8.3 name: the entry a path of that name resolves to, without reading the
    // directory; any other name is cut to 8.3 as a pattern is. The search shows
    // names upper-cased, so the upper-case twin wins as for a listing.
    NameLookup n = FindHostName(where.Host, upper, &where.St);
    if (n.Error) return n.Error;
    if (!n.Found) return kErrNoMoreFiles;
    access.Base = where.Host;
    access.ReadOnlyMount = ReadOnlyMountOf(n.St.st_dev, where.Host, access.MountKnown);
    std::optional<HostDosName> dos = DosNameOfHost(n.HostName);
    if (!dos) return kErrNoMoreFiles;
    Found f = Describe(n.HostName, *dos, n.St, access);
    if (!wanted(f.Attr)) return kErrNoMoreFiles;
    found.push_back(f);
  } else {
    auto stream = std::make_unique<DirStream>();
    if (int err = stream->Open(where, pattern)) return err;
    if (rec.InDirectoryOrder) {
      list->Stream = std::move(stream);
      list->Mask = attrMask;
    } else {
      ReadSorted(*stream, rec, attrMask, !dots.empty(), found);
    }
  }

  found.insert(found.begin(), dots.begin(), dots.end());
  rec.Pending = list.release();
  return FindNext(rec);
}

int FindNext(SearchRec& rec) {
  SearchList* list = rec.Pending;
  if (list && rec.Next < list->Entries.size()) {
    TakeEntry(rec, list->Entries[rec.Next++]);
    return kErrNone;
  }
  if (list && list->Stream) {
    DirStream& s = *list->Stream;
    dirent* ent = nullptr;
    HostDosName dos;
    while (s.NextName(ent, dos)) {
      Found f;
      if (!s.Take(ent, dos, f) || !Wanted(f.Attr, list->Mask) || !s.Shows(ent, dos)) continue;
      TakeEntry(rec, f);
      return kErrNone;
    }
  }
  delete rec.Pending;
  rec.Pending = nullptr;
  return kErrNoMoreFiles;
}
