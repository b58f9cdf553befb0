#include "outbound/cleanup.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "install/config.h"
#include "outbound/cleanup_logs.h"
#include "outbound/logdates.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

long DateOfStamp(std::uint32_t stamp) {
  DosDateTime t = UnpackDosTime(stamp);
  return t.Year * 10000L + t.Month * 100L + t.Day;
}

bool IsTicName(std::string_view name) {
  return name.starts_with("TK") && name.size() >= 4 && name.ends_with(".TIC");
}

// The box whose character stands third in a TIC file's name; 0 for none.
int BoxOfTicName(const HatchConfigRec& config, std::string_view name) {
  for (int n = 1; n <= BoxCount(config); ++n)
    if (name.size() > 2 && name[2] == BoxTicChar(n)) return n;
  return 0;
}

// The file a TIC file hands over, in upper case; false when it cannot be read.
bool TicFileLine(const Text& outboundDir, std::string_view ticName, std::string& fileName) {
  DosFile f;
  if (FileOpen(f, outboundDir + ticName, FileMode::Read) != kErrNone) return false;
  Text line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    // TIC keywords are not case-sensitive; a File line without a name
    // hands nothing over, and a later one may still name the file.
    if (UpperCase(Copy(line, 1, 5)).sv() != "FILE ") continue;
    const Text name = TrimText(Copy(line, 6), false);
    if (name.empty()) continue;
    fileName = UpperCase(name).str();
    break;
  }
  FileClose(f);
  return true;
}

// Every box a copy was hatched to has called since its latest hatch to it.
bool FetchedByAll(const CopyHatches& hatches, const LastContacts& contacts) {
  if (hatches.OtherBox) return false;
  for (int n = 1; n <= kMaxBoxes; ++n) {
    long hatched = hatches.Latest[n];
    if (hatched != 0 && hatched >= contacts.Date[n]) return false;
  }
  return true;
}

// The box a copy went to last.
int LastHatchBox(const CopyHatches& hatches) {
  int box = 0;
  for (int n = 1; n <= kMaxBoxes; ++n)
    if (hatches.Latest[n] != 0 && (box == 0 || hatches.Latest[n] >= hatches.Latest[box])) box = n;
  return box;
}

// The box of a TIC file that its box has fetched: the box has called since
// the file's date; 0 while it waits.
int FetchedTicBox(const HatchConfigRec& config, std::string_view name, std::uint32_t stamp,
                  const LastContacts& contacts) {
  int box = BoxOfTicName(config, name);
  return box != 0 && contacts.Date[box] != 0 && DateOfStamp(stamp) < contacts.Date[box] ? box : 0;
}

// The fetched copies minus those a TIC file still waiting names; none when
// a waiting TIC file cannot be read.
void KeepNamedCopies(const HatchConfigRec& config, const std::vector<CleanUpItem>& fetched,
                     const LastContacts& contacts,
                     const std::function<void(const CleanUpItem&)>& take) {
  const Text& dir = config.OutboundDir;
  auto nameOf = [&](const CleanUpItem& item) {
    return UpperCase(Copy(item.Path, dir.size() + 1)).str();
  };
  std::set<std::string> named;
  for (const CleanUpItem& item : fetched) named.insert(nameOf(item));
  std::set<std::string> needed;
  SearchRec rec;
  rec.InDirectoryOrder = true;
  for (int err = FindFirst(dir + "TK*.TIC", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    if (FetchedTicBox(config, rec.Name, rec.Time, contacts) != 0) continue;
    std::string name;
    if (!TicFileLine(dir, rec.Name, name)) return;
    if (named.contains(name)) needed.insert(name);
  }
  for (const CleanUpItem& item : fetched)
    if (!needed.contains(nameOf(item))) take(item);
}

// Leftovers of a run that was killed while it wrote there.
void PlanStaleTemporaries(const Text& dir, std::vector<CleanUpItem>& plan) {
  if (dir.empty()) return;
  SearchRec rec;
  for (int err = FindFirst(dir + "*.$$$", kAttrArchive, rec); err == kErrNone; err = FindNext(rec))
    if (IsStaleTempName(rec.Name)) plan.push_back({dir + rec.Name, 0});
}

// Each file to delete, as soon as it is known; the outbound directory is
// read one file at a time, so nothing is kept of a file that stays.
void VisitCleanUp(const HatchConfigRec& c, const std::function<void(const CleanUpItem&)>& take) {
  std::vector<CleanUpItem> stale;
  PlanStaleTemporaries(c.OutboundDir, stale);
  PlanStaleTemporaries(c.AutoexecDir, stale);
  // Without an outbound directory there is nothing of ours to clean up; the
  // current directory is not it.
  if (c.OutboundDir.empty()) {
    for (const CleanUpItem& item : stale) take(item);
    return;
  }
  // The logs first: when one cannot be read, nothing goes.
  LastContacts contacts = ReadLastContacts(c);
  const bool copies =
      FileExists(c.LogDir + "KELDRIN.LOG") && c.CopyToOutbound && !Contains(c.CommandLine, "-DEL");
  const HatchedCopies hatched = copies ? ReadHatchedCopies(c) : HatchedCopies();
  for (const CleanUpItem& item : stale) take(item);
  std::vector<CleanUpItem> fetchedTics, fetched;
  SearchRec rec;
  // Read in the directory's own order, nothing is held of a file that stays;
  // what goes, goes in name order once the whole directory is read.
  rec.InDirectoryOrder = true;
  // Without the directory bit in the mask the search gives files only.
  for (int err = FindFirst(c.OutboundDir + "*.*", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    const Text path = c.OutboundDir + rec.Name;
    if (std::ranges::any_of(stale, [&](const CleanUpItem& item) { return item.Path == path; }))
      continue;
    if (IsTicName(rec.Name)) {
      if (int box = FetchedTicBox(c, rec.Name, rec.Time, contacts))
        fetchedTics.push_back({path, box});
      continue;
    }
    if (!copies) continue;
    std::string name = UpperCase(rec.Name).str();
    // When in doubt the copy stays: a line the clean-up cannot read names it.
    if (hatched.Doubtful.contains(name)) continue;
    auto it = hatched.ByName.find(name);
    if (it != hatched.ByName.end() && FetchedByAll(it->second, contacts))
      fetched.push_back({path, LastHatchBox(it->second)});
  }
  auto byName = [](const CleanUpItem& a, const CleanUpItem& b) {
    return a.Path.sv() < b.Path.sv();
  };
  std::ranges::sort(fetchedTics, byName);
  std::ranges::sort(fetched, byName);
  for (const CleanUpItem& item : fetchedTics) take(item);
  // A TIC file still waiting needs the file it names.
  if (!fetched.empty()) KeepNamedCopies(c, fetched, contacts, take);
}

}  // namespace

char BoxTicChar(int boxNo) {
  return boxNo == 10 ? 'X' : static_cast<char>('0' + boxNo);
}

std::vector<CleanUpItem> PlanCleanUp(const HatchConfigRec& config) {
  std::vector<CleanUpItem> plan;
  VisitCleanUp(config, [&](const CleanUpItem& item) { plan.push_back(item); });
  return plan;
}

void CleanUpSentFiles(const HatchConfigRec& config) {
  VisitCleanUp(config, [](const CleanUpItem& item) {
    // A temporary file that will not go is left to the next start.
    if (item.BoxNo == 0)
      DeleteFile(item.Path);
    else
      Must(DeleteFile(item.Path));
  });
}
