/*
 * Checks which files CleanUpSentFiles deletes from the outbound directory and which it keeps. Each
 * test builds a scratch installation, writes XPOINT.LOG with the contacts and, for copies,
 * KELDRIN.LOG with the hatched files, sets file dates, runs the cleanup and looks at what is left.
 * The global HatchConfig carries the settings into the code under test, so Start must run before a
 * test changes a setting or writes a file. The last test covers the two date parsers by
 * themselves.
 */
#include "app/cleanup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "config_scratch.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

class CleanUp : public ::testing::Test {
 protected:
  // Boxes 1..count with addresses that never contain each other.
  void Start(int boxCount, std::string_view tail = "") {
    install.MakeDir("OUT");
    install.MakeDir("LOG");
    install.Start(tail);
    // A fresh record, so that no setting of an earlier case or test carries over.
    HatchConfig = HatchConfigRec{};
    HatchConfig.CommandLine = UpperCase(tail);
    HatchConfig.OutboundDir = "C:\\OUT\\";
    HatchConfig.LogDir = "C:\\LOG\\";
    HatchConfig.CopyToOutbound = true;
    HatchConfig.BoxCount = boxCount;
    // Boxes counts from 1; box 2 gets 2:902/1, the address most of the logs below name.
    for (int n = 1; n <= boxCount; ++n)
      HatchConfig.Boxes[n].Address = "2:" + std::to_string(900 + n) + "/1";
  }
  // The stamp is set after the write, which would otherwise leave the current time on the file. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void OutboundFile(const std::string& name, DosDateTime stamp) {
    install.Write("OUT/" + name, "Inhalt\n");
    ASSERT_EQ(SetFileStamp("C:\\OUT\\" + name, PackDosTime(stamp)), kErrNone);
  }
  bool Kept(const std::string& name) { return install.Exists("OUT/" + name); }
  ScratchInstall install;
};

// The third character of the name picks the box, and the file goes only if its day lies before
// that box's contact: 09.02.97 against 10.02.97 is deleted, 10.02.97 at 23:59 stays. The last line
// naming the box decides, even when its date is invalid; an earlier valid line does not step in.
TEST_F(CleanUp, TicFilesOlderThanTheLastContact) {
  struct {
    const char* what;
    const char* name;
    DosDateTime date;
    const char* log;
    bool deleted;
  } cases[] = {
      {"one day before", "TK212345.TIC", {1997, 2, 9}, "  10.02.97 Netcall 2:902/1", true},
      {"same day", "TK212345.TIC", {1997, 2, 10, 23, 59}, "  10.02.97 Netcall 2:902/1", false},
      {"other box's file", "TK312345.TIC", {1997, 2, 9}, "  10.02.97 Netcall 2:902/1", false},
      {"later month", "TK212345.TIC", {1997, 3, 5}, "  10.02.97 Netcall 2:902/1", false},
      {"earlier month", "TK212345.TIC", {1997, 2, 10}, "  05.03.97 Netcall 2:902/1", true},
      {"across the year", "TK212345.TIC", {2025, 12, 31}, "  02.01.26 Netcall 2:902/1", true},
      {"across 2000", "TK212345.TIC", {1999, 12, 31}, "  01.01.00 Netcall 2:902/1", true},
      {"later year", "TK212345.TIC", {2026, 1, 1}, "  31.12.99 Netcall 2:902/1", false},
      {"last line counts",
       "TK212345.TIC",
       {2026, 2, 1},
       "  10.03.26 Netcall 2:902/1\n  01.01.26 Netcall 2:902/1\n  10.03.26 Netcall 2:901/1",
       false},
      {"invalid date",
       "TK212345.TIC",
       {2026, 1, 1},
       "  10.03.26 Netcall 2:902/1\n  32.01.26 Netcall 2:902/1",
       false},
      {"no date at all", "TK212345.TIC", {2026, 1, 1}, "Netcall mit 2:902/1", false},
      {"box never named", "TK212345.TIC", {1997, 1, 1}, "  10.02.97 Netcall 2:901/1", false},
      {"not a tic name", "TX212345.TIC", {1997, 1, 1}, "  10.02.97 Netcall 2:902/1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty installation, as most of them reuse the same file name.
    install.Clear();
    Start(3);
    install.Write("LOG/XPOINT.LOG", std::string(c.log) + "\n");
    OutboundFile(c.name, c.date);
    ASSERT_EQ(ExitCodeOf(CleanUpSentFiles), -1);
    EXPECT_EQ(!Kept(c.name), c.deleted);
    HeadlessStop();
  }
}

// A box number has one character in the name, so box 10 is written X. Neither 1 nor 0 may be taken
// for it: both other files are just as old and must stay.
TEST_F(CleanUp, BoxTenUsesX) {
  Start(10);
  install.Write("LOG/XPOINT.LOG", "  10.02.26 Netcall 2:910/1\n");
  OutboundFile("TKX12345.TIC", {2026, 2, 1});
  OutboundFile("TK112345.TIC", {2026, 2, 1});
  OutboundFile("TK012345.TIC", {2026, 2, 1});
  CleanUpSentFiles();
  EXPECT_FALSE(Kept("TKX12345.TIC"));
  EXPECT_TRUE(Kept("TK112345.TIC"));
  EXPECT_TRUE(Kept("TK012345.TIC"));
  EXPECT_EQ(BoxTicChar(10), 'X');
  EXPECT_EQ(BoxTicChar(1), '1');
  EXPECT_EQ(BoxTicChar(9), '9');
}

// PROG.ZIP has the same file date in each case, so the outcome hangs on the logs and settings
// alone. Unlike the contacts, hatch entries do not count by line order: 11.02.2026 stands before
// 05.02.2026, yet it keeps the copy because it is later than the contact on 10.02.26.
TEST_F(CleanUp, CopiesOfHatchedFiles) {
  struct {
    const char* what;
    const char* tail;
    bool copy;
    const char* hatchLog;  // nullptr: no KELDRIN.LOG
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
    // Has to follow Start, which sets it to true.
    HatchConfig.CopyToOutbound = c.copy;
    install.Write("LOG/XPOINT.LOG", "  10.02.26 Netcall 2:902/1\n");
    if (c.hatchLog) install.Write("LOG/KELDRIN.LOG", std::string(c.hatchLog) + "\n");
    OutboundFile("PROG.ZIP", {2026, 2, 1});
    OutboundFile("TK212345.TIC", {2026, 2, 1});
    ASSERT_EQ(ExitCodeOf(CleanUpSentFiles), -1);
    EXPECT_EQ(!Kept("PROG.ZIP"), c.copyDeleted);
    EXPECT_FALSE(Kept("TK212345.TIC"));  // old TIC files go in every case
    HeadlessStop();
  }
}

// Without a contact date nothing counts as old, not even a TIC file from 1990.
TEST_F(CleanUp, NothingWithoutCrossPointLog) {
  Start(3);
  install.Write("LOG/KELDRIN.LOG", "01.02.2026 2:902/1 PROG.ZIP  Programm\n");
  OutboundFile("PROG.ZIP", {2026, 2, 1});
  OutboundFile("TK212345.TIC", {1990, 2, 1});
  CleanUpSentFiles();
  EXPECT_TRUE(Kept("PROG.ZIP"));
  EXPECT_TRUE(Kept("TK212345.TIC"));
}

// Dates become year * 10000 + month * 100 + day, so comparing the numbers compares the days:
// 05.03.97 gives 19970305. Two-digit years span two centuries, 97 being 1997 but 79 being 2079.
TEST(CleanUpDates, ShortAndLongDates) {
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
  // Besides impossible days, the parser refuses missing leading zeros, other separators and a
  // four-digit year.
  for (const char* bad : {"29.02.23", "31.04.26", "00.01.26", "01.13.26", "1.1.26", "01-01-26",
                          "01.01.2", " 1.01.26", "", "01.01.2026"})
    EXPECT_FALSE(ParseShortDate(bad, d)) << bad;
  // 2100 is divisible by 100 but not by 400, hence no leap year and no 29.02.
  for (const char* bad : {"01.01.26", "29.02.2100", "32.01.2026", "01.01.20x6"})
    EXPECT_FALSE(ParseLongDate(bad, d)) << bad;
}

}  // namespace
