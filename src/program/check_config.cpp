// KELDRIN.CFG, the box files and XPOINT.CFG as a start reads them, with every
// finding reported instead of ending the program at the first one.
#include "install/arealist.h"
#include "install/texts.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

// What the next run writes into each of kConfigDirectories; empty: nothing.
constexpr std::string_view kWrittenInto[] = {"", OutboundUnwritableText, AutoexecUnwritableText};

// What one pass over KELDRIN.CFG gathers beside the record. BoxNo is the next free slot, not the
// number of boxes, and starts at 1 because slot 0 of the box table is not filled.
struct ConfigScan {
  int BoxNo = 1;
  bool Given[3] = {};  // as kConfigDirectories
  Text StartPath;
  bool StartPathGiven = false;
};

void ScanConfigLine(CheckOut& out, HatchConfigRec& c, const Text& line, ConfigScan& scan) {
  const ConfigLineKind kind = TakeConfigSetting(line, c);
  if (const int d = ConfigDirectoryIndex(kind); d >= 0) {
    scan.Given[d] = true;
  } else if (kind == ConfigLineKind::Box) {
    // BoxNo reaches kMaxBoxes + 1 once every slot is taken. Each further box line is then reported
    // and dropped before it can index past the last slot.
    if (scan.BoxNo > kMaxBoxes) {
      out.Problem(TooManyBoxesText(Utf8(line)));
      return;
    }
    BoxEntry& box = c.Boxes[scan.BoxNo];
    // A refused line does not advance BoxNo, so the next box line reuses the slot. If the second
    // of three box lines is refused, the third becomes box 2.
    if (!ParseBoxLine(line, box)) {
      out.Problem(BoxLineWithoutKindText(Utf8(line)));
      return;
    }
    if (IsMausBoxName(box.Name)) c.HasMausBox = true;
    ++scan.BoxNo;
  } else if (kind == ConfigLineKind::StartPath) {
    scan.StartPath = StartPathValue(line);
    scan.StartPathGiven = true;
  }
}

// The index d selects the same directory in kConfigDirectories, kWrittenInto and
// ConfigScan::Given, so the three must keep one order. An empty entry in kWrittenInto means that
// only the existence of the directory is tested, not whether it can be written.
void ReportDirectory(CheckOut& out, const HatchConfigRec& c, int d, bool given) {
  const std::string_view key = kConfigDirectories[d].Key;
  const std::string_view written = kWrittenInto[d];
  const Text& dir = c.*kConfigDirectories[d].Dir;
  if (!given) {
    out.Line(NotGivenLineText(key));
    return;
  }
  std::string head = "  " + std::string(key) + " = ";
  if (written.empty())
    out.Line(head + Utf8(dir) + DirState(dir));
  else
    WritableDirLine(out, head, dir, DirectoryOfText(key), written);
  // WritableDirLine only shows a missing directory and raises no problem for it, so this one test
  // serves both branches above without counting twice.
  if (!IsDirectory(dir)) out.Problem(DirMissingStopText(key, Utf8(dir)));
}

// Areas of each box, as the compiled area list would hold them.
void CountAreas(int counts[kMaxBoxes + 1], Str<12> mausData[kMaxBoxes + 1]) {
  for (const AreaEntry& entry : ReadConfigAreas()) {
    // The arrays have kMaxBoxes + 1 elements and are used from 1, so any other box number is
    // passed over before it can index them.
    if (entry.Box < 1 || entry.Box > kMaxBoxes) continue;
    // The increment yields the old count, so only a box's first area sets the file name. Three
    // areas leave the count at 3 and the name made from the first.
    if (counts[entry.Box]++ == 0) mausData[entry.Box] = MausDataFileName(entry.AreaName);
  }
}

// The values index kBoxFileStates, so both must be changed together and in the same order.
enum class BoxFileState { Missing, Unreadable, Read };

// The box file read as a start reads it.
BoxFileState ReadBoxFile(CheckOut& out, const HatchConfigRec& c, BoxEntry& box) {
  Text path = c.CrossPointDir + box.BoxFile;
  if (!FileExists(path)) return BoxFileState::Missing;
  // An unreadable file has already been reported as a problem at this point; the caller adds one
  // only for Missing.
  return ReadOrReport(out, Utf8(path), [&] { ReadBoxSettings(path, c.CommandLine, box); })
             ? BoxFileState::Read
             : BoxFileState::Unreadable;
}

constexpr std::string_view kBoxFileStates[] = {MissingText, ThereUnreadableText, ThereText};

// The empty kind must be tested first, since a later test reads its first character. The Maus test
// comes before the one for "L", so a Maus box is shown as such whatever its kind says.
std::string KindText(const BoxEntry& box) {
  if (box.DescKind.empty()) return NoKindText;
  if (IsMausBoxName(box.Name)) return MausKindText;
  if (box.DescKind[0] == 'L') return LongKindText(Utf8(box.DescKind));
  return Utf8(box.DescKind);
}

}  // namespace

bool CheckProgramConfig(CheckOut& out, HatchConfigRec& c) {
  Text path = ProgramDir() + "KELDRIN.CFG";
  if (!FileExists(path)) {
    out.Line("KELDRIN.CFG: " + Utf8(path) + MissingText);
    out.Problem(ConfigMissingText(Utf8(ProgramDir())));
    return false;
  }
  out.Line("KELDRIN.CFG: " + Utf8(path));
  ConfigScan scan;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Text line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    ScanConfigLine(out, c, line, scan);
  }
  FileClose(f);
  // BoxNo is one past the last accepted box: three accepted lines leave it at 4 and give a count
  // of 3.
  c.BoxCount = scan.BoxNo - 1;

  for (int d = 0; d < 3; ++d) ReportDirectory(out, c, d, scan.Given[d]);
  // Entries 1 and 2 are problems when not given, while entry 0 gets only the line that
  // ReportDirectory writes.
  if (!scan.Given[1]) out.Problem(NoOutboundText);
  if (scan.Given[2])
    out.Line(CrossPointDirLineText(Utf8(c.CrossPointDir)));
  else
    out.Problem(NoAutoexecText);
  if (!scan.StartPathGiven) {
    out.Line(NotGivenLineText("STARTPATH"));
  } else {
    out.Line("  STARTPATH = " + Utf8(scan.StartPath) + DirState(scan.StartPath));
    if (!IsDirectory(scan.StartPath)) out.Problem(StartPathMissingText(Utf8(scan.StartPath)));
  }
  out.Line(CopyLineText(c.CopyToOutbound));
  // True means that the file was there and was read to its end, not that it was free of problems,
  // so the later sections still run on a faulty configuration.
  return true;
}

void CheckBoxes(CheckOut& out, HatchConfigRec& c) {
  int areas[kMaxBoxes + 1] = {};
  Str<12> mausData[kMaxBoxes + 1];
  // After a failed read the counts may be incomplete. The flag then holds back the "without areas"
  // problem below, which would otherwise blame each box for the one read error.
  bool areasRead =
      ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CFG"), [&] { CountAreas(areas, mausData); });
  out.Line(BoxCountText(c.BoxCount));
  for (int n = 1; n <= c.BoxCount; ++n) {
    BoxEntry& box = c.Boxes[n];
    std::string name = std::to_string(n) + " " + Utf8(box.Name);
    BoxFileState state = ReadBoxFile(out, c, box);
    bool fileThere = state != BoxFileState::Missing;
    std::string line = BoxFileLineText(name, Utf8(c.CrossPointDir + box.BoxFile)) +
                       std::string(kBoxFileStates[static_cast<int>(state)]);
    // The point number, password and announcement flag come from the box file, so they are shown
    // only when it was read completely.
    if (state == BoxFileState::Read) {
      line += PointPartText(Utf8(box.PointNumber));
      line += box.TicPassword.empty() ? NoTicPasswordText : TicPasswordText;
      if (box.NoAnnouncement) line += NoAnnouncementText;
    }
    line += KindAndAreasText(KindText(box), areas[n]);
    if (!box.OwnAddress.empty()) line += OwnAddressPartText(Utf8(box.OwnAddress));
    if (IsMausBoxName(box.Name) && areas[n] > 0) line += MausDataPartText(Utf8(mausData[n]));
    out.Line(line);

    if (!fileThere) out.Problem(BoxFileMissingText(name, Utf8(box.BoxFile)));
    if (box.DescKind.empty()) out.Problem(BoxWithoutKindText(name));
    if (areas[n] == 0 && areasRead) out.Problem(BoxWithoutAreasText(name, n));
    // The file name is set only for a box with at least one area, so the count has to be tested
    // before the name is used.
    if (IsMausBoxName(box.Name) && areas[n] > 0 && !FileExists(ProgramDir() + mausData[n]))
      out.Problem(MausDataMissingText(name, Utf8(mausData[n]), Utf8(ProgramDir())));
  }
}

void CheckCrossPointConfig(CheckOut& out, HatchConfigRec& c) {
  Text path = c.CrossPointDir + "XPOINT.CFG";
  // The defaults go in before the file is looked for. Without XPOINT.CFG the log directory is
  // therefore the program directory, where the later sections then look for their logs, and the
  // scratch directory is reported as not set.
  c.LogDir = ProgramDir();
  c.ScratchDir.clear();
  bool there = FileExists(path);
  out.Line("XPOINT.CFG: " + Utf8(path) + (there ? "" : MissingText));
  if (there)
    ReadCrossPointDirs(path, c.LogDir, c.ScratchDir);
  else
    out.Problem(XPointCfgMissingText);

  struct Dir {
    std::string_view Key;
    const Text& Value;
    std::string_view Use;
    std::string_view Unwritable;
  };
  const Dir dirs[] = {{"LogDir", c.LogDir, LogDirUseText, LogDirUnwritableText},
                      {"TempDir", c.ScratchDir, "FILE_ID.DIZ", TempDirUnwritableText}};
  for (const Dir& d : dirs) {
    // An empty value is only noted; the tests below need a directory to work on.
    if (d.Value.empty()) {
      out.Line(NotSetLineText(d.Key));
      continue;
    }
    WritableDirLine(out, "  " + std::string(d.Key) + " = ", d.Value, d.Key, d.Unwritable);
    if (!IsDirectory(d.Value)) out.Problem(DirGoneText(d.Key, Utf8(d.Value), d.Use));
  }
  Text colours = c.CrossPointDir + ColourFileName;
  out.Line(ColourFileLineText(Utf8(colours), FileExists(colours)));
}
