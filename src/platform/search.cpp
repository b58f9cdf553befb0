// Directory search with DOS attribute masks and wildcards.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>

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

void TakeEntry(SearchRec& rec, const SearchRec& from) {
  rec.Attr = from.Attr;
  rec.Time = from.Time;
  rec.Size = from.Size;
  rec.Name = from.Name;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::string p = EntryForm(pattern), n = EntryForm(name);
  for (std::size_t i = 0; i < 11; ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

SearchRec::SearchRec(SearchRec&& other) noexcept
    : Attr(other.Attr),
      Time(other.Time),
      Size(other.Size),
      Name(other.Name),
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
    Pending = other.Pending;
    Next = other.Next;
    other.Pending = nullptr;
  }
  return *this;
}

SearchRec::~SearchRec() {
  delete Pending;
}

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

  // Hidden and directory entries only when asked for; no system or volume entries exist.
  auto wanted = [&](std::uint8_t attr) {
    return (attr & (kAttrHidden | kAttrDirectory) & ~attrMask) == 0;
  };
  std::vector<SearchRec> dots;
  std::map<std::string, SearchRec> found;  // sorted by DOS name
  if (!where.IsRoot) {
    for (const char* dot : {".", ".."}) {
      struct stat st;
      if (!wanted(kAttrDirectory) || !WildcardMatch(pattern, dot) ||
          stat(JoinHost(where.Host, dot).c_str(), &st) != 0)
        continue;
      SearchRec& e = dots.emplace_back();
      e.Attr = kAttrDirectory;
      e.Time = StampOfStat(st);
      e.Name = dot;
    }
  }
  DIR* d = opendir(where.Host.c_str());
  if (!d) return DosErrorOf(errno, kErrPathNotFound);
  // Of names that differ only in case the one a path resolves to shows: upper
  // case first, then the first in byte order.
  std::map<std::string, std::string> hostOf;
  while (dirent* ent = readdir(d)) {
    std::string name = ent->d_name;
    if (name == "." || name == ".." || !VisibleHostName(name)) continue;
    std::string dos = DosUpper(name);
    if (!WildcardMatch(pattern, dos)) continue;
    HostKind kind = KindOf(JoinHost(where.Host, name));
    if (kind != HostKind::File && kind != HostKind::Dir) continue;
    auto [it, fresh] = hostOf.emplace(dos, name);
    if (!fresh && it->second != dos && (name == dos || name < it->second)) it->second = name;
  }
  closedir(d);
  for (const auto& [dos, name] : hostOf) {
    std::string host = JoinHost(where.Host, name);
    struct stat st;
    HostKind kind = KindOf(host, &st);
    if (kind != HostKind::File && kind != HostKind::Dir) continue;
    std::uint8_t attr = AttrOf(name, host, st);
    if (!wanted(attr)) continue;
    SearchRec& e = found[dos];
    e.Attr = attr;
    e.Time = StampOfStat(st);
    e.Size = kind == HostKind::Dir ? 0
             : st.st_size >= static_cast<off_t>(0xFFFFFFFFLL)
                 ? 0xFFFFFFFFu
                 : static_cast<std::uint32_t>(st.st_size);
    e.Name = dos;
  }
  if (found.empty() && dots.empty()) return kErrNoMoreFiles;
  rec.Pending = new std::vector<SearchRec>(std::move(dots));
  for (auto& [name, e] : found) rec.Pending->push_back(std::move(e));
  TakeEntry(rec, (*rec.Pending)[0]);
  rec.Next = 1;
  return kErrNone;
}

int FindNext(SearchRec& rec) {
  if (!rec.Pending || rec.Next >= rec.Pending->size()) {
    delete rec.Pending;
    rec.Pending = nullptr;
    return kErrNoMoreFiles;
  }
  TakeEntry(rec, (*rec.Pending)[rec.Next++]);
  return kErrNone;
}
