/*
 * Turns the area lines of KELDRIN.CFG into fixed-size records in KELDRIN.LST and fills in the Maus
 * fields of a job. PrepareAreaList first brings the list up to date, because the lookup of a Maus
 * data file reads the list and not the configuration. ScanAreaLine does the parsing for both the
 * compiled list and ReadConfigAreas. It keeps the current box in an AreaScan, so lines must come
 * in file order with the same scan.
 */
#include "install/arealist.h"

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "install/texts.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

void CompileAreaList(const HatchConfigRec& c, const Text& cfgPath, const Text& listPath,
                     std::uint32_t cfgStamp) {
  WriteAt(11, c.TopRow + 16, c.Colours[3], CompilingAreaListText);
  FlushDisks();
  DosFile list;
  Must(FileOpen(list, listPath, FileMode::Create));
  DosFile cfg;
  Must(FileOpen(cfg, cfgPath, FileMode::Read));
  AreaScan scan;
  Str<80> line;
  while (!FileEof(cfg)) {
    ReadLn(cfg, line);
    AreaEntry entry;
    if (!ScanAreaLine(line, scan, entry)) continue;
    std::uint8_t record[kAreaRecordSize];
    EncodeAreaEntry(entry, record);
    BlockWrite(list, record, sizeof record);
  }
  FileClose(cfg);
  // Gives the list the configuration's time, which PrepareAreaList compares on the next run. It
  // has to follow the last record, since a later write would change the time again.
  SetFileTime(list, cfgStamp);
  FileClose(list);
  FlushDisks();
}

}  // namespace

// The first line containing the key decides; without one the name stays empty.
Str<80> MausNameOf(const HatchConfigRec& config, const BoxEntry& box) {
  DosFile f;
  Must(FileOpen(f, config.CrossPointDir + box.BoxFile, FileMode::Read));
  Str<80> line, name;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (Contains(line, MausNameKey)) {
      name = Copy(TrimText(line, true), 10, 70);
      break;
    }
  }
  FileClose(f);
  return name;
}

namespace {

// The part before ":" of the box's first area line; false when it has none.
bool MausDataFileOf(int boxNo, const Text& listPath, Str<12>& name) {
  DosFile f;
  Must(FileOpen(f, listPath, FileMode::Read));
  AreaEntry entry;
  bool found = false;
  while (!found && ReadAreaEntry(f, entry)) found = entry.Box == boxNo;
  FileClose(f);
  if (!found) return false;
  // The loop stopped at the match, so entry still holds the box's first area.
  name = MausDataFileName(entry.AreaName);
  return true;
}

}  // namespace

// Reads the configuration itself, so the result does not depend on the compiled list.
std::vector<AreaEntry> ReadConfigAreas() {
  std::vector<AreaEntry> areas;
  DosFile cfg;
  Must(FileOpen(cfg, ProgramDir() + "KELDRIN.CFG", FileMode::Read));
  AreaScan scan;
  Str<80> line;
  while (!FileEof(cfg)) {
    ReadLn(cfg, line);
    AreaEntry entry;
    if (ScanAreaLine(line, scan, entry)) areas.push_back(entry);
  }
  FileClose(cfg);
  return areas;
}

// Pos counts from 1 and gives 0 for no match: "AB:CD" has its colon at 3 and yields "AB"; a name
// without a colon is used whole.
Str<12> MausDataFileName(std::string_view areaName) {
  std::size_t colon = Pos(":", areaName);
  return colon ? areaName.substr(0, colon - 1) : areaName;
}

bool ScanAreaLine(std::string_view line, AreaScan& scan, AreaEntry& entry) {
  std::size_t open = Pos("[", line);
  std::size_t close = Pos("]", line);
  if (open && close) {
    long value = 0;
    // For "[12]" open is 1 and close is 4, so two characters from offset 1 give "12". Reversed
    // brackets give an empty number.
    Text number = close > open ? line.substr(open, close - open - 1) : std::string_view();
    if (!DecimalValue(number, value)) value = 0;
    // Only the low byte is kept: [300] becomes box 44.
    scan.Box = static_cast<std::uint8_t>(value & 0xFF);
    scan.InSection = true;
  }
  if (TrimText(line, true).empty() || open || line.starts_with(";") || !scan.InSection)
    return false;
  entry.Box = scan.Box;
  entry.AreaName = line;
  return true;
}

HatchStep PrepareAreaList(HatchJobRec& job, const HatchConfigRec& config) {
  Text cfgPath = ProgramDir() + "KELDRIN.CFG";
  Text listPath = ProgramDir() + "KELDRIN.LST";
  bool listExists = FileExists(listPath);
  std::uint32_t cfgStamp = 0, listStamp = 0;
  Must(GetFileStamp(cfgPath, cfgStamp));
  if (listExists) Must(GetFileStamp(listPath, listStamp));
  // Tests for a different stamp, not a newer one, so putting back an older configuration also
  // rebuilds the list.
  if (!listExists || cfgStamp != listStamp) CompileAreaList(config, cfgPath, listPath, cfgStamp);

  const BoxEntry& box = config.Boxes[job.BoxNo];
  // Cleared first, so that a box of another kind ends with both empty and IsMaus false.
  job.MausDataFile.clear();
  job.MausName.clear();
  if (IsMausBoxName(box.Name)) {
    job.MausName = MausNameOf(config, box);
    Str<12> dataFile;
    if (!MausDataFileOf(job.BoxNo, listPath, dataFile) || !FileExists(ProgramDir() + dataFile)) {
      // The main window is up: the line also goes to the restored terminal.
      ConWriteLn(NoMausDataText);
      PrintAfterRestore(NoMausDataText);
      ErrorBeep();
      Delay(1500);
      return HatchStep::EndRun;
    }
    job.MausDataFile = dataFile;
  }
  job.IsMaus = !job.MausDataFile.empty();
  return HatchStep::GoOn;
}
