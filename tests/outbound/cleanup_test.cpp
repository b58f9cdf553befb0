/*
 * Checks which files the clean-up deletes from the outbound directory by comparing dates from two
 * logs with the files' own stamps. XPOINT.LOG gives each box's last contact, KELDRIN.LOG the boxes
 * and dates a copy was hatched to. A test calls Start, writes the logs and stamped files, runs
 * CleanUpSentFiles on Config and then looks at what is left on the host side. The table tests
 * rebuild the installation for each row, so no row sees files of the one before.
 */
#include "outbound/cleanup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "config_scratch.h"
#include "install/config.h"
#include "outbound/logdates.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "support/heap_use.h"
#include "support/xpointlog.h"
#include "tui/textutil.h"

namespace {

// Start must run before OutboundFile, because the stamp is set through a C: path on the running
// machine. It also replaces Config, so a test changes single settings only afterwards.
class CleanUp : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // Boxes 1..count with addresses that never contain each other.
  void Start(int boxCount, std::string_view tail = "") {
    install.MakeDir("OUT");
    install.MakeDir("LOG");
    install.Start(tail);
    // The configuration is filled in by hand rather than loaded from a file, so each test states
    // just what the clean-up needs. Boxes count from 1: box 2 gets 2:902/1 and box 10 gets
    // 2:910/1.
    Config = HatchConfigRec{};
    Config.CommandLine = UpperCase(tail);
    Config.OutboundDir = "C:\\OUT\\";
    Config.LogDir = "C:\\LOG\\";
    Config.CopyToOutbound = true;
    Config.BoxCount = boxCount;
    for (int n = 1; n <= boxCount; ++n)
      Config.Boxes[n].Address = "2:" + std::to_string(900 + n) + "/1";
  }
  // Writing gives the file the present time, so the stamp follows the write. A failed ASSERT here
  // leaves only this helper; the calling test goes on.
  void OutboundFile(const std::string& name, DosDateTime stamp) {
    install.Write("OUT/" + name, "Inhalt\n");
    ASSERT_EQ(SetFileStamp("C:\\OUT\\" + name, PackDosTime(stamp)), kErrNone);
  }
  bool Kept(const std::string& name) { return install.Exists("OUT/" + name); }
  ScratchInstall install;
};

// The third character of a TIC name is its box: TK212345.TIC belongs to box 2. The file goes when
// its date lies before the day of that box's last contact. With a contact on 10.02.97 a file of 9
// February goes, while one of 10 February 23:59 stays, because the time of day does not help to
// order them.
TEST_F(CleanUp, TicFilesOlderThanTheLastContact) {
  struct {
    const char* what;
    const char* name;
    DosDateTime date;
    // The last contact line naming the box decides, not the one with the latest date: after
    // 10.03.26 and then 01.01.26, a file of 1 February 2026 stays. If that last line has an
    // invalid date, the clean-up does not fall back to the earlier one, and the file stays as
    // well.
    std::string log;
    // A call that failed is passed over instead of ending the search. With a contact on 05.02.26
    // and a failed call on 10.02.26 the contact is still 5 February, so a file of 9 February has
    // not been fetched yet.
    bool deleted;
  } cases[] = {
      {"one day before", "TK212345.TIC", {1997, 2, 9}, CallLine("10.02.97", "2:902/1"), true},
      {"same day", "TK212345.TIC", {1997, 2, 10, 23, 59}, CallLine("10.02.97", "2:902/1"), false},
      {"other box's file", "TK312345.TIC", {1997, 2, 9}, CallLine("10.02.97", "2:902/1"), false},
      {"later month", "TK212345.TIC", {1997, 3, 5}, CallLine("10.02.97", "2:902/1"), false},
      {"earlier month", "TK212345.TIC", {1997, 2, 10}, CallLine("05.03.97", "2:902/1"), true},
      {"across the year", "TK212345.TIC", {2025, 12, 31}, CallLine("02.01.26", "2:902/1"), true},
      {"across 2000", "TK212345.TIC", {1999, 12, 31}, CallLine("01.01.00", "2:902/1"), true},
      {"later year", "TK212345.TIC", {2026, 1, 1}, CallLine("31.12.99", "2:902/1"), false},
      {"last line counts",
       "TK212345.TIC",
       {2026, 2, 1},
       CallLine("10.03.26", "2:902/1") + CallLine("01.01.26", "2:902/1") +
           CallLine("10.03.26", "2:901/1"),
       false},
      {"invalid date",
       "TK212345.TIC",
       {2026, 1, 1},
       CallLine("10.03.26", "2:902/1") + CallLine("32.01.26", "2:902/1"),
       false},
      {"no date at all", "TK212345.TIC", {2026, 1, 1}, "Netcall mit 2:902/1", false},
      {"box never named", "TK212345.TIC", {1997, 1, 1}, CallLine("10.02.97", "2:901/1"), false},
      {"not a tic name", "TX212345.TIC", {1997, 1, 1}, CallLine("10.02.97", "2:902/1"), false},
      // Calls that got the box nothing leave the last contact where it was.
      {"a later call never logged in",
       "TK212345.TIC",
       {2026, 2, 9},
       CallLine("05.02.26", "2:902/1") + CallLine("10.02.26", "2:902/1", 0, 0, '!'),
       false},
      {"a later call received nothing",
       "TK212345.TIC",
       {2026, 2, 9},
       CallLine("05.02.26", "2:902/1") + CallLine("10.02.26", "2:902/1", 2048, 0, '*'),
       false},
      {"a later call sent nothing",
       "TK212345.TIC",
       {2026, 2, 9},
       CallLine("05.02.26", "2:902/1") + CallLine("10.02.26", "2:902/1", 0, 1024),
       false},
      {"failed calls only",
       "TK212345.TIC",
       {1997, 1, 1},
       CallLine("10.02.26", "2:902/1", 0, 0, '!') + CallLine("11.02.26", "2:902/1", 0, 0),
       false},
      {"a contact after a failed call",
       "TK212345.TIC",
       {2026, 2, 11},
       CallLine("10.02.26", "2:902/1", 0, 0, '!') +
           CallLine("12.02.26", "2:902/1", 300, 0, ' ', 'C'),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clear stops the machine and drops the old logs and files; Start then sets up the directories
    // and Config again.
    install.Clear();
    Start(3);
    install.Write("LOG/XPOINT.LOG", c.log + "\n");
    OutboundFile(c.name, c.date);
    // The result -1 means the clean-up returned normally instead of ending the program.
    ASSERT_EQ(ExitCodeOf([this] { CleanUpSentFiles(Config); }), -1);
    EXPECT_EQ(!Kept(c.name), c.deleted);
    HeadlessStop();
  }
}

// Box 10 needs a single character in the TIC name and takes X. Only box 10 has a contact here, so
// TK1 must not be matched as the beginning of "10", nor TK0 as its last digit.
TEST_F(CleanUp, BoxTenUsesX) {
  Start(10);
  install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:910/1"));
  OutboundFile("TKX12345.TIC", {2026, 2, 1});
  OutboundFile("TK112345.TIC", {2026, 2, 1});
  OutboundFile("TK012345.TIC", {2026, 2, 1});
  CleanUpSentFiles(Config);
  EXPECT_FALSE(Kept("TKX12345.TIC"));
  EXPECT_TRUE(Kept("TK112345.TIC"));
  EXPECT_TRUE(Kept("TK012345.TIC"));
  EXPECT_EQ(BoxTicChar(10), 'X');
  EXPECT_EQ(BoxTicChar(1), '1');
  EXPECT_EQ(BoxTicChar(9), '9');
}

// A copy goes when its hatch entry is dated before the box's contact: hatched 01.02.2026, called
// 10.02.26. An entry of the contact day itself keeps it, since the dates cannot tell which came
// first. Without a usable entry the copy stays, however old its stamp is.
TEST_F(CleanUp, CopiesOfHatchedFiles) {
  struct {
    const char* what;
    const char* tail;
    bool copy;
    const char* hatchLog;  // nullptr: no KELDRIN.LOG
    // Of several entries for one box the latest date counts, wherever it stands in the log. With
    // 11.02.2026 above 05.02.2026 the copy stays after a contact on 10.02.26. This differs from
    // XPOINT.LOG, where the last line wins.
    bool copyDeleted;
  } cases[] = {
      {"logged before the contact", "", true, "01.02.2026 2:902/1 PROG.ZIP  Programm", true},
      {"kept with -DEL", "-del", true, "01.02.2026 2:902/1 PROG.ZIP  Programm", false},
      {"copying off", "", false, "01.02.2026 2:902/1 PROG.ZIP  Programm", false},
      {"another box's entry", "", true, "01.02.2026 2:901/1 PROG.ZIP  Programm", false},
      {"logged on the contact day", "", true, "10.02.2026 2:902/1 PROG.ZIP  Programm", false},
      {"two entries", "", true,
       "01.02.2026 2:902/1 PROG.ZIP  Programm\n"
       "03.02.2026 2:902/1 PROG.ZIP  noch einmal",
       true},
      {"the latest entry counts", "", true,
       "11.02.2026 2:902/1 PROG.ZIP  Programm\n"
       "05.02.2026 2:902/1 PROG.ZIP  Programm",
       false},
      {"invalid log date", "", true, "1.02.2026  2:902/1 PROG.ZIP  Programm", false},
      {"no hatch log", "", true, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    install.Clear();
    Start(3, c.tail);
    // Start always sets CopyToOutbound to true, so the row's value has to come after it.
    Config.CopyToOutbound = c.copy;
    install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:902/1"));
    if (c.hatchLog) install.Write("LOG/KELDRIN.LOG", std::string(c.hatchLog) + "\n");
    OutboundFile("PROG.ZIP", {2026, 2, 1});
    OutboundFile("TK212345.TIC", {2026, 2, 1});
    ASSERT_EQ(ExitCodeOf([this] { CleanUpSentFiles(Config); }), -1);
    EXPECT_EQ(!Kept("PROG.ZIP"), c.copyDeleted);
    EXPECT_FALSE(Kept("TK212345.TIC"));  // old TIC files go in every case
    HeadlessStop();
  }
}

// A copy goes only when every box it was hatched to has called since its
// latest hatch there and no TIC file still waiting hands it over.
TEST_F(CleanUp, ACopyStaysWhileABoxStillNeedsIt) {
  // Two boxes show the rule in numbers. PROG.ZIP is hatched to 2:901/1 on 01.02. and to 2:903/1 on
  // 03.02.; calls by both on 10.02. free it, but a call by 2:903/1 on 02.02. came before its hatch
  // and keeps it. An entry for an address no longer configured keeps it too, because no contact
  // can be found for that address.
  struct {
    const char* what;
    std::string contacts;
    const char* hatchLog;
    const char* waitingTic;  // a TIC file dated after every contact
    // An unreadable line keeps a copy when it names the file, whatever its case; naming PROG2.ZIP
    // does not hold PROG.ZIP. In a readable entry only the file column counts. PROG.ZIP in a
    // description therefore neither holds the copy nor serves as the entry that would let it go.
    bool copyDeleted;
    // Rows without a text of their own use this one. The File line decides, with keyword and name
    // compared regardless of case; a name in the Desc line does not hold the copy.
    const char* ticText = "Area DEMO\nFile PROG.ZIP\nDesc x\n";
  } cases[] = {
      {"hatched to two boxes, one called", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"hatched to two boxes, both called",
       CallLine("10.02.26", "2:901/1") + CallLine("10.02.26", "2:903/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, true},
      {"the second box called before its hatch",
       CallLine("10.02.26", "2:901/1") + CallLine("02.02.26", "2:903/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"re-hatched after the call", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n12.02.2026 2:901/1 PROG.ZIP     neu", nullptr,
       false},
      {"the second box's contact has no valid date",
       CallLine("10.02.26", "2:901/1") + CallLine("30.02.26", "2:903/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"an entry for a box no longer configured", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n01.02.2026 2:999/9 PROG.ZIP     Programm",
       nullptr, false},
      {"a waiting TIC file of another box names it", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm", "TK312345.TIC", false},
      {"a waiting automatic TIC file names it", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm", "TKUT1.TIC", false},
      {"a waiting TIC file of another program names it", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm", "TK312345.TIC", false,
       "AREA DEMO\nFILE prog.zip\n"},
      {"a waiting TIC file names another file", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm", "TK312345.TIC", true,
       "Area DEMO\nFile PROG2.ZIP\nDesc PROG.ZIP\n"},
      // The description of another entry is no entry of the file.
      {"named in a description only", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 XYZ.ZIP      Zusatz zu PROG.ZIP\n"
       "                              und PROG.ZIP noch einmal",
       nullptr, false},
      {"the address does not stand whole", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/10 PROG.ZIP    Programm", nullptr, false},
      // A line the clean-up cannot read may be a hatch it does not know of.
      {"a torn line with the next entry glued on", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n"
       "03.02.2026 2:901/1 03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"a torn description with an entry glued on", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n"
       "01.02.2026 2:901/1 XYZ.ZIP      Zusatz\n"
       "                                und mehr03.02.2026 2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"a tab after the date", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026\t2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"two blanks after the date", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026  2:903/1 PROG.ZIP     Programm",
       nullptr, false},
      {"a note of the user's own", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\nNotiz: prog.zip (neu) nicht loeschen.", nullptr,
       false},
      {"an unreadable line about another file", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm\n03.02.2026\t2:903/1 PROG2.ZIP    Programm",
       nullptr, true},
      {"a readable description names it", CallLine("10.02.26", "2:901/1"),
       "01.02.2026 2:901/1 PROG.ZIP     Programm vom 01.01.2026\n"
       "01.02.2026 2:901/1 XYZ.ZIP      Zusatz zu PROG.ZIP\n"
       "                                ab 03.02.2026 neu: PROG.ZIP",
       nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    install.Clear();
    Start(3);
    install.Write("LOG/XPOINT.LOG", c.contacts);
    install.Write("LOG/KELDRIN.LOG", std::string(c.hatchLog) + "\n");
    OutboundFile("PROG.ZIP", {2026, 2, 1});
    if (c.waitingTic) {
      // Written directly because OutboundFile would put its own fixed text in place of the File
      // line.
      install.Write(std::string("OUT/") + c.waitingTic, c.ticText);
      // 15 February is later than the contacts in the table, so the TIC file still waits to be
      // fetched.
      ASSERT_EQ(SetFileStamp(std::string("C:\\OUT\\") + c.waitingTic, PackDosTime({2026, 2, 15})),
                kErrNone);
    }
    ASSERT_EQ(ExitCodeOf([this] { CleanUpSentFiles(Config); }), -1);
    EXPECT_EQ(!Kept("PROG.ZIP"), c.copyDeleted);
    // If the TIC file itself were deleted, the row would no longer show that a waiting file holds
    // the copy.
    if (c.waitingTic) {
      EXPECT_TRUE(Kept(c.waitingTic));
    }
    HeadlessStop();
  }
}

// The TIC file that handed the copy over went in the same clean-up.
TEST_F(CleanUp, ACopyGoesWithItsFetchedTicFile) {
  // The TIC file names PROG.ZIP, but its date of 1 February lies before the contact of 10
  // February, so it is no longer waiting. It must not hold the copy, or the copy would outlive it
  // until another run.
  Start(3);
  install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:901/1"));
  install.Write("LOG/KELDRIN.LOG", "01.02.2026 2:901/1 PROG.ZIP     Programm\n");
  OutboundFile("PROG.ZIP", {2026, 2, 1});
  install.Write("OUT/TK112345.TIC", "Area DEMO\nFile PROG.ZIP\n");
  ASSERT_EQ(SetFileStamp("C:\\OUT\\TK112345.TIC", PackDosTime({2026, 2, 1})), kErrNone);
  CleanUpSentFiles(Config);
  EXPECT_FALSE(Kept("TK112345.TIC"));
  EXPECT_FALSE(Kept("PROG.ZIP"));
}

// Without an OUTBOUND line the current directory is not taken for it.
TEST_F(CleanUp, NothingWithoutAnOutboundDirectory) {
  Start(3);
  Config.OutboundDir.clear();
  // With C:\OUT as the current directory, an empty outbound path joined to a file name would reach
  // exactly the files created below.
  ASSERT_EQ(ChDir("C:\\OUT"), kErrNone);
  install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:901/1"));
  install.Write("LOG/KELDRIN.LOG", "01.02.2026 2:901/1 PROG.ZIP     Programm\n");
  OutboundFile("PROG.ZIP", {2026, 2, 1});
  // Both files are old enough to go under the usual rules, so only the empty directory setting can
  // keep them.
  OutboundFile("TK112345.TIC", {1997, 1, 1});
  // The snapshot holds names and contents of the whole tree, so a changed log would show up as
  // well as a deleted file.
  std::string before = install.Snapshot();
  ASSERT_EQ(ExitCodeOf([this] { CleanUpSentFiles(Config); }), -1);
  EXPECT_EQ(install.Snapshot(), before);
}

// A size of ten digits shifts the date in the listing's info text; the
// clean-up goes by the file's own stamp.
TEST_F(CleanUp, BigFilesByTheirRealDate) {
  Start(3);
  install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:901/1"));
  install.Write("LOG/KELDRIN.LOG",
                "01.02.2026 2:901/1 BIG.ISO      1,5 GB\n"
                "01.02.2026 2:901/1 HUGE.ISO     4,5 GB\n"
                "01.02.2026 2:901/1 SMALL.ZIP    10 KB\n");
  // 1,500,000,000 has ten digits but fits in 32 bits; 4,500,000,000 is beyond 4,294,967,295 and
  // does not. SMALL.ZIP is the ordinary case beside them, and the TIC file shows the same for the
  // other kind of file.
  for (auto [name, size] : {std::pair{"BIG.ISO", 1'500'000'000ull},
                            {"HUGE.ISO", 4'500'000'000ull},
                            {"SMALL.ZIP", 10'000ull},
                            {"TK112345.TIC", 1'500'000'000ull}}) {
    OutboundFile(name, {2026, 2, 1});
    std::filesystem::resize_file(install.Root() / "OUT" / name, size);  // sparse
    // Resizing changes the modification time, so the stamp from OutboundFile has to be set again.
    ASSERT_EQ(SetFileStamp(std::string("C:\\OUT\\") + name, PackDosTime({2026, 2, 1})), kErrNone);
  }
  CleanUpSentFiles(Config);
  for (const char* name : {"BIG.ISO", "HUGE.ISO", "SMALL.ZIP", "TK112345.TIC"})
    EXPECT_FALSE(Kept(name)) << name;
}

// What a run killed while it copied or wrote left under its temporary name
// goes at the next start; names of live runs and other names stay.
TEST_F(CleanUp, LeftoversOfKilledRunsGo) {
  Start(3);
  // Start leaves AutoexecDir empty; it is set here because leftovers are cleared from that
  // directory as well as from the outbound one.
  Config.AutoexecDir = "C:\\AUTOEXEC\\";
  install.MakeDir("AUTOEXEC");
  // The number in the name tells whose file it is: 9999999 is above 4194304, the highest limit
  // Linux allows for process numbers, so no live process can own it. The last two names show that
  // a foreign prefix or a different extension keeps a file.
  for (const char* name : {"_9999999.$$$", "_0000001.$$$", "KDFFFFFF.$$$", "KD000001.$$$",
                           "TK112345.$$$", "KDFFFFFF.TMP"})
    OutboundFile(name, {2026, 2, 1});
  // This file keeps the time of its writing, unlike the back-dated ones above, and still has to
  // go: its name decides, not its age.
  install.Write("AUTOEXEC/KDFFFFFF.$$$", "halb");
  CleanUpSentFiles(Config);
  EXPECT_FALSE(Kept("_9999999.$$$"));
  EXPECT_TRUE(Kept("_0000001.$$$"));   // process 1 is alive
  EXPECT_FALSE(Kept("KDFFFFFF.$$$"));  // as earlier versions named them
  EXPECT_TRUE(Kept("KD000001.$$$"));
  EXPECT_TRUE(Kept("TK112345.$$$"));
  EXPECT_TRUE(Kept("KDFFFFFF.TMP"));
  EXPECT_FALSE(install.Exists("AUTOEXEC/KDFFFFFF.$$$"));
}

// 3000 TIC files still waiting and 3000 copies no log line names: the
// clean-up holds nothing of what stays, and what goes, goes in name order.
TEST_F(CleanUp, HoldsNothingOfTheFilesThatStay) {
  Start(2);
  install.Write("LOG/XPOINT.LOG", CallLine("10.02.26", "2:902/1"));
  install.Write("LOG/KELDRIN.LOG",
                "01.02.2026 2:902/1 GONE.ZIP      Datei\n01.02.2026 2:902/1 KEPT.ZIP      Datei\n");
  // Z0002 is created before Z0001, so the expected order cannot simply be the order of creation.
  // KEPT.ZIP has the same hatch date as GONE.ZIP and differs only by the waiting TIC file written
  // next.
  for (const char* fetched : {"TK2Z0002.TIC", "TK2Z0001.TIC", "GONE.ZIP", "KEPT.ZIP"})
    OutboundFile(fetched, {2026, 2, 9});
  install.Write("OUT/TK2W0000.TIC", "File KEPT.ZIP\r\n");
  ASSERT_EQ(SetFileStamp("C:\\OUT\\TK2W0000.TIC", PackDosTime({2026, 2, 11})), kErrNone);
  // What the clean-up holds at most, and the files it would delete.
  auto plan = [this](std::size_t& peak) {
    // The watch starts before the plan is made and its peak is read before the paths are returned.
    // The collected paths count too, but they are the same three in both runs and so do not affect
    // the comparison.
    const HeapWatch heap;
    std::vector<std::string> paths;
    // Planning deletes nothing, so the same files can be planned a second time and then cleaned up
    // for real.
    for (const CleanUpItem& item : PlanCleanUp(Config)) paths.push_back(item.Path.str());
    peak = heap.Peak();
    return paths;
  };
  // TIC files come first and copies after them, each group in name order; a single sorted list
  // would put GONE.ZIP at the front.
  const std::vector<std::string> expected = {"C:\\OUT\\TK2Z0001.TIC", "C:\\OUT\\TK2Z0002.TIC",
                                             "C:\\OUT\\GONE.ZIP"};
  std::size_t small = 0, large = 0;
  EXPECT_EQ(plan(small), expected);

  // The longest name, such as TK202999.TIC, has 12 characters and a closing zero, which fits in
  // 16.
  char name[16];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(name, sizeof name, "TK2%05d.TIC", i);
    OutboundFile(name, {2026, 2, 11});  // after the box's last contact
    std::snprintf(name, sizeof name, "C%05d.ZIP", i);
    OutboundFile(name, {2026, 2, 1});
  }
  // The plan must not change with 6000 more files. The limit below allows 16,384 bytes for them,
  // less than 3 bytes a file, so not even their names could be kept.
  EXPECT_EQ(plan(large), expected);
  // A list of the directory's names would take over 140 KB more.
  EXPECT_LT(large, small + 16 * 1024) << "bytes held with 6000 files more";
  CleanUpSentFiles(Config);
  EXPECT_FALSE(Kept("TK2Z0001.TIC"));
  EXPECT_FALSE(Kept("GONE.ZIP"));
  EXPECT_TRUE(Kept("KEPT.ZIP"));
  EXPECT_TRUE(Kept("TK202999.TIC"));
  EXPECT_TRUE(Kept("C02999.ZIP"));
}

// 20,000 log lines, 300 files and 4 boxes: each log is read once.
TEST_F(CleanUp, LongLogsAreReadOnce) {
  Start(4);
  std::string contacts, log;
  for (int n = 1; n <= 4; ++n) contacts += CallLine("10.02.26", "2:90" + std::to_string(n) + "/1");
  // Since 300 is divisible by 4, a file meets the same box in every round: i = 1 and i = 301 both
  // give F1.ZIP and 2:902/1. All four boxes called after 01.02.2026, so every copy is due to go.
  for (int i = 0; i < 20000; ++i) {
    int file = i % 300;
    log += "01.02.2026 2:90" + std::to_string(1 + i % 4) + "/1 F" + std::to_string(file) +
           ".ZIP      Datei\n";
  }
  install.Write("LOG/XPOINT.LOG", contacts);
  install.Write("LOG/KELDRIN.LOG", log);
  for (int file = 0; file < 300; ++file)
    OutboundFile("F" + std::to_string(file) + ".ZIP", {2026, 2, 1});
  // The counter runs on from earlier opens, so only the difference belongs to the clean-up. There
  // are no TIC files here whose opening would add to it.
  const std::uint64_t opens = HostCalls.Opens;
  CleanUpSentFiles(Config);
  EXPECT_FALSE(Kept("F0.ZIP"));
  EXPECT_FALSE(Kept("F299.ZIP"));
  // XPOINT.LOG and KELDRIN.LOG, each once; once per file and box would be
  // 1200 reads of the long log.
  EXPECT_EQ(HostCalls.Opens - opens, 2u);
}

TEST_F(CleanUp, NothingWithoutCrossPointLog) {
  // Only KELDRIN.LOG exists. Without a contact to compare with, even a TIC file stamped 1990
  // counts as not fetched and stays.
  Start(3);
  install.Write("LOG/KELDRIN.LOG", "01.02.2026 2:902/1 PROG.ZIP  Programm\n");
  OutboundFile("PROG.ZIP", {2026, 2, 1});
  OutboundFile("TK212345.TIC", {1990, 2, 1});
  CleanUpSentFiles(Config);
  EXPECT_TRUE(Kept("PROG.ZIP"));
  EXPECT_TRUE(Kept("TK212345.TIC"));
}

TEST(CleanUpDates, ShortAndLongDates) {
  // A date is held as the number year * 10000 + month * 100 + day, so comparing two numbers
  // compares the dates: 05.03.97 gives 19970305. Two-digit years fall in both centuries: 97 is
  // 1997, while 00 and 79 are 2000 and 2079.
  long d = 0;
  EXPECT_TRUE(ParseShortDate("05.03.97", d));
  EXPECT_EQ(d, 19970305);
  EXPECT_TRUE(ParseShortDate("01.01.00", d));
  EXPECT_EQ(d, 20000101);
  EXPECT_TRUE(ParseShortDate("31.12.79", d));
  EXPECT_EQ(d, 20791231);
  EXPECT_TRUE(ParseShortDate("29.02.24", d));
  EXPECT_TRUE(ParseLongDate("20.12.2026", d));
  EXPECT_EQ(d, 20261220);
  // The form is strict, with two digits, points and no blank, and the day must exist: 2023 has no
  // 29 February and April no 31st.
  for (const char* bad : {"29.02.23", "31.04.26", "00.01.26", "01.13.26", "1.1.26", "01-01-26",
                          "01.01.2", " 1.01.26", "", "01.01.2026"})
    EXPECT_FALSE(ParseShortDate(bad, d)) << bad;
  // 2100 is divisible by 100 but not by 400, so it is no leap year.
  for (const char* bad : {"01.01.26", "29.02.2100", "32.01.2026", "01.01.20x6"})
    EXPECT_FALSE(ParseLongDate(bad, d)) << bad;
}

}  // namespace
