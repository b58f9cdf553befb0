/*
 * Finds waiting TICs by file name in two steps: the slots give candidates by hash, then a
 * candidate's text is read again and its File compared exactly. Put and Remove change only the
 * slots.
 */
#include "output/waitingindex.h"

#include <algorithm>

#include "tui/textutil.h"

std::uint32_t WaitingTicIndex::FileHash(std::string_view upperName) {
  // FNV-1a over the upper-case form.
  std::uint32_t h = 2166136261u;
  for (char c : upperName) {
    h ^= static_cast<unsigned char>(UpCaseChar(c));
    h *= 16777619u;
  }
  return h;
}

void WaitingTicIndex::Put(const WaitingTic& tic) {
  // A TIC that names no file must not stay findable under an earlier hash.
  if (tic.File.empty())
    Remove(tic.Name);
  else
    slots_.Put(FileHash(tic.File), tic.Name);
}

void WaitingTicIndex::Remove(std::string_view ticName) {
  slots_.Remove(ticName);
}

std::vector<WaitingTic> WaitingTicIndex::Of(std::string_view fileName,
                                            std::string_view except) const {
  std::vector<WaitingTic> out;
  // Brought to the form ParseWaitingTic gives tic.File, since the comparison below is exact.
  const std::string file = UpperCaseString(TrimmedValue(fileName));
  if (file.empty()) return out;
  for (const Str<12>& name : slots_.Of(FileHash(file))) {
    WaitingTic tic;
    // Another file whose name has the same hash, or a TIC written anew for another.
    if (SameUpperCase(name, except) || !ReadWaitingTic(dir_, name, tic) || tic.File != file)
      continue;
    out.push_back(std::move(tic));
  }
  // The slots return candidates in probing order, not by name.
  std::sort(out.begin(), out.end(),
            [](const WaitingTic& a, const WaitingTic& b) { return a.Name < b.Name; });
  return out;
}
