// The automatic-sending run when entries or their files are faulty: the
// others are still sent, nothing is reported that cannot work, and a change
// is never lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "autosend/autorun.h"
#include "autosend_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "support/host_limits.h"
#include "tui/textutil.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class AutoRunErrorsTest : public AutoSendTest {
 protected:
  // Runs once; the exit code of a run-time error, or 0 when the run ended
  // normally. EndCode: the exit code the program's entry ends such a run with.
  int RunCode() {
    try {
      // As the program's entry: a configuration message ends the run.
      if (std::optional<ConfigEnd> end = RunAutoSend(AutoSend, Config)) {
        ShowConfigEnd(*end);
        EndCode = ConfigEndExitCode(*end, Config.AutoRun);
        return -1;
      }
      EndCode = AutoRunExitCode(AutoSend, Config);
    } catch (const ProgramExit& e) {
      return e.Code == 0 ? -1 : e.Code;
    }
    return 0;
  }
  // A file that can be found and opened but not read: the first read fails.
  void UnreadableInboundFile(const std::string& name) {
    ASSERT_EQ(symlink("/proc/self/mem", HostFile("FILES/IN/" + name).c_str()), 0);
  }
  std::string Out() { return HeadlessStdout(); }
  int EndCode = 0;
  void WithoutTerminal() {
    HeadlessOptions o = Options;
    o.Terminal = false;
    Restart(o);
  }
};

TEST_F(AutoRunErrorsTest, BadEntriesAreSkippedWithALineAndTheRestIsSent) {
  WithoutTerminal();
  InboundFile("A.TXT", "a");
  InboundFile("B.TXT", "b");
  UnreadableInboundFile("KAPUTT.ZIP");
  AutoSendEntryRec crc = Entry(kFidoBox, "C:\\FILES\\IN\\*.TXT");
  crc.CrcCheck = true;
  AddEntry(crc);                                           // 1: wildcard with CRC-Check
  AddEntry(Entry(kFidoBox, "C:\\FILES\\IN\\?.TXT"));       // 2: wildcard without
  AddEntry(Entry(kFidoBox, "C:\\FILES\\IN\\KAPUTT.ZIP"));  // 3: unreadable
  AutoSendEntryRec unreadableCrc = Entry(kLongBox, "C:\\FILES\\IN\\KAPUTT.ZIP");
  unreadableCrc.CrcCheck = true;
  AddEntry(unreadableCrc);  // 4: unreadable, CRC-Check
  AutoSendEntryRec noPath = Entry(kFidoBox, "");
  noPath.IsDirectoryEntry = true;
  AddEntry(noPath);                                   // 5: directory without a path
  AddEntry(Entry(kFidoBox, "C:\\FILES\\IN\\A.TXT"));  // 6: good
  AddEntry(Entry(kMausBox, "C:\\FILES\\IN\\B.TXT"));  // 7: good

  ASSERT_EQ(RunCode(), 0) << Out();
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "TKUT6.TIC TKUT7.TIC ");
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT6.MSG maUT7.ZER mbAUT6.msg ");
  EXPECT_EQ(Out(),
            "C:\\FILES\\IN\\*.TXT: Platzhalter im Dateinamen, \x81"
            "bersprungen\n"
            "C:\\FILES\\IN\\?.TXT: Platzhalter im Dateinamen, \x81"
            "bersprungen\n"
            "C:\\FILES\\IN\\KAPUTT.ZIP: Lesefehler (Fehler 100), \x81"
            "bersprungen\n"
            "C:\\FILES\\IN\\KAPUTT.ZIP: Lesefehler (Fehler 100), \x81"
            "bersprungen\n"
            "Verzeichnis ohne Pfad, \x81"
            "bersprungen\n"
            "A.TXT wird nach 2:999/99 gehatcht...\n"
            "B.TXT wird nach HH2 gehatcht...\n"
            "Fertig...\n");
  EXPECT_EQ(AutoSend.SkippedCount, 5);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(AutoRunErrorsTest, UnreadableFileOfADirectoryIsSkippedAndTheOthersSent) {
  WriteFile("FILES/NEU/EINS.ZIP", "1");
  MakeDir("FILES/NEU");
  ASSERT_EQ(symlink("/proc/self/mem", HostFile("FILES/NEU/KAPUTT.ZIP").c_str()), 0);
  AutoSendEntryRec e = Entry(kFidoBox, "C:\\FILES\\NEU\\");
  e.IsDirectoryEntry = true;
  e.AutoDiz = true;  // the probe reads the file too
  AddEntry(e);
  WriteFile("KELDRIN.CRU", "");
  ASSERT_EQ(RunCode(), 0);
  std::string tics;
  for (const auto& f : std::filesystem::directory_iterator(HostFile("POINT/OUTBOUND")))
    tics += ReadHostFile(f.path().string());
  EXPECT_TRUE(Has(tics, Line("File EINS.ZIP")));
  EXPECT_FALSE(Has(tics, "KAPUTT"));
  EXPECT_EQ(AutoSend.SkippedCount, 1);
}

TEST_F(AutoRunErrorsTest, ChangedFileThatCannotBeOpenedIsNamed) {
  WithoutTerminal();
  std::string path = InboundFile("GESPERRT.ZIP", "x");
  ASSERT_EQ(chmod(HostFile("FILES/IN/GESPERRT.ZIP").c_str(), 0), 0);
  // CI runs as root, which could open it anyway.
  FilePermissionsHold permissions;
  ASSERT_TRUE(permissions.Dropped());
  AutoSendEntryRec e = Entry(kFidoBox, path);
  e.SendOnChange = true;
  e.FileTime = 1;
  AddEntry(e);
  ASSERT_EQ(RunCode(), 0);
  EXPECT_EQ(Out(),
            "C:\\FILES\\IN\\GESPERRT.ZIP: Zugriff verweigert (Fehler 5), \x81"
            "bersprungen\n"
            "Nix zum Hatchen...fertig...\n");
  EXPECT_EQ(StoredEntry(0).FileTime, 1u);
}

// A change that could not be sent must be sent by the next run; the TIC
// file is written before the orders, so a failed TIC leaves no order
// attaching it.
TEST_F(AutoRunErrorsTest, ChangeIsRememberedOnlyOnceItsHatchIsWritten) {
  std::string path = InboundFile("NEU.ZIP", "v2");
  std::uint32_t stamp = PackDosTime({2026, 12, 19, 17, 30, 0});
  ASSERT_EQ(SetFileStamp(path, stamp), 0);
  AutoSendEntryRec e = Entry(kFidoBox, path);
  e.SendOnChange = true;
  e.FileTime = PackDosTime({2026, 12, 1, 8, 0, 0});
  AddEntry(e);

  // The TIC file cannot be written: its name is taken by a directory.
  MakeDir("POINT/OUTBOUND/TKUT1.TIC");
  EXPECT_GT(RunCode(), 0);
  EXPECT_EQ(StoredEntry(0).FileTime, e.FileTime);
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "");
  std::filesystem::remove(HostFile("POINT/OUTBOUND/TKUT1.TIC"));

  // The box is missing from the configuration for a day.
  Config.Boxes[kFidoBox].Name = "Umbenannt@2:999/99";
  EXPECT_EQ(RunCode(), 0);
  EXPECT_EQ(StoredEntry(0).FileTime, e.FileTime);
  Config.Boxes[kFidoBox].Name = "Fido-Box@2:999/99";

  EXPECT_EQ(RunCode(), 0);
  EXPECT_TRUE(TicThere("UT1"));
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT1.MSG mbAUT1.msg ");
  EXPECT_EQ(StoredEntry(0).FileTime, stamp);
}

TEST_F(AutoRunErrorsTest, DirectoryPathWithoutBackslashSendsTheDirectorysFiles) {
  WriteFile("FILES/DIR3/EINS.ZIP", "1");
  WriteFile("FILES/DIR3X.ZIP", "neighbour");
  AutoSendEntryRec e = Entry(kFidoBox, "C:\\FILES\\DIR3");
  e.IsDirectoryEntry = true;
  AddEntry(e);
  // as an older editor stored it
  std::string bytes = ReadFile("KELDRIN.AUT");
  bytes[kAutoOfsPath] = static_cast<char>(bytes[kAutoOfsPath] - 1);
  WriteFile("KELDRIN.AUT", bytes);
  ASSERT_EQ(StoredEntry(0).Path.sv(), "C:\\FILES\\DIR3");

  ASSERT_EQ(RunCode(), 0);
  std::string orders;
  for (const auto& f : std::filesystem::directory_iterator(HostFile("POINT/AUTOEXEC")))
    orders += ReadHostFile(f.path().string());
  EXPECT_TRUE(Has(orders, Line("Datei:      C:\\FILES\\DIR3\\EINS.ZIP")));
  EXPECT_FALSE(Has(orders, "DIR3X"));
}

TEST_F(AutoRunErrorsTest, LongMausBoxNameIsSentInTheMausForm) {
  // The entry holds the first 31 characters, which end before "SAUG TAUSCH".
  Config.Boxes[kMausBox].Name = "Sammlung der schoenen Programme SAUG TAUSCH@HH2";
  AddEntry(Entry(kMausBox, InboundFile("MAUS.ZIP", "m")));
  ASSERT_EQ(StoredEntry(0).BoxName.sv(), "Sammlung der schoenen Programme");
  ASSERT_EQ(RunCode(), 0);
  EXPECT_TRUE(Has(Tic("UT1"), Line("Area ROVOVUZU HH2")));
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT1.ZER ");
  EXPECT_TRUE(FileThere("POINT/kdr.lst"));
}

TEST_F(AutoRunErrorsTest, EntriesBeyondNineHundredNinetyNineKeepDistinctNames) {
  // Only entries 100 and 1000 are due; they named the same order before.
  AutoSendEntryRec idle = Entry(kFidoBox, "C:\\FILES\\IN\\IDLE.ZIP");
  idle.Weekdays = 0;
  OpenAutoSendFile(List);
  SeekAutoSendEnd(List);
  for (int p = 1; p <= 1000; ++p) {
    List.Entry = p == 100 || p == 1000 ? Entry(kFidoBox, InboundFile("F.ZIP", "f")) : idle;
    WriteAutoSendEntry(List);
  }
  CloseAutoSendFile(List);
  ASSERT_EQ(RunCode(), 0);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "TKUT100.TIC TKUT1000.TIC ");
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT100.MSG maUT1000.MSG mbA00000.msg mbAUT100.msg ");
  EXPECT_TRUE(Has(ReadFile("POINT/AUTOEXEC/mbA00000.msg"), Line("Betreff:    TKUT1000.TIC")));
  EXPECT_TRUE(Has(ReadFile("POINT/AUTOEXEC/mbAUT100.msg"), Line("Betreff:    TKUT100.TIC")));
}

TEST(AutoEntryTicNumbers, StableUpToTheirLimitDistinctBeyond) {
  struct Case {
    int position;
    const char* tic;
    const char* tic2;
  } cases[] = {
      {1, "UT1", "AUT1"},
      {999, "UT999", "AUT999"},
      {1000, "UT1000", "A00000"},
      {1001, "UT1001", "A00001"},
      {9999, "UT9999", "A006XZ"},
      {10000, "U00000", "A006Y0"},
      {10036, "U00010", "A006Z0"},
      {1680616, "U0ZT20", "A10000"},  // the second character moves on, but never to U
      {1689616, "U10000", "A106Y0"},  // nor to T after U
  };
  for (const Case& c : cases) {
    Str<6> tic, tic2;
    AutoEntryTicNumbers(c.position, tic, tic2);
    EXPECT_EQ(tic.sv(), c.tic) << c.position;
    EXPECT_EQ(tic2.sv(), c.tic2) << c.position;
  }
  std::set<std::string> tics, orders;
  for (int p = 1; p <= 200000; ++p) {
    Str<6> tic, tic2;
    AutoEntryTicNumbers(p, tic, tic2);
    ASSERT_TRUE(tics.insert(std::string(tic.sv())).second) << p << " " << tic.sv();
    ASSERT_TRUE(orders.insert(std::string(tic2.sv())).second) << p << " " << tic2.sv();
  }
  // The 35th lead character of "U" is the last one: Z.
  Str<6> tic, tic2;
  AutoEntryTicNumbers(10000 + 34 * 36 * 36 * 36 * 36, tic, tic2);
  EXPECT_EQ(tic.sv(), "UZ0000");
}

TEST_F(AutoRunErrorsTest, InATerminalTheLogIsPrintedAfterTheScreen) {
  Config.AutoRun = true;
  AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
  ASSERT_EQ(RunCode(), 0);
  EXPECT_EQ(HeadlessStdout(), "");
  EXPECT_EQ(HeadlessAfterRestore(), "A.ZIP wird nach 2:999/99 gehatcht...\nFertig...\n");
}

TEST_F(AutoRunErrorsTest, MissingArchiverDefinitionsAreNamedWithoutATerminal) {
  WithoutTerminal();
  Config.AutoRun = true;
  AutoSendEntryRec e = Entry(kFidoBox, InboundFile("A.ZIP", "1"));
  e.AutoDiz = true;
  AddEntry(e);
  EXPECT_EQ(RunCode(), -1);  // the configuration error's normal end
  EXPECT_TRUE(Has(HeadlessStdout() + HeadlessAfterRestore(),
                  "Packer-Config KELDRIN.CRU nicht vorhanden !\n"))
      << HeadlessStdout() << HeadlessAfterRestore();
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(EndCode, 47) << "a scheduler would see success";
}

}  // namespace
