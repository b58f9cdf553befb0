/*
 * Exercises the installation check behind --check: the command-line match, the drive map entries,
 * the program lookup and the full German report. Most cases build a scratch installation on disk,
 * map it as drive C: with Start, and let Run produce the report while verifying that the
 * installation stays as it was. The expected text and problem count are then compared literally,
 * so wording and order belong to the contract. The last test also runs the real start and compares
 * what it deletes with what the report announced. Shared state is the process environment, above
 * all PATH, which the fixture replaces and puts back.
 */
#include "program/check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "autosend/records.h"
#include "config_scratch.h"
#include "install/config.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/program.h"
#include "support/xpointlog.h"
#include "tui/toolkit.h"

namespace fs = std::filesystem;

namespace {

// The installation under test, and a PATH of its own that holds exactly the
// archiver programs a case asks for.
class Check : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;

 public:
  // PATH is saved before Programs overwrites it. The program directory takes the installation's
  // name plus "-bin", so it lies beside the installation and not inside the tree that the tests
  // inspect.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    bin_ = install.Root().string() + "-bin";
    fs::create_directories(bin_);
    Programs({"unzip", "zip", "arj", "lha"});
    for (const char* name : kSettings) {
      const char* v = std::getenv(name);
      // An unset variable is stored as an empty string. The entry still has to be added, because
      // TearDown pairs values and names by index.
      saved_.emplace_back(v ? v : "");
    }
    // Clearing comes after saving. A value inherited from the developer's shell would otherwise
    // show up in the report and break the literal comparison, such as the expected "KELDRIN_DRIVES
    // nicht gesetzt".
    ClearSettings();
  }
  // The report shows the machine's settings from the environment.
  static constexpr const char* kSettings[] = {"KELDRIN_DRIVES", "KELDRIN_ROWS"};
  void ClearSettings() {
    for (const char* name : kSettings) unsetenv(name);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    // An empty entry stands for a variable that had no value at SetUp, so nothing is set for it.
    for (std::size_t i = 0; i < saved_.size(); ++i)
      if (!saved_[i].empty()) setenv(kSettings[i], saved_[i].c_str(), 1);
    fs::remove_all(bin_);
  }
  // Rebuilds the directory from nothing, so a second call replaces the earlier set instead of
  // adding to it. PATH then names this directory alone, which keeps archivers installed on the
  // host from being found.
  void Programs(std::initializer_list<const char*> names) {
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    for (const char* name : names) {
      fs::path p = fs::path(bin_) / name;
      // The temporary stream closes at the end of this statement, so the file is complete before
      // its mode is changed. The execute bit set next is what makes it count as a program.
      std::ofstream(p) << "#!/bin/sh\n";
      fs::permissions(p, fs::perms::owner_all);
    }
    setenv("PATH", bin_.c_str(), 1);
  }
  // Maps the scratch directory as C: and adds further drives from otherDrives, written like
  // "D=/some/dir". Anything that uses a DOS path, such as Stamp, has to come after this call.
  void Start(const std::string& otherDrives = "") {
    HeadlessOptions options;
    options.HostC = install.Root().string();
    options.OtherDrives = otherDrives;
    options.CommandTail = "--check";
    HeadlessStart(options);
    InitToolkit();
  }
  // The report, with the check that it changed nothing in the installation.
  CheckReport Run() {
    // Snapshot and current directory are taken before the check, to compare with the state after
    // it. A STARTPATH in the configuration must not move the current directory.
    std::string before = install.Snapshot();
    Text cwd = GetCurDir();
    CheckReport report;
    // A result of -1 means the call returned normally. If the check halted instead, the assignment
    // would not happen and the report would stay empty.
    int code = ExitCodeOf([&] { report = CheckInstallation(Config); });
    // These are EXPECT checks because the ASSERT macros need a function returning void, and this
    // one returns the report.
    EXPECT_EQ(code, -1) << "the check ended the program";
    EXPECT_EQ(install.Snapshot(), before) << "the check changed the installation";
    EXPECT_EQ(HeadlessStdout(), "");
    EXPECT_EQ(GetCurDir().sv(), cwd.sv()) << "STARTPATH was followed";
    return report;
  }
  void Stamp(const std::string& dosPath, DosDateTime t) {
    ASSERT_EQ(SetFileStamp(dosPath, PackDosTime(t)), kErrNone) << dosPath;
  }
  // Appends one encoded record to the string. The order of the calls therefore sets the entry
  // number that the report prints, as in "Eintrag 2" for the second call.
  void AutoEntry(std::string& file, std::string_view box, std::string_view path, bool dir) {
    AutoSendEntryRec e;
    e.BoxName = box;
    e.Path = path;
    e.IsDirectoryEntry = dir;
    e.Weekdays = 0xFE;
    std::uint8_t record[kAutoRecordSize];
    EncodeAutoSendEntry(e, record);
    // The length is passed explicitly because a record may contain zero bytes, at which a plain C
    // string would end.
    file.append(reinterpret_cast<const char*>(record), sizeof record);
  }

  // Public because the spoil functions below reach it through a Check&. A test class derived from
  // Check may not access protected members that way.
  ScratchInstall install;

 private:
  std::string savedPath_;
  std::vector<std::string> saved_;
  std::string bin_;
};

// Said once at the top of a check run by root.
std::string RootNote() {
  // Gives an empty string to an ordinary user, so an expected report can include the call whoever
  // runs the test.
  return geteuid() != 0 ? ""
                        : "Hinweis: Prüfung als root. root schreibt auch in schreibgeschützte "
                          "Verzeichnisse; ob der Benutzer, unter dem keldrin läuft, dort schreiben "
                          "kann, zeigt nur eine Prüfung als dieser Benutzer.\n";
}

// Keeps the problem lines in report order, so comparing the result checks their sequence as well
// as their wording. getline drops the line end, which is put back for each line kept.
std::string ProblemLines(const std::string& report) {
  std::istringstream in(report);
  std::string line, problems;
  while (std::getline(in, line))
    if (line.starts_with("FEHLER: ")) problems += line + "\n";
  return problems;
}

// Blanks around the word are tolerated. A second option on either side, capitals, a longer word or
// a single dash each make it no check command.
TEST(CheckCommand, OnlyTheWholeCommandLine) {
  EXPECT_TRUE(IsCheckCommand("--check"));
  EXPECT_TRUE(IsCheckCommand("  --check "));
  for (const char* tail : {"", "--check -AUTO", "-AUTO --check", "--CHECK", "--checkx", "-check"})
    EXPECT_FALSE(IsCheckCommand(tail)) << tail;
}

// An entry needs one letter, an equals sign and a directory; blanks around the parts and empty
// entries pass without complaint. When a letter comes twice the later entry wins regardless of
// case: in "C=/a;D=/b;c=/c" the unused one is "C=/a".
TEST(CheckDriveMap, EntriesTheMapPassesOver) {
  struct {
    const char* setting;
    std::vector<std::string> unused;
  } cases[] = {
      {"", {}},
      {"C=/srv/point;D=/mnt/files", {}},
      {" c = /srv/point ; ;", {}},
      {"C:/srv/point;D=/mnt", {"C:/srv/point"}},
      {"CD=/a;1=/b;E=", {"CD=/a", "1=/b", "E="}},
      {"C=/a;D=/b;c=/c", {"C=/a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(UnusedDriveEntries(c.setting), c.unused) << c.setting;
}

// What the command interpreter would run: executable regular files only.
TEST_F(Check, ArchiverProgramsAreLookedUpAsTheShellDoes) {
  // Replaces the four programs from SetUp, which is why unzip is expected not to be found.
  Programs({"zip"});
  fs::path bin = fs::path(std::getenv("PATH"));
  std::ofstream(bin / "plain") << "not a program\n";
  // A directory normally carries execute bits too, so this entry shows that the mode alone is not
  // enough.
  fs::create_directory(bin / "dirprog");
  install.Write("TOOLS/PKZIP.EXE", "#!/bin/sh\n");
  // PKZIP.EXE gets the execute bit and README.TXT does not. The lower-case spelling in the cases
  // must reach the same file, since DOS paths ignore case.
  fs::permissions(install.Root() / "TOOLS/PKZIP.EXE", fs::perms::owner_all);
  install.Write("TOOLS/README.TXT", "x\n");
  Start();
  struct {
    std::string program;
    bool found;
  } cases[] = {
      {"zip", true},
      {"unzip", false},
      {"plain", false},
      {"dirprog", false},
      {"", false},
      {"C:\\TOOLS\\PKZIP.EXE", true},
      {"c:\\tools\\pkzip.exe", true},
      {"C:\\TOOLS\\README.TXT", false},
      {"C:\\TOOLS\\NONE.EXE", false},
      {(bin / "zip").string(), true},
      {(bin / "plain").string(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramFound(c.program), c.found) << c.program;
}

// Compares the whole report of the demo installation, so an added, lost or reordered line fails.
// The host directory and the root note are spliced in because they depend on where and by whom the
// test is run.
TEST_F(Check, DemoInstallationIsReportedWholeAndClean) {
  install.CopyDemo();
  Start();
  CheckReport r = Run();
  const std::string root = install.Root().string();
  EXPECT_EQ(
      r.Text,
      "Prüfung der Installation von keldrin 1.0\n" + RootNote() +
          "Laufwerke (KELDRIN_DRIVES nicht gesetzt):\n"
          "  C: = " +
          root +
          " (vorhanden)\n"
          "Programmverzeichnis (KELDRIN_HOME): C:\\ (vorhanden, beschreibbar)\n"
          "KELDRIN.CFG: C:\\KELDRIN.CFG\n"
          "  INBOUND = C:\\FILES\\INBOUND\\ (vorhanden)\n"
          "  OUTBOUND = C:\\POINT\\OUTBOUND\\ (vorhanden, beschreibbar)\n"
          "  AUTOEXEC = C:\\POINT\\AUTOEXEC\\ (vorhanden, beschreibbar)\n"
          "  Crosspoint-Verzeichnis = C:\\POINT\\\n"
          "  STARTPATH: nicht angegeben\n"
          "  COPY: ja\n"
          "Boxen: 4\n"
          "  1 Fido-Box@2:999/99: Boxdatei C:\\POINT\\09990099.bfg (vorhanden), Point 7, "
          "TIC-Passwort gesetzt, Art K, 2 Areas\n"
          "  2 Technik@2:2454/5: Boxdatei C:\\POINT\\24540005.bfg (vorhanden), Point 12, "
          "TIC-Passwort gesetzt, ohne Ankündigungen, Art M, 2 Areas, eigene Adresse 2:2454/5.12\n"
          "  3 Bilder@2:240/1234: Boxdatei C:\\POINT\\02401234.bfg (vorhanden), Point 3, "
          "kein TIC-Passwort, Art L30 (lang), 2 Areas\n"
          "  4 Programme SAUG TAUSCH@HH2: Boxdatei C:\\POINT\\HH2.bfg (vorhanden), Point 1, "
          "kein TIC-Passwort, Art M (Maus-Box), 1 Area, Maus-Datendatei MAUSKRIT.DAT\n"
          "XPOINT.CFG: C:\\POINT\\XPOINT.CFG\n"
          "  LogDir = C:\\POINT\\ (vorhanden, beschreibbar)\n"
          "  TempDir = C:\\POINT\\TMP\\ (vorhanden, beschreibbar)\n"
          "  Farbdatei C:\\POINT\\XPOINT.COL (vorhanden)\n"
          "Letzter Kontakt (C:\\POINT\\XPOINT.LOG):\n"
          "  1 Fido-Box@2:999/99: 18.12.26\n"
          "  2 Technik@2:2454/5: 13.12.26 (danach 1 Anruf ohne Kontakt)\n"
          "  3 Bilder@2:240/1234: 15.12.26 (danach 1 Anruf ohne Kontakt)\n"
          "  4 Programme SAUG TAUSCH@HH2: 16.12.26 (danach 1 Anruf ohne Kontakt)\n"
          "KELDRIN.CRU: C:\\KELDRIN.CRU, 3 Packer\n"
          "  ZIP: VIEW unzip (gefunden), EXTRACT unzip (gefunden)\n"
          "    Alt-W: ADD-Zeile vorhanden, Programm zip gefunden\n"
          "  ARJ: VIEW arj (gefunden), EXTRACT arj (gefunden)\n"
          "    Alt-W: ADD-Zeile vorhanden, Programm arj gefunden\n"
          "  LZH LHA: VIEW lha (gefunden), EXTRACT lha (gefunden)\n"
          "    Alt-W: keine ADD-Zeile, FILE_ID.DIZ wird nicht ins Archiv geschrieben\n"
          "KELDRIN.AUT: C:\\KELDRIN.AUT (fehlt, kein Autoversand)\n"
          "Beim nächsten Start gelöscht:\n"
          "  nichts\n"
          "Keine Probleme gefunden.\n");
  EXPECT_EQ(r.Problems, 0);
  // The password itself is never shown.
  EXPECT_EQ(r.Text.find("FIDO99"), std::string::npos);
  // The program creates this file in its own directory when it runs; the check must not.
  EXPECT_FALSE(install.Exists("KELDRIN.LST"));
}

// Each kind of problem on its own line; the rest of the installation is sound.
TEST_F(Check, EveryProblemOnALineOfItsOwn) {
  // One way to damage a sound installation, with the exact problem lines expected in report order.
  // otherDrives stands apart from spoil because drives are mapped by Start, which runs before
  // spoil.
  struct Case {
    const char* what;
    std::function<void(Check&)> spoil;
    const char* problems;
    std::string otherDrives = "";
  };
  const Case cases[] = {
      {"drive without its directory", [](Check&) {},
       "FEHLER: Laufwerk D: das Verzeichnis /nonexistent/keldrin-d fehlt\n",
       "D=/nonexistent/keldrin-d"},
      {"drive map and rows settings",
       [](Check&) {
         // The setting changes after Start has mapped the drives, so /x is not expected as an
         // absent directory. The entry D:/y is reported because it has a colon where the equals
         // sign belongs.
         setenv("KELDRIN_DRIVES", "C=/x;D:/y", 1);
         setenv("KELDRIN_ROWS", "30", 1);
       },
       "FEHLER: KELDRIN_DRIVES: der Eintrag D:/y wird übergangen\n"
       "FEHLER: KELDRIN_ROWS=30: nur 25, 43 oder 50, es gelten 25 Zeilen\n"},
      {"no KELDRIN.CFG", [](Check& t) { t.install.Remove("KELDRIN.CFG"); },
       "FEHLER: KELDRIN.CFG fehlt in C:\\: keldrin startet nicht\n"},
      {"missing directories",
       [](Check& t) {
         t.install.Remove("FILES/IN");
         t.install.Write("KELDRIN.CFG", std::string(kStandardCfg) +
                                            "STARTPATH=C:\\POINT\nSTARTPATH=C:\\WEG\\\n[1]\nA:a\n");
       },
       "FEHLER: INBOUND-Verzeichnis C:\\FILES\\IN\\ fehlt: keldrin bricht beim Start ab\n"
       "FEHLER: STARTPATH-Verzeichnis C:\\WEG fehlt: der Start bleibt im aktuellen Verzeichnis\n"},
      {"no OUTBOUND line",
       [](Check& t) {
         // Written out in full instead of extending kStandardCfg, so that there is no OUTBOUND
         // line at all.
         t.install.Write("KELDRIN.CFG",
                         "INBOUND=C:\\FILES\\IN\nAUTOEXEC=C:\\POINT\\AUTOEXEC\\\nFido@2:999/99,K\n"
                         "[1]\nA:a\n");
       },
       "FEHLER: OUTBOUND nicht angegeben: TIC-Dateien landen im aktuellen Verzeichnis\n"},
      {"box lines",
       [](Check& t) {
         // The line without a comma does not count as a box, so Leer becomes box 2 after the
         // standard one. It then has two faults of its own: the unknown kind x and no section [2].
         t.install.Write("KELDRIN.CFG",
                         std::string(kStandardCfg) + "Ohne@2:999/98\nLeer@2:999/99,x\n[1]\nA:a\n");
       },
       "FEHLER: KELDRIN.CFG: in der Box-Zeile Ohne@2:999/98 fehlt das Komma mit der "
       "Beschreibungsart: keldrin bricht beim Start ab\n"
       "FEHLER: Box 2 Leer@2:999/99: keine Beschreibungsart (K, M oder L) nach dem Komma\n"
       "FEHLER: Box 2 Leer@2:999/99: keine Areas im Abschnitt [2]\n"},
      {"box file and Maus data file",
       [](Check& t) {
         // The box file name comes from net and node, each padded to four digits: 2:999/1 gives
         // 0999 and 0001, hence 09990001.bfg. The box at HH9 uses that name directly.
         t.install.Write("KELDRIN.CFG", std::string(kStandardCfg) +
                                            "Neu@2:999/1,K\nM SAUG TAUSCH@HH9,M\n"
                                            "[1]\nA:a\n[2]\nB:b\n[3]\nMAUS.DAT:x\n");
         // Supplies the file of box 3, leaving its data file MAUS.DAT as the one thing to report
         // for it.
         t.install.Write("POINT/HH9.BFG", "Pointname=1\n");
       },
       "FEHLER: Box 2 Neu@2:999/1: Boxdatei 09990001.bfg fehlt im Crosspoint-Verzeichnis: "
       "keldrin bricht beim Start ab\n"
       "FEHLER: Box 3 M SAUG TAUSCH@HH9: die Maus-Datendatei MAUS.DAT fehlt in C:\\\n"},
      {"no XPOINT.CFG", [](Check& t) { t.install.Remove("POINT/XPOINT.CFG"); },
       "FEHLER: XPOINT.CFG nicht gefunden: keldrin startet nicht\n"},
      {"log directory missing", [](Check& t) { t.install.Remove("POINT/LOG"); },
       "FEHLER: LogDir C:\\POINT\\LOG\\ fehlt: KELDRIN.LOG und XPOINT.LOG gehen nicht\n"},
      {"log directory without backslash, as the start joins it",
       [](Check& t) {
         t.install.Write("POINT/XPOINT.CFG", "LogDir=C:\\POINT\\LOG\n");
         // Columns 3 to 10 of the second line hold " 3.12.26", with a blank where the first digit
         // of the day belongs. The valid line before it does not help, because the last line for
         // the box decides.
         t.install.Write("POINT/LOG/XPOINT.LOG",
                         CallLine("18.12.26", "2:999/99") + "S  3.12.26 07:20 2:999/99 2048 0\r\n");
       },
       "FEHLER: XPOINT.LOG: die letzte Zeile zu Box 1 Fido@2:999/99 hat in den Spalten 3 bis 10 "
       "kein Datum TT.MM.JJ: S  3.12.26 07:20 2:999/99 2048 0\n"},
      {"contact without a date",
       [](Check& t) {
         // Here the shape TT.MM.JJ is right but no month has a day 32, so the value is checked as
         // well as the form.
         t.install.Write("POINT/LOG/XPOINT.LOG",
                         CallLine("18.12.26", "2:999/99") + "S 32.12.26 07:20 2:999/99 2048 0\r\n");
       },
       "FEHLER: XPOINT.LOG: die letzte Zeile zu Box 1 Fido@2:999/99 hat in den Spalten 3 bis 10 "
       "kein Datum TT.MM.JJ: S 32.12.26 07:20 2:999/99 2048 0\n"},
      {"no KELDRIN.CRU", [](Check& t) { t.install.Remove("KELDRIN.CRU"); },
       "FEHLER: KELDRIN.CRU fehlt: der erste Blick in ein Archiv beendet keldrin\n"},
      {"archivers",
       [](Check& t) {
         // pkzip is not among the programs from SetUp, so the ADD line is reported. The RAR
         // command starts with cd and draws no complaint about unrar, although that is not in the
         // PATH either.
         t.install.Write(
             "KELDRIN.CRU",
             "EXTENSION ZIP\nVIEW unzip -l %A\nEXTRACT unzip %A\nADD pkzip %A\n"
             "END ARCHIVER\nEXTENSION RAR\nEXTRACT cd %P && unrar e %A\nEND ARCHIVER\n");
       },
       "FEHLER: Packer ZIP: das Programm pkzip für ADD ist nicht im PATH\n"
       "FEHLER: Packer RAR: kein VIEW-Befehl, FILE_ID.DIZ wird nie gefunden\n"},
      {"automatic-sending entries",
       [](Check& t) {
         // Entries 1 and 7 are sound, the last showing that a directory may be given without a
         // trailing backslash. Entries 2 to 6 have one fault each, and the three bytes "abc" make
         // an incomplete record at the end.
         std::string aut;
         t.AutoEntry(aut, "Fido@2:999/99", "C:\\FILES\\IN\\DA.ZIP", false);
         t.AutoEntry(aut, "Alt@2:999/1", "C:\\FILES\\IN\\DA.ZIP", false);
         t.AutoEntry(aut, "Fido@2:999/99", "C:\\FILES\\IN\\WEG.ZIP", false);
         t.AutoEntry(aut, "Fido@2:999/99", "C:\\FILES\\WEG\\", true);
         t.AutoEntry(aut, "Fido@2:999/99", "C:\\FILES\\IN\\*.ZIP", false);
         t.AutoEntry(aut, "Fido@2:999/99", "", true);
         t.AutoEntry(aut, "Fido@2:999/99", "C:\\FILES\\IN", true);
         t.install.WriteBytes("KELDRIN.AUT", aut + "abc");
       },
       "FEHLER: KELDRIN.AUT: 3 Bytes eines angeschnittenen Eintrags am Ende werden übergangen\n"
       "FEHLER: KELDRIN.AUT Eintrag 2: die Box Alt@2:999/1 fehlt in KELDRIN.CFG\n"
       "FEHLER: KELDRIN.AUT Eintrag 3: die Datei C:\\FILES\\IN\\WEG.ZIP fehlt\n"
       "FEHLER: KELDRIN.AUT Eintrag 4: das Verzeichnis C:\\FILES\\WEG\\ fehlt\n"
       "FEHLER: KELDRIN.AUT Eintrag 5: Platzhalter im Dateinamen C:\\FILES\\IN\\*.ZIP, wird "
       "übersprungen\n"
       "FEHLER: KELDRIN.AUT Eintrag 6: Verzeichnis ohne Pfad, wird übersprungen\n"},
      {"read-only file the clean-up would delete",
       [](Check& t) {
         t.install.Write("POINT/OUTBOUND/TK1AAAAA.TIC", "Area A\n");
         // The date lies before the contact of 18.12.26, which makes the file due for deletion.
         // The write protection follows last, after writing and stamping. Its problem line is
         // expected for root too, to whom a trial write would not reveal it.
         t.Stamp("C:\\POINT\\OUTBOUND\\TK1AAAAA.TIC", {2026, 12, 1, 9});
         fs::permissions(t.install.Root() / "POINT/OUTBOUND/TK1AAAAA.TIC", fs::perms(0444));
       },
       "FEHLER: C:\\POINT\\OUTBOUND\\TK1AAAAA.TIC ist schreibgeschützt: das Aufräumen bricht "
       "den Start ab\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty installation and cleared settings, since the settings case
    // leaves both variables set.
    ClearSettings();
    install.Clear();
    install.WriteStandard(std::string(kStandardCfg) + "[1]\nUTIL:Werkzeuge\n");
    install.Write("KELDRIN.CRU",
                  "EXTENSION ZIP\nVIEW unzip -l %A\nEXTRACT unzip %A\nEND ARCHIVER\n");
    install.Write("POINT/LOG/XPOINT.LOG", CallLine("18.12.26", "2:999/99"));
    install.Write("FILES/IN/DA.ZIP", "PK");
    Start(c.otherDrives);
    // The damage is done after Start because Stamp needs drive C:, and right before the check so
    // that nothing else reacts to it.
    c.spoil(*this);
    CheckReport r = Run();
    EXPECT_EQ(ProblemLines(r.Text), c.problems) << r.Text;
    int count = 0;
    // Each problem takes one line, so the line ends in the expected text give the expected count.
    // Two lines, as in the archiver case, mean Problems is 2 and the report closes with "2
    // Probleme gefunden."; a single one takes the singular.
    for (const char* p = c.problems; *p; ++p) count += *p == '\n';
    EXPECT_EQ(r.Problems, count);
    std::string summary =
        count == 1 ? "1 Problem gefunden.\n" : std::to_string(count) + " Probleme gefunden.\n";
    EXPECT_TRUE(r.Text.ends_with(summary)) << r.Text;
  }
}

// Every directory the next run writes into is tried with a scratch file,
// which goes again. Root writes also where the mode bits forbid it, and is
// told so; an ordinary user gets a problem line for each (the end-to-end
// check runs this as an ordinary user under root as well).
TEST_F(Check, DirectoriesTheNextRunWritesAreTried) {
  install.WriteStandard(std::string(kStandardCfg) + "[1]\nA:a\n");
  install.Write("KELDRIN.CRU", "");
  install.Write("POINT/LOG/XPOINT.LOG", CallLine("18.12.26", "2:999/99"));
  const char* dirs[] = {"", "POINT/OUTBOUND", "POINT/AUTOEXEC", "POINT/LOG", "POINT/TMP"};
  // Mode 0555 still allows listing and reading, so the check can load everything and fails just
  // where it tries to create a file.
  for (const char* d : dirs) fs::permissions(install.Root() / d, fs::perms(0555));
  Start();
  CheckReport r = Run();
  // Write permission returns before the first expectation and before the early return for root, so
  // the scratch tree can be removed whatever the outcome.
  for (const char* d : dirs) fs::permissions(install.Root() / d, fs::perms(0755));
  if (geteuid() == 0) {
    EXPECT_TRUE(r.Text.starts_with("Prüfung der Installation von keldrin 1.0\n" + RootNote()));
    EXPECT_EQ(ProblemLines(r.Text), "") << r.Text;
    for (const char* line : {"Programmverzeichnis (KELDRIN_HOME): C:\\ (vorhanden, beschreibbar)",
                             "  OUTBOUND = C:\\POINT\\OUTBOUND\\ (vorhanden, beschreibbar)",
                             "  TempDir = C:\\POINT\\TMP\\ (vorhanden, beschreibbar)"})
      EXPECT_NE(r.Text.find(std::string(line) + "\n"), std::string::npos) << line << r.Text;
    return;
  }
  EXPECT_EQ(r.Text.find("Hinweis"), std::string::npos) << r.Text;
  EXPECT_EQ(ProblemLines(r.Text),
            "FEHLER: Programmverzeichnis C:\\ ist nicht beschreibbar, Zugriff verweigert (Fehler "
            "5): KELDRIN.LST und KELDRIN.LCK können nicht angelegt werden\n"
            "FEHLER: OUTBOUND-Verzeichnis C:\\POINT\\OUTBOUND\\ ist nicht beschreibbar, Zugriff "
            "verweigert (Fehler 5): TIC-Dateien und Kopien können nicht geschrieben werden\n"
            "FEHLER: AUTOEXEC-Verzeichnis C:\\POINT\\AUTOEXEC\\ ist nicht beschreibbar, Zugriff "
            "verweigert (Fehler 5): Aufträge für Crosspoint können nicht geschrieben werden\n"
            "FEHLER: LogDir C:\\POINT\\LOG\\ ist nicht beschreibbar, Zugriff verweigert (Fehler "
            "5): KELDRIN.LOG kann nicht geschrieben werden\n"
            "FEHLER: TempDir C:\\POINT\\TMP\\ ist nicht beschreibbar, Zugriff verweigert (Fehler "
            "5): FILE_ID.DIZ kann nicht entpackt werden\n");
  // The fault also has to appear in the directory's own line of the report, besides the separate
  // problem line.
  EXPECT_NE(r.Text.find("  OUTBOUND = C:\\POINT\\OUTBOUND\\ (vorhanden, nicht beschreibbar)\n"),
            std::string::npos)
      << r.Text;
}

// A file that cannot be read is named with the reason, and the report goes
// on with the next section instead of ending on the run-time error. The
// files are links to /proc/self/mem: opened, their first read fails, also
// for root.
TEST_F(Check, UnreadableFilesAreNamedAndTheReportGoesOn) {
  struct Case {
    const char* file;
    const char* problem;
    const char* after;  // a line the report must still hold
  };
  const Case cases[] = {
      {"KELDRIN.CFG", "FEHLER: C:\\KELDRIN.CFG ist nicht lesbar: Lesefehler (Fehler 100)\n",
       "KELDRIN.CFG: C:\\KELDRIN.CFG\n"},
      {"POINT/09990099.BFG",
       "FEHLER: C:\\POINT\\09990099.bfg ist nicht lesbar: Lesefehler (Fehler 100)\n",
       "XPOINT.CFG: C:\\POINT\\XPOINT.CFG\n"},
      {"POINT/XPOINT.CFG",
       "FEHLER: C:\\POINT\\XPOINT.CFG ist nicht lesbar: Lesefehler (Fehler 100)\n",
       "Letzter Kontakt"},
      {"POINT/LOG/XPOINT.LOG",
       "FEHLER: C:\\POINT\\LOG\\XPOINT.LOG ist nicht lesbar: Lesefehler (Fehler 100)\n",
       "Beim nächsten Start gelöscht: unbekannt, XPOINT.LOG ist nicht lesbar\n"},
      {"KELDRIN.CRU", "FEHLER: C:\\KELDRIN.CRU ist nicht lesbar: Lesefehler (Fehler 100)\n",
       "KELDRIN.AUT: "},
      {"POINT/LOG/KELDRIN.LOG",
       "FEHLER: C:\\POINT\\LOG\\KELDRIN.LOG oder eine TIC-Datei in C:\\POINT\\OUTBOUND\\ ist "
       "nicht lesbar: Lesefehler (Fehler 100)\n",
       "KELDRIN.AUT: C:\\KELDRIN.AUT (fehlt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    install.Clear();
    // All files named in the cases exist at first, so each case differs from a sound installation
    // in just the one file replaced below.
    install.WriteStandard(std::string(kStandardCfg) + "COPY=TRUE\n[1]\nA:a\n");
    install.Write("KELDRIN.CRU",
                  "EXTENSION ZIP\nVIEW unzip -l %A\nEXTRACT unzip %A\nEND ARCHIVER\n");
    install.Write("POINT/LOG/XPOINT.LOG", CallLine("18.12.26", "2:999/99"));
    install.Write("POINT/LOG/KELDRIN.LOG", "01.12.2026 2:999/99 DA.ZIP  Da\n");
    // symlink fails when the name is already taken, so the regular file has to go first.
    install.Remove(c.file);
    ASSERT_EQ(symlink("/proc/self/mem", (install.Root() / c.file).c_str()), 0);
    Start();
    CheckReport r = Run();
    std::string problems = ProblemLines(r.Text);
    EXPECT_EQ(problems, c.problem) << r.Text;
    EXPECT_NE(r.Text.find(c.after), std::string::npos) << r.Text;
    // One unreadable file must count as one problem. Sections that depend on it may not add
    // follow-up errors, such as absent directories when KELDRIN.CFG could not be read.
    EXPECT_TRUE(r.Text.ends_with("1 Problem gefunden.\n")) << r.Text;
    EXPECT_EQ(r.Problems, 1);
  }
}

// The files listed are exactly those the start's clean-up then deletes.
TEST_F(Check, OutboundFilesThatTheCleanUpDeletes) {
  install.WriteStandard(std::string(kStandardCfg) +
                        "Zwei@2:999/2,K\nCOPY=TRUE\n[1]\nA:a\n[2]\nB:b\n");
  install.Write("POINT/09990002.BFG", "Pointname=1\n");
  install.Write("KELDRIN.CRU", "");
  // These contacts are the limits for the clean-up: 10.12. for box 1 and 05.12. for box 2. A TIC
  // file goes when its stamp is earlier than its box's contact, so TK1OLD from 09.12. goes and
  // TK1NEW from 10.12. stays.
  install.Write("POINT/LOG/XPOINT.LOG",
                CallLine("10.12.26", "2:999/99") + CallLine("05.12.26", "2:999/2"));
  // For copies the logged date counts. ALT.ZIP, logged on 01.12., goes and NEU.ZIP, logged on
  // 11.12., stays. WARTET.ZIP is old enough but stays because the surviving TK1NEW.TIC names it.
  // FREMD.ZIP has no line here and stays as well. The tab in the sixth line makes that line
  // unreadable.
  install.Write("POINT/LOG/KELDRIN.LOG",
                "01.12.2026 2:999/99 ALT.ZIP  Alt\n"
                "01.12.2026 2:999/2 ZWEI.ZIP  Zwei\n"
                "01.12.2026 2:999/99 WARTET.ZIP  Wartet\n"
                "11.12.2026 2:999/99 NEU.ZIP  Neu\n"
                "01.12.2026 2:999/99 DOPPELT.ZIP  Doppelt\n"
                "02.12.2026\t2:999/2 DOPPELT.ZIP  Doppelt\n");
  Start();
  struct {
    const char* name;
    DosDateTime stamp;
    const char* text;
  } files[] = {
      {"TK1OLD.TIC", {2026, 12, 9}, "File ALT.ZIP\n"},
      {"TK1NEW.TIC", {2026, 12, 10}, "File WARTET.ZIP\n"},
      {"TK2OLD.TIC", {2026, 12, 4}, "File ZWEI.ZIP\n"},
      {"TK2NEW.TIC", {2026, 12, 6}, "File NEU.ZIP\n"},
      {"ALT.ZIP", {2026, 12, 1}, "x\n"},
      {"ZWEI.ZIP", {2026, 12, 1}, "x\n"},
      {"WARTET.ZIP", {2026, 12, 1}, "x\n"},
      {"NEU.ZIP", {2026, 12, 11}, "x\n"},
      {"FREMD.ZIP", {2026, 12, 1}, "x\n"},
      {"DOPPELT.ZIP", {2026, 12, 1}, "x\n"},  // named in a line the clean-up cannot read
      {"KD000000.$$$", {2026, 12, 1}, "x\n"},
  };
  for (const auto& f : files) {
    install.Write(std::string("POINT/OUTBOUND/") + f.name, f.text);
    // The stamp is set after the contents, because writing the file would give it the current time
    // again.
    Stamp(std::string("C:\\POINT\\OUTBOUND\\") + f.name, f.stamp);
  }
  CheckReport r = Run();
  EXPECT_NE(r.Text.find("KELDRIN.LOG: C:\\POINT\\LOG\\KELDRIN.LOG, 1 Zeile nicht lesbar; Kopien, "
                        "deren Name darin steht, bleiben in OUTBOUND:\n"
                        "  Zeile 6: 02.12.2026\t2:999/2 DOPPELT.ZIP  Doppelt\n"
                        "Beim nächsten Start gelöscht:\n"),
            std::string::npos)
      << r.Text;
  std::size_t at = r.Text.find("Beim nächsten Start gelöscht:\n");
  ASSERT_NE(at, std::string::npos) << r.Text;
  // The section ends at the closing line of a report without problems. If that line is absent, the
  // length becomes huge and substr takes the rest of the report.
  std::string section = r.Text.substr(at, r.Text.find("Keine Probleme") - at);
  // The order within a kind is the directory search's.
  const char* lines[] = {
      "  C:\\POINT\\OUTBOUND\\KD000000.$$$: Rest eines abgebrochenen Laufs\n",
      "  C:\\POINT\\OUTBOUND\\TK1OLD.TIC: Box 1 Fido@2:999/99, letzter Kontakt 10.12.26\n",
      "  C:\\POINT\\OUTBOUND\\TK2OLD.TIC: Box 2 Zwei@2:999/2, letzter Kontakt 05.12.26\n",
      "  C:\\POINT\\OUTBOUND\\ALT.ZIP: Box 1 Fido@2:999/99, letzter Kontakt 10.12.26\n",
      "  C:\\POINT\\OUTBOUND\\ZWEI.ZIP: Box 2 Zwei@2:999/2, letzter Kontakt 05.12.26\n",
  };
  for (const char* line : lines)
    EXPECT_NE(section.find(line), std::string::npos) << line << section;
  // Six line ends are the heading plus the five files above, so a file listed in excess fails
  // here.
  EXPECT_EQ(std::count(section.begin(), section.end(), '\n'), 6) << section;
  EXPECT_EQ(r.Problems, 0) << r.Text;

  // The start deletes just these.
  Config = HatchConfigRec{};
  // A result of -1 means the start went through. Its clean-up works on the files that the check
  // has left in place.
  ASSERT_EQ(LoadExitCode(Config, OpenInstallation), -1) << HeadlessStdout();
  for (const auto& f : files) {
    std::string name = f.name;
    // The backslash before and the colon after make the whole file name match, not a part of a
    // longer one.
    bool listed = section.find("\\" + name + ":") != std::string::npos;
    // Both values are truth values, so the test demands that a file is gone exactly when it was
    // listed.
    EXPECT_NE(install.Exists("POINT/OUTBOUND/" + name), listed) << name;
  }
}

}  // namespace
