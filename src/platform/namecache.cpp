// The host name a DOS name stands for, in constant time: a stat of the name as
// written and of its upper-case form answers most lookups; the rest asks a
// per-directory set of names that is read again when the directory changes.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <unordered_map>

#include "platform/paths.h"
#include "platform/platform.h"

namespace {

// A directory's visible names, a few bytes each: per name the hash of its
// upper-case DOS form, which of its letters are lower case and whether the
// host bytes are the CP437 ones themselves, from which the name is spelled
// again for the lookup that asks. Equal hashes of different names only cost a
// stat of a name that is not there. Names are counted, not kept unique, so
// the set never lacks a name the directory holds.
class NameSet {
 public:
  // Keeps its room: a directory read again fills it as before.
  void Clear() {
    for (Part& p : Parts) p.Clear();
  }
  // Gives back room a directory that shrank no longer needs.
  void Fit() {
    for (Part& p : Parts) p.Fit();
  }
  void Add(const HostDosName& name) {
    if (StatFinds(name)) return;
    std::uint32_t slot = SlotOf(name.Dos, name.Raw);
    PartOf(slot).Add(slot);
  }
  void Remove(const HostDosName& name) {
    if (StatFinds(name)) return;
    std::uint32_t slot = SlotOf(name.Dos, name.Raw);
    PartOf(slot).Remove(slot);
  }
  // An ASCII name in upper case is not held: every lookup of one of its
  // twins stats that spelling itself, so a directory of such names (TIC
  // files, copies) costs nothing.
  static bool StatFinds(const HostDosName& name) {
    return !name.Raw && IsAsciiName(name.Dos) && IsDosUpper(name.Dos);
  }
  // The names held for the upper-case DOS form upper, spelled out, each once.
  std::vector<HostDosName> Spellings(std::string_view upper) const {
    std::vector<HostDosName> out;
    std::uint32_t key = SlotOf(upper, false) & ~kFlagMask;
    const Part& part = PartOf(key);
    for (std::size_t i = part.Home(key); part.Slots[i] != kEmpty; i = part.Next(i)) {
      std::uint32_t slot = part.Slots[i];
      if (slot <= kRemoved || (slot & ~kFlagMask) != key) continue;
      HostDosName name{Spelled(upper, slot & kCaseMask), (slot & kRawBit) != 0};
      // Raw host bytes are never UTF-8: such a spelling is another name's hash.
      if (name.Raw && IsUtf8(name.Dos)) continue;
      auto same = [&](const HostDosName& n) { return n.Dos == name.Dos && n.Raw == name.Raw; };
      if (std::none_of(out.begin(), out.end(), same)) out.push_back(std::move(name));
    }
    return out;
  }

 private:
  static constexpr int kCaseBits = 12;  // one per character of an 8.3 name
  static constexpr std::uint32_t kCaseMask = (1u << kCaseBits) - 1;
  static constexpr std::uint32_t kRawBit = 1u << kCaseBits;
  static constexpr std::uint32_t kFlagMask = kCaseMask | kRawBit;
  static constexpr int kFlagBits = kCaseBits + 1;
  static constexpr int kHashBits = 32 - kFlagBits;
  // The set is parts by the hash's first bits, each growing on its own, so
  // that growing holds only one part twice.
  static constexpr int kPartBits = 4;
  static constexpr int kHomeBits = kHashBits - kPartBits;
  static constexpr std::uint32_t kEmpty = 0, kRemoved = 1;
  static constexpr std::size_t kMinSlots = 16;

  struct Part {
    void Clear() {
      std::fill(Slots.begin(), Slots.end(), kEmpty);
      Live = Taken = 0;
    }
    void Fit() {
      if (Slots.size() > kMinSlots && Live * 2 < Slots.size()) Rehash(Roomy(Live));
    }
    void Add(std::uint32_t slot) {
      // Up to seven eighths full: a name costs 4.6 to 5.3 bytes, a miss a few
      // dozen compares of a cached word at worst.
      if ((Taken + 1) * 8 > Slots.size() * 7) Rehash(Roomy(Live + 1));
      std::size_t i = Home(slot);
      while (Slots[i] > kRemoved) i = Next(i);
      if (Slots[i] == kEmpty) ++Taken;
      Slots[i] = slot;
      ++Live;
    }
    void Remove(std::uint32_t slot) {
      for (std::size_t i = Home(slot); Slots[i] != kEmpty; i = Next(i)) {
        if (Slots[i] != slot) continue;
        Slots[i] = kRemoved;
        --Live;
        return;
      }
    }
    // Twins share their slot's hash and so their place to start looking.
    std::size_t Home(std::uint32_t slot) const {
      std::uint64_t home = (slot >> kFlagBits) & ((1u << kHomeBits) - 1);
      return static_cast<std::size_t>((home * Slots.size()) >> kHomeBits);
    }
    std::size_t Next(std::size_t i) const { return i + 1 == Slots.size() ? 0 : i + 1; }
    // Slots for live names at four fifths full, leaving room to grow by a tenth.
    static std::size_t Roomy(std::size_t live) { return std::max(kMinSlots, live + live / 4 + 1); }
    void Rehash(std::size_t size) {
      std::vector<std::uint32_t> old;
      old.swap(Slots);
      Slots.assign(size, kEmpty);
      Live = Taken = 0;
      for (std::uint32_t slot : old) {
        if (slot <= kRemoved) continue;
        std::size_t i = Home(slot);
        while (Slots[i] != kEmpty) i = Next(i);
        Slots[i] = slot;
        ++Live;
        ++Taken;
      }
    }

    std::vector<std::uint32_t> Slots = std::vector<std::uint32_t>(kMinSlots, kEmpty);
    std::size_t Live = 0;
    std::size_t Taken = 0;  // live and removed
  };

  Part& PartOf(std::uint32_t slot) { return Parts[slot >> (32 - kPartBits)]; }
  const Part& PartOf(std::uint32_t slot) const { return Parts[slot >> (32 - kPartBits)]; }

  static std::uint32_t SlotOf(std::string_view dos, bool raw) {
    std::uint32_t h = 2166136261u, lower = 0;
    for (std::size_t i = 0; i < dos.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(dos[i]);
      unsigned char up = DosUpperChar(c);
      if (up != c) lower |= 1u << i;
      h = (h ^ up) * 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    // Never 0: empty and removed slots stay below every name's.
    std::uint32_t hash = std::max<std::uint32_t>(h >> kFlagBits, 1);
    return hash << kFlagBits | (raw ? kRawBit : 0) | lower;
  }
  static std::string Spelled(std::string_view upper, std::uint32_t lower) {
    static const std::array<unsigned char, 256> kLower = [] {
      std::array<unsigned char, 256> t{};
      for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
      for (int c = 0; c < 256; ++c)
        if (DosUpperChar(static_cast<unsigned char>(c)) != c)
          t[DosUpperChar(static_cast<unsigned char>(c))] = static_cast<unsigned char>(c);
      return t;
    }();
    std::string name(upper);
    for (std::size_t i = 0; i < name.size(); ++i)
      if (lower & (1u << i))
        name[i] = static_cast<char>(kLower[static_cast<unsigned char>(name[i])]);
    return name;
  }
  std::array<Part, 1u << kPartBits> Parts;
};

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
  NameSet Names;
};

constexpr std::size_t kMaxCachedDirs = 64;
constexpr std::int64_t kJustCheckedNs = 200000;
std::unordered_map<std::string, CachedDir> gDirs;
std::uint64_t gUseClock = 0;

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
  c.Names.Clear();
  ++HostCalls.DirReads;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (std::optional<HostDosName> dos = DosNameOfHost(name)) c.Names.Add(*dos);
  }
  closedir(d);
  c.Names.Fit();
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
  else if (CountedStat(hostDir, st) != 0) {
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

// The twins of upper in the set, in the order of the rule: the exact
// spelling, the upper-case one, then byte order; of one spelling UTF-8 first.
// The set holds no ASCII name in upper case: unless the caller has looked
// for that spelling already, it is one more to try.
NameLookup FromSet(const CachedDir& c, const std::string& hostDir, std::string_view dosName,
                   const std::string& upper, bool upperLooked) {
  NameLookup out;
  std::vector<HostDosName> twins = c.Names.Spellings(upper);
  if (!upperLooked && IsAsciiName(upper)) twins.push_back({upper, false});
  auto rank = [&](const HostDosName& n) { return n.Dos == dosName ? 0 : n.Dos == upper ? 1 : 2; };
  std::sort(twins.begin(), twins.end(), [&](const HostDosName& a, const HostDosName& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (a.Dos != b.Dos) return a.Dos < b.Dos;
    return !a.Raw && b.Raw;
  });
  bool blocked = false;
  for (const HostDosName& name : twins) {
    if (TakeIfEntry(hostDir, HostNameOf(name), out)) return out;
    blocked = blocked || out.Blocked;
  }
  out.Blocked = blocked;
  return out;
}

// No host name but itself has this DOS form: ASCII without letters.
bool IsCaseless(std::string_view dosName) {
  return std::none_of(dosName.begin(), dosName.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
  });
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
    return FromSet(known->second, hostDir, dosName, upper, false);
  }
  // The exact spelling wins over every twin, and upper case over the rest.
  if (TakeIfEntry(hostDir, HostNameOfDos(dosName), out)) return out;
  // A name without letters has no twins: the stat has answered.
  if (IsCaseless(dosName)) return out;
  // A raw CP437 file of the spelling as written would come before the
  // upper-case one; only the set knows it.
  if (upper != dosName && IsAsciiName(dosName) && TakeIfEntry(hostDir, upper, out)) return out;
  // Among the remaining twins byte order decides; only the whole directory
  // knows them. A lower-case hit alone would not do: "Xy.dat" sorts before "xy.dat".
  CachedDir* c = NamesOf(hostDir, dirStat, out.Error);
  if (!c) return out;
  // The upper-case spelling of an ASCII name has had its stat above.
  NameLookup twin = FromSet(*c, hostDir, dosName, upper, IsAsciiName(dosName));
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
  if (CountedStat(hostDir, st) != 0 || !Usable(it->second, st)) gDirs.erase(it);
}

void NoteDirChanged(const std::string& hostDir, std::string_view added, std::string_view removed) {
  auto it = gDirs.find(hostDir);
  if (it == gDirs.end()) return;
  CachedDir& c = it->second;
  struct stat st;
  if (CountedStat(hostDir, st) != 0) {
    gDirs.erase(it);
    return;
  }
  if (std::optional<HostDosName> dos = DosNameOfHost(removed)) c.Names.Remove(*dos);
  if (std::optional<HostDosName> dos = DosNameOfHost(added)) c.Names.Add(*dos);
  TakeStat(c, st);
  // Someone else's change in the same stamp step as ours would not show.
  c.Trusted = false;
}

void ForgetDirNames() {
  gDirs.clear();
}
