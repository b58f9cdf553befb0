#include "program/check.h"

#include <cstdio>

#include "autosend/records.h"
#include "install/texts.h"
#include "install/usage.h"
#include "platform/cp437.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "program/program.h"
#include "tui/dirlist.h"
#include "tui/texts.h"
#include "tui/textutil.h"

void CheckDrives(CheckOut& out) {
  std::string setting = GetEnv("KELDRIN_DRIVES");
  out.Line(setting.empty() ? "Laufwerke (KELDRIN_DRIVES nicht gesetzt):"
                           : "Laufwerke (KELDRIN_DRIVES=" + setting + "):");
  for (const std::string& entry : UnusedDriveEntries(setting))
    out.Problem("KELDRIN_DRIVES: der Eintrag " + entry + " wird übergangen");
  for (const MappedDrive& d : MappedDrives()) {
    std::string drive = std::string(1, d.Letter) + ":";
    out.Line("  " + drive + " = " + d.HostRoot + (d.Exists ? " (vorhanden)" : " (fehlt)"));
    if (!d.Exists) out.Problem("Laufwerk " + drive + " das Verzeichnis " + d.HostRoot + " fehlt");
  }
  std::string rows = GetEnv("KELDRIN_ROWS");
  if (!rows.empty() && rows != "25" && rows != "43" && rows != "50")
    out.Problem("KELDRIN_ROWS=" + rows + ": nur 25, 43 oder 50, es gelten 25 Zeilen");
  Text home = ProgramDir();
  WritableDirLine(out, "Programmverzeichnis (KELDRIN_HOME): ", home, "Programmverzeichnis",
                  "KELDRIN.LST und KELDRIN.LCK können nicht angelegt werden");
  if (!IsDirectory(home))
    out.Problem("Programmverzeichnis " + Utf8(home) + " fehlt: KELDRIN.CFG kann dort nicht liegen");
}

bool IsCheckCommand(std::string_view commandTail) {
  return Trimmed(commandTail) == "--check";
}

CheckReport CheckInstallation() {
  HatchConfig = HatchConfigRec{};
  HatchConfig.CommandLine = UpperCase(CommandTail());
  CheckOut out;
  out.Line("Prüfung der Installation von " + std::string(ProgramTitleText) + " " +
           std::string(EditionText));
  if (RunsAsRoot())
    out.Line(
        "Hinweis: Prüfung als root. root schreibt auch in schreibgeschützte Verzeichnisse; ob "
        "der Benutzer, unter dem keldrin läuft, dort schreiben kann, zeigt nur eine Prüfung als "
        "dieser Benutzer.");
  CheckDrives(out);
  const HatchConfigRec& c = HatchConfig;
  bool configRead = false;
  ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CFG"),
               [&] { configRead = CheckProgramConfig(out); });
  if (configRead) {
    CheckBoxes(out);
    ReadOrReport(out, Utf8(c.CrossPointDir + "XPOINT.CFG"), [&] { CheckCrossPointConfig(out); });
    Contacts contacts;
    bool contactsRead = ReadOrReport(out, Utf8(c.LogDir + CrossPointLogName),
                                     [&] { contacts = CheckContacts(out); });
    ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CRU"), [&] { CheckArchivers(out); });
    ReadOrReport(out, Utf8(AutoSendFileName()), [&] { CheckAutoSend(out); });
    // The clean-up reads XPOINT.LOG again, KELDRIN.LOG and the TIC files.
    if (!contactsRead)
      out.Line("Beim nächsten Start gelöscht: unbekannt, XPOINT.LOG ist nicht lesbar");
    else
      ReadOrReport(
          out, Utf8(c.LogDir + "KELDRIN.LOG") + " oder eine TIC-Datei in " + Utf8(c.OutboundDir),
          [&] {
            CheckHatchLog(out);
            CheckOutbound(out, contacts);
          });
  }
  if (out.Problems == 0)
    out.Line("Keine Probleme gefunden.");
  else
    out.Line(std::to_string(out.Problems) +
             (out.Problems == 1 ? " Problem gefunden." : " Probleme gefunden."));
  return {out.Lines, out.Problems};
}

int RunCheck(int argc, char** argv) {
  bool problems = false;
  // A file that cannot be read ends the check as it would end a start.
  int code = RunOnMachine(argc, argv, [&problems] {
    CheckReport report = CheckInstallation();
    std::fputs(report.Text.c_str(), stdout);
    std::fflush(stdout);
    problems = report.Problems != 0;
  });
  return code != kExitNormal ? code : problems ? 1 : 0;
}
