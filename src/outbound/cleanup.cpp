#include "outbound/cleanup.h"

#include <set>
#include <string>
#include <vector>

#include "install/config.h"
#include "outbound/cleanup_logs.h"
#include "outbound/logdates.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

// One ordinary file of the outbound directory, as the directory search gave it.
struct OutboundFile {
  Str<12> Name;
  long Date;  // YYYYMMDD of its stamp
};

long DateOfStamp(std::uint32_t stamp) {
  DosDateTime t = UnpackDosTime(stamp);
  return t.Year * 10000L + t.Month * 100L + t.Day;
}

std::vector<OutboundFile> ListOutbound(const Text& outboundDir) {
  std::vector<OutboundFile> files;
  SearchRec rec;
  // Without the directory bit in the mask the search gives files only.
  for (int err = FindFirst(outboundDir + "*.*", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec))
    files.push_back({rec.Name, DateOfStamp(rec.Time)});
  return files;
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
    // TIC keywords are not case-sensitive.
    if (UpperCase(Copy(line, 1, 5)).sv() == "FILE ") {
      fileName = UpperCase(TrimText(Copy(line, 6), false)).str();
      break;
    }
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

void PlanCopies(const HatchConfigRec& config, const std::vector<OutboundFile>& files,
                const std::vector<Str<12>>& tics, const LastContacts& contacts,
                std::vector<CleanUpItem>& plan) {
  HatchedCopies copies = ReadHatchedCopies(config);
  std::vector<CleanUpItem> fetched;
  for (const OutboundFile& file : files) {
    if (IsTicName(file.Name)) continue;
    std::string name = UpperCase(file.Name).str();
    // When in doubt the copy stays: a line the clean-up cannot read names it.
    if (copies.Doubtful.contains(name)) continue;
    auto it = copies.ByName.find(name);
    if (it != copies.ByName.end() && FetchedByAll(it->second, contacts))
      fetched.push_back({config.OutboundDir + file.Name, LastHatchBox(it->second)});
  }
  if (fetched.empty()) return;
  // A TIC file still waiting needs the file it names.
  std::set<std::string> named;
  for (const Str<12>& tic : tics) {
    std::string name;
    if (!TicFileLine(config.OutboundDir, tic, name)) return;
    named.insert(name);
  }
  for (const CleanUpItem& item : fetched)
    if (!named.contains(UpperCase(Copy(item.Path, config.OutboundDir.size() + 1)).str()))
      plan.push_back(item);
}

// Leftovers of a run that was killed while it wrote there.
void PlanStaleTemporaries(const Text& dir, std::vector<CleanUpItem>& plan) {
  if (dir.empty()) return;
  SearchRec rec;
  for (int err = FindFirst(dir + "*.$$$", kAttrArchive, rec); err == kErrNone; err = FindNext(rec))
    if (IsStaleTempName(rec.Name)) plan.push_back({dir + rec.Name, 0});
}

}  // namespace

char BoxTicChar(int boxNo) {
  return boxNo == 10 ? 'X' : static_cast<char>('0' + boxNo);
}

std::vector<CleanUpItem> PlanCleanUp(const HatchConfigRec& c) {
  std::vector<CleanUpItem> plan;
  PlanStaleTemporaries(c.OutboundDir, plan);
  PlanStaleTemporaries(c.AutoexecDir, plan);
  // Without an outbound directory there is nothing of ours to clean up; the
  // current directory is not it.
  if (c.OutboundDir.empty()) return plan;
  LastContacts contacts = ReadLastContacts(c);
  std::vector<OutboundFile> files;
  for (OutboundFile& file : ListOutbound(c.OutboundDir)) {
    bool stale = false;
    for (const CleanUpItem& item : plan) stale = stale || item.Path == c.OutboundDir + file.Name;
    if (!stale) files.push_back(file);
  }
  std::vector<Str<12>> waiting;
  for (const OutboundFile& file : files) {
    if (!IsTicName(file.Name)) continue;
    int box = BoxOfTicName(c, file.Name);
    if (box != 0 && contacts.Date[box] != 0 && file.Date < contacts.Date[box])
      plan.push_back({c.OutboundDir + file.Name, box});
    else
      waiting.push_back(file.Name);
  }
  if (FileExists(c.LogDir + "KELDRIN.LOG") && c.CopyToOutbound && !Contains(c.CommandLine, "-DEL"))
    PlanCopies(c, files, waiting, contacts, plan);
  return plan;
}

void CleanUpSentFiles(const HatchConfigRec& config) {
  for (const CleanUpItem& item : PlanCleanUp(config)) {
    // A temporary file that will not go is left to the next start.
    if (item.BoxNo == 0)
      DeleteFile(item.Path);
    else
      Must(DeleteFile(item.Path));
  }
}
