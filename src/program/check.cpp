/*
 * Builds the text and problem count of the installation report and turns the count into an exit
 * code. RunCheck starts the machine and runs CheckInstallation on it, which hands one CheckOut
 * through the sections in a fixed order. The order matters because the sections share the
 * configuration record: KELDRIN.CFG fills it first, XPOINT.CFG then sets the log directory, and
 * the log and clean-up sections build their paths from both. When KELDRIN.CFG gives no
 * configuration, only the closing summary follows.
 */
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
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/texts.h"
#include "tui/textutil.h"

void CheckDrives(CheckOut& out) {
  std::string setting = GetEnv("KELDRIN_DRIVES");
  out.Line(DrivesHeadText(setting));
  for (const std::string& entry : UnusedDriveEntries(setting))
    out.Problem(UnusedDriveEntryText(entry));
  for (const MappedDrive& d : MappedDrives()) {
    std::string drive = std::string(1, d.Letter) + ":";
    out.Line("  " + drive + " = " + d.HostRoot + (d.Exists ? ThereText : MissingText));
    if (!d.Exists) out.Problem(DriveDirMissingText(drive, d.HostRoot));
  }
  std::string rows = GetEnv("KELDRIN_ROWS");
  // The comparison is on the text, so "025" is a problem although its number is 25, while an empty
  // value passes.
  if (!rows.empty() && rows != "25" && rows != "43" && rows != "50")
    out.Problem(RowsWrongText(rows));
  Text home = ProgramDir();
  WritableDirLine(out, HomeHeadText, home, HomeWhatText, HomeUnwritableText);
  if (!IsDirectory(home)) out.Problem(HomeMissingText(Utf8(home)));
}

bool IsCheckCommand(std::string_view commandTail) {
  return Trimmed(commandTail) == "--check";
}

CheckReport CheckInstallation(HatchConfigRec& c) {
  c = HatchConfigRec{};
  c.CommandLine = UpperCase(CommandTail());
  CheckOut out;
  out.Line(CheckHeadText(ProgramTitleText, EditionText));
  if (RunsAsRoot()) out.Line(RootNoteText);
  CheckDrives(out);
  // Stays false both when CheckProgramConfig returns false and when its reading breaks off before
  // the assignment.
  bool configRead = false;
  ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CFG"),
               [&] { configRead = CheckProgramConfig(out, c); });
  if (configRead) {
    CheckBoxes(out, c);
    ReadOrReport(out, Utf8(c.CrossPointDir + "XPOINT.CFG"), [&] { CheckCrossPointConfig(out, c); });
    Contacts contacts;
    // True also when there is no log at all, since CheckContacts then returns normally with empty
    // contacts. Only a failed read gives false and replaces the clean-up section by a single line.
    bool contactsRead = ReadOrReport(out, Utf8(c.LogDir + CrossPointLogName),
                                     [&] { contacts = CheckContacts(out, c); });
    ReadOrReport(out, Utf8(ProgramDir() + "KELDRIN.CRU"), [&] { CheckArchivers(out); });
    ReadOrReport(out, Utf8(AutoSendFileName()), [&] { CheckAutoSend(out, c); });
    // The clean-up reads XPOINT.LOG again, KELDRIN.LOG and the TIC files.
    if (!contactsRead)
      out.Line(CleanUpUnknownText);
    else
      ReadOrReport(out, LogOrTicText(Utf8(c.LogDir + "KELDRIN.LOG"), Utf8(c.OutboundDir)), [&] {
        CheckHatchLog(out, c);
        CheckOutbound(out, c, contacts);
      });
  }
  if (out.Problems == 0)
    out.Line(NoProblemsText);
  else
    out.Line(ProblemsFoundText(out.Problems));
  return {out.Lines, out.Problems};
}

int RunCheck(int argc, char** argv) {
  bool problems = false;
  // A file that cannot be read ends the check as it would end a start.
  ProgramState state;
  int code = RunOnMachine(argc, argv, MachineStart::Plain, [&problems, &state] {
    CheckReport report = CheckInstallation(state.Installation);
    std::fputs(report.Text.c_str(), stdout);
    std::fflush(stdout);
    problems = report.Problems != 0;
  });
  // A code other than kExitNormal wins over the findings, so 1 is returned for problems only after
  // a normal run.
  return code != kExitNormal ? code : problems ? 1 : 0;
}
