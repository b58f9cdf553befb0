#include "output/waitingindex.h"

#include <algorithm>
#include <cstring>

#include "tui/textutil.h"

namespace {

constexpr std::uint32_t kFree = 0;
constexpr std::uint32_t kGone = 0xFFFFFFFFu;
constexpr std::uint8_t kHasCrc = 1;
constexpr std::uint8_t kRemoved = 2;
constexpr std::uint8_t kOddName = 0xFF;  // Length of an entry whose name is kept aside

// FNV-1a over the upper-case form.
std::uint32_t UpperHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<unsigned char>(UpCaseChar(c));
    h *= 16777619u;
  }
  return h;
}

std::size_t FirstSlot(std::uint32_t hash, std::size_t size) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * size) >> 32);
}

bool ByName(const WaitingTic& a, const WaitingTic& b) {
  return a.Name < b.Name;
}

std::string_view Middle(std::string_view name) {
  if (name.size() < 6 || name.size() > 12 || !name.starts_with("TK") || !name.ends_with(".TIC"))
    return {};
  return name.substr(2, name.size() - 6);
}

}  // namespace

WaitingTicIndex::WaitingTicIndex(const std::vector<WaitingTic>& tics) {
  for (const WaitingTic& tic : tics) Put(tic);
}

WaitingTicIndex WaitingTicIndex::InDirectory(std::string_view dir) {
  WaitingTicIndex index;
  index.dir_ = dir;
  return index;
}

std::uint32_t WaitingTicIndex::FileHash(std::string_view upperName) {
  return UpperHash(upperName);
}

Str<12> WaitingTicIndex::NameOf(const Entry& e) const {
  if (e.Length == kOddName) {
    std::uint32_t at = 0;
    std::memcpy(&at, e.Middle.data(), sizeof at);
    return oddNames_[at];
  }
  Str<12> name = "TK";
  name += std::string_view(e.Middle.data(), e.Length);
  name += ".TIC";
  return name;
}

void WaitingTicIndex::SetName(Entry& e, std::string_view name) {
  const std::string_view middle = Middle(name);
  if (!middle.empty() || name == "TK.TIC") {
    std::copy(middle.begin(), middle.end(), e.Middle.begin());
    e.Length = static_cast<std::uint8_t>(middle.size());
    return;
  }
  const auto at = static_cast<std::uint32_t>(oddNames_.size());
  oddNames_.emplace_back(name);
  std::memcpy(e.Middle.data(), &at, sizeof at);
  e.Length = kOddName;
}

std::size_t WaitingTicIndex::Find(std::string_view ticName) const {
  if (byName_.empty()) return std::string_view::npos;
  for (std::size_t i = FirstSlot(UpperHash(ticName), byName_.size());;
       i = (i + 1) % byName_.size()) {
    const std::uint32_t slot = byName_[i];
    if (slot == kFree) return std::string_view::npos;
    if (slot != kGone && SameUpperCase(NameOf(entries_[slot - 1]), ticName)) return slot - 1;
  }
}

void WaitingTicIndex::Insert(std::vector<std::uint32_t>& table, std::uint32_t hash,
                             std::size_t entry) {
  std::size_t i = FirstSlot(hash, table.size());
  while (table[i] != kFree && table[i] != kGone) i = (i + 1) % table.size();
  if (table[i] == kFree && &table == &byFile_) ++used_;
  table[i] = static_cast<std::uint32_t>(entry + 1);
}

void WaitingTicIndex::Erase(std::vector<std::uint32_t>& table, std::uint32_t hash,
                            std::size_t entry) {
  for (std::size_t i = FirstSlot(hash, table.size()); table[i] != kFree; i = (i + 1) % table.size())
    if (table[i] == entry + 1) {
      table[i] = kGone;
      return;
    }
}

// Room for one more entry: the tables are at most seven eighths full, freed
// slots and removed entries counted; a rebuild keeps the live entries only.
void WaitingTicIndex::MakeRoom() {
  if ((used_ + 1) * 8 <= byFile_.size() * 7 && entries_.size() < 2 * live_ + 16) return;
  std::erase_if(entries_, [](const Entry& e) { return (e.Flags & kRemoved) != 0; });
  entries_.shrink_to_fit();
  // Four fifths full after the rebuild; the old tables go first.
  const std::size_t size = entries_.size() * 5 / 4 + 16;
  std::vector<std::uint32_t>().swap(byFile_);
  std::vector<std::uint32_t>().swap(byName_);
  byFile_.assign(size, kFree);
  byName_.assign(size, kFree);
  used_ = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Insert(byFile_, entries_[i].FileHash, i);
    Insert(byName_, UpperHash(NameOf(entries_[i])), i);
  }
}

void WaitingTicIndex::Put(const WaitingTic& tic) {
  if (tic.File.empty()) {
    Remove(tic.Name);
    return;
  }
  if (!dir_.empty()) {
    read_.Put(UpperHash(tic.File), tic.Name);
    return;
  }
  const std::uint32_t fileHash = UpperHash(tic.File);
  std::size_t at = Find(tic.Name);
  if (at == std::string_view::npos) {
    MakeRoom();
    at = entries_.size();
    entries_.emplace_back();
    SetName(entries_[at], tic.Name);
    entries_[at].FileHash = fileHash;
    Insert(byFile_, fileHash, at);
    Insert(byName_, UpperHash(tic.Name), at);
    ++live_;
  } else {
    if (entries_[at].FileHash != fileHash) {
      MakeRoom();
      // A rebuild renumbers the entries.
      at = Find(tic.Name);
      Erase(byFile_, entries_[at].FileHash, at);
      entries_[at].FileHash = fileHash;
      Insert(byFile_, fileHash, at);
    }
    if (NameOf(entries_[at]) != tic.Name) SetName(entries_[at], tic.Name);
  }
  Entry& e = entries_[at];
  e.Crc = tic.Crc;
  e.Flags = tic.HasCrc ? kHasCrc : 0;
}

void WaitingTicIndex::Remove(std::string_view ticName) {
  if (!dir_.empty()) {
    read_.Remove(ticName);
    return;
  }
  const std::size_t at = Find(ticName);
  if (at == std::string_view::npos) return;
  Erase(byFile_, entries_[at].FileHash, at);
  Erase(byName_, UpperHash(ticName), at);
  entries_[at].Flags |= kRemoved;
  --live_;
}

std::vector<WaitingTic> WaitingTicIndex::Of(std::string_view fileName,
                                            std::string_view except) const {
  std::vector<WaitingTic> out;
  const std::string file = UpperCaseString(TrimmedValue(fileName));
  if (!dir_.empty() && !file.empty()) return InDirectoryOf(file, except);
  if (file.empty() || byFile_.empty()) return out;
  const std::uint32_t hash = UpperHash(file);
  for (std::size_t i = FirstSlot(hash, byFile_.size()); byFile_[i] != kFree;
       i = (i + 1) % byFile_.size()) {
    if (byFile_[i] == kGone) continue;
    const Entry& e = entries_[byFile_[i] - 1];
    if (e.FileHash != hash) continue;
    const Str<12> name = NameOf(e);
    if (SameUpperCase(name, except)) continue;
    WaitingTic tic;
    tic.Name = name;
    tic.File = file;
    tic.HasCrc = (e.Flags & kHasCrc) != 0;
    tic.Crc = e.Crc;
    out.push_back(std::move(tic));
  }
  std::sort(out.begin(), out.end(), ByName);
  return out;
}

std::vector<WaitingTic> WaitingTicIndex::InDirectoryOf(const std::string& upperFile,
                                                       std::string_view except) const {
  std::vector<WaitingTic> out;
  for (const Str<12>& name : read_.Of(UpperHash(upperFile))) {
    WaitingTic tic;
    // Another file whose name has the same hash, or a TIC written anew for another.
    if (SameUpperCase(name, except) || !ReadWaitingTic(dir_, name, tic) || tic.File != upperFile)
      continue;
    out.push_back(std::move(tic));
  }
  std::sort(out.begin(), out.end(), ByName);
  return out;
}
