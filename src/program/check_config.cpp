// KELDRIN.CFG, the box files and XPOINT.CFG as a start reads them, with every
// finding reported instead of ending the program at the first one.
#include "install/arealist.h"
#include "install/texts.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

struct DirSetting {
  std::string_view Key;
  Text HatchConfigRec::*Dir;
  std::string_view Written;  // what the next run writes there; empty: nothing
};
constexpr DirSetting kInbound{"INBOUND", &HatchConfigRec::InboundDir, ""};
constexpr DirSetting kOutbound{"OUTBOUND", &HatchConfigRec::OutboundDir,
                               "TIC-Dateien und Kopien können nicht geschrieben werden"};
constexpr DirSetting kAutoexec{"AUTOEXEC", &HatchConfigRec::AutoexecDir,
                               "Aufträge für Crosspoint können nicht geschrieben werden"};

struct ConfigScan {
  int BoxNo = 1;
  bool Given[3] = {};  // INBOUND, OUTBOUND, AUTOEXEC
  Text StartPath;
  bool StartPathGiven = false;
};

void TakeDirectory(const DirSetting& s, const Text& line, bool& given) {
  HatchConfig.*s.Dir = DirectoryValue(line);
  given = true;
}

void ScanConfigLine(CheckOut& out, const Text& line, ConfigScan& scan) {
  HatchConfigRec& c = HatchConfig;
  switch (KindOfConfigLine(line)) {
    case ConfigLineKind::Box: {
      if (scan.BoxNo > kMaxBoxes) {
        out.Problem("KELDRIN.CFG: mehr als zehn Boxen, die Zeile " + Utf8(line) +
                    " wird übergangen");
        return;
      }
      BoxEntry& box = c.Boxes[scan.BoxNo];
      if (!ParseBoxLine(line, box)) {
        out.Problem("KELDRIN.CFG: in der Box-Zeile " + Utf8(line) +
                    " fehlt das Komma mit der Beschreibungsart: keldrin bricht beim Start ab");
        return;
      }
      if (IsMausBoxName(box.Name)) c.HasMausBox = true;
      ++scan.BoxNo;
      break;
    }
    case ConfigLineKind::Inbound:
      TakeDirectory(kInbound, line, scan.Given[0]);
      break;
    case ConfigLineKind::StartPath:
      scan.StartPath = StartPathValue(line);
      scan.StartPathGiven = true;
      break;
    case ConfigLineKind::Outbound:
      TakeDirectory(kOutbound, line, scan.Given[1]);
      break;
    case ConfigLineKind::Autoexec:
      TakeDirectory(kAutoexec, line, scan.Given[2]);
      c.CrossPointDir = CrossPointDirOf(c.AutoexecDir);
      break;
    case ConfigLineKind::Copy:
      c.CopyToOutbound = Contains(UpperCase(line), "TRUE");
      break;
    case ConfigLineKind::Comment:
    case ConfigLineKind::Other:
      break;
  }
}

void ReportDirectory(CheckOut& out, const DirSetting& s, bool given) {
  const Text& dir = HatchConfig.*s.Dir;
  if (!given) {
    out.Line("  " + std::string(s.Key) + ": nicht angegeben");
    return;
  }
  std::string head = "  " + std::string(s.Key) + " = ";
  if (s.Written.empty())
    out.Line(head + Utf8(dir) + DirState(dir));
  else
    WritableDirLine(out, head, dir, std::string(s.Key) + "-Verzeichnis", s.Written);
  if (!IsDirectory(dir))
    out.Problem(std::string(s.Key) + "-Verzeichnis " + Utf8(dir) +
                " fehlt: keldrin bricht beim Start ab");
}

// Areas of each box, as the compiled area list would hold them.
void CountAreas(int counts[kMaxBoxes + 1], Str<12> mausData[kMaxBoxes + 1]) {
  for (const AreaEntry& entry : ReadConfigAreas()) {
    if (entry.Box < 1 || entry.Box > kMaxBoxes) continue;
    if (counts[entry.Box]++ == 0) mausData[entry.Box] = MausDataFileName(entry.AreaName);
  }
}

enum class BoxFileState { Missing, Unreadable, Read };

// The box file read as a start reads it.
BoxFileState ReadBoxFile(CheckOut& out, BoxEntry& box) {
  Text path = HatchConfig.CrossPointDir + box.BoxFile;
  if (!FileExists(path)) return BoxFileState::Missing;
  return ReadOrReport(out, Utf8(path), [&] { ReadBoxSettings(path, box); })
             ? BoxFileState::Read
             : BoxFileState::Unreadable;
}

constexpr std::string_view kBoxFileStates[] = {" (fehlt)", " (vorhanden, nicht lesbar)",
                                               " (vorhanden)"};

std::string KindText(const BoxEntry& box) {
  if (box.DescKind.empty()) return "keine";
  if (IsMausBoxName(box.Name)) return "M (Maus-Box)";
  if (box.DescKind[0] == 'L') return Utf8(box.DescKind) + " (lang)";
  return Utf8(box.DescKind);
}

}  // namespace

bool CheckProgramConfig(CheckOut& out) {
  Text path = ProgramDir() + "KELDRIN.CFG";
  if (!FileExists(path)) {
    out.Line("KELDRIN.CFG: " + Utf8(path) + " (fehlt)");
    out.Problem("KELDRIN.CFG fehlt in " + Utf8(ProgramDir()) + ": keldrin startet nicht");
    return false;
  }
  out.Line("KELDRIN.CFG: " + Utf8(path));
  ConfigScan scan;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Text line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    ScanConfigLine(out, line, scan);
  }
  FileClose(f);
  HatchConfigRec& c = HatchConfig;
  c.BoxCount = scan.BoxNo - 1;

  ReportDirectory(out, kInbound, scan.Given[0]);
  ReportDirectory(out, kOutbound, scan.Given[1]);
  ReportDirectory(out, kAutoexec, scan.Given[2]);
  if (!scan.Given[1])
    out.Problem("OUTBOUND nicht angegeben: TIC-Dateien landen im aktuellen Verzeichnis");
  if (scan.Given[2])
    out.Line("  Crosspoint-Verzeichnis = " + Utf8(c.CrossPointDir));
  else
    out.Problem("AUTOEXEC nicht angegeben: keldrin findet Crosspoint nicht");
  if (!scan.StartPathGiven) {
    out.Line("  STARTPATH: nicht angegeben");
  } else {
    out.Line("  STARTPATH = " + Utf8(scan.StartPath) + DirState(scan.StartPath));
    if (!IsDirectory(scan.StartPath))
      out.Problem("STARTPATH-Verzeichnis " + Utf8(scan.StartPath) +
                  " fehlt: der Start bleibt im aktuellen Verzeichnis");
  }
  out.Line(std::string("  COPY: ") + (c.CopyToOutbound ? "ja" : "nein"));
  return true;
}

void CheckBoxes(CheckOut& out) {
  HatchConfigRec& c = HatchConfig;
  int areas[kMaxBoxes + 1] = {};
  Str<12> mausData[kMaxBoxes + 1];
  bool areasRead =
      ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CFG"), [&] { CountAreas(areas, mausData); });
  out.Line("Boxen: " + std::to_string(c.BoxCount));
  for (int n = 1; n <= c.BoxCount; ++n) {
    BoxEntry& box = c.Boxes[n];
    std::string name = std::to_string(n) + " " + Utf8(box.Name);
    BoxFileState state = ReadBoxFile(out, box);
    bool fileThere = state != BoxFileState::Missing;
    std::string line = "  " + name + ": Boxdatei " + Utf8(c.CrossPointDir + box.BoxFile) +
                       std::string(kBoxFileStates[static_cast<int>(state)]);
    if (state == BoxFileState::Read) {
      line += ", Point " + (box.PointNumber.empty() ? std::string("-") : Utf8(box.PointNumber));
      line += box.TicPassword.empty() ? ", kein TIC-Passwort" : ", TIC-Passwort gesetzt";
      if (box.NoAnnouncement) line += ", ohne Ankündigungen";
    }
    line += ", Art " + KindText(box) + ", " + std::to_string(areas[n]) +
            (areas[n] == 1 ? " Area" : " Areas");
    if (!box.OwnAddress.empty()) line += ", eigene Adresse " + Utf8(box.OwnAddress);
    if (IsMausBoxName(box.Name) && areas[n] > 0) line += ", Maus-Datendatei " + Utf8(mausData[n]);
    out.Line(line);

    if (!fileThere)
      out.Problem("Box " + name + ": Boxdatei " + Utf8(box.BoxFile) +
                  " fehlt im Crosspoint-Verzeichnis: keldrin bricht beim Start ab");
    if (box.DescKind.empty())
      out.Problem("Box " + name + ": keine Beschreibungsart (K, M oder L) nach dem Komma");
    if (areas[n] == 0 && areasRead)
      out.Problem("Box " + name + ": keine Areas im Abschnitt [" + std::to_string(n) + "]");
    if (IsMausBoxName(box.Name) && areas[n] > 0 && !FileExists(ProgramDir() + mausData[n]))
      out.Problem("Box " + name + ": die Maus-Datendatei " + Utf8(mausData[n]) + " fehlt in " +
                  Utf8(ProgramDir()));
  }
}

void CheckCrossPointConfig(CheckOut& out) {
  HatchConfigRec& c = HatchConfig;
  Text path = c.CrossPointDir + "XPOINT.CFG";
  c.LogDir = ProgramDir();
  c.ScratchDir.clear();
  bool there = FileExists(path);
  out.Line("XPOINT.CFG: " + Utf8(path) + (there ? "" : " (fehlt)"));
  if (there)
    ReadCrossPointDirs(path, c.LogDir, c.ScratchDir);
  else
    out.Problem("XPOINT.CFG nicht gefunden: keldrin startet nicht");

  struct Dir {
    std::string_view Key;
    const Text& Value;
    std::string_view Use;
    std::string_view Unwritable;
  };
  const Dir dirs[] = {
      {"LogDir", c.LogDir, "KELDRIN.LOG und XPOINT.LOG",
       "KELDRIN.LOG kann nicht geschrieben werden"},
      {"TempDir", c.ScratchDir, "FILE_ID.DIZ", "FILE_ID.DIZ kann nicht entpackt werden"}};
  for (const Dir& d : dirs) {
    if (d.Value.empty()) {
      out.Line("  " + std::string(d.Key) + ": nicht gesetzt (das aktuelle Verzeichnis)");
      continue;
    }
    WritableDirLine(out, "  " + std::string(d.Key) + " = ", d.Value, d.Key, d.Unwritable);
    if (!IsDirectory(d.Value))
      out.Problem(std::string(d.Key) + " " + Utf8(d.Value) + " fehlt: " + std::string(d.Use) +
                  " gehen nicht");
  }
  Text colours = c.CrossPointDir + ColourFileName;
  out.Line("  Farbdatei " + Utf8(colours) +
           (FileExists(colours) ? " (vorhanden)" : " (fehlt, Standardfarben)"));
}
