// The automatic-sending run on a configured installation.
#include "autosend/autorun.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "autosend_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "tui/textutil.h"

namespace {

// Matches a part anywhere in the text. A check that a line is absent therefore passes a short
// prefix such as "CRC ", which rules the line out whatever its value would be.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class AutoRunTest : public AutoSendTest {};

// Weekday bits count from 1 for Monday to 7 for Sunday. Entry n is ticked for day n alone, so the
// TIC number found after a run shows which bit the run looked at.
TEST_F(AutoRunTest, EntryIsSentOnItsTickedWeekdaysOnly) {
  // One entry per weekday bit; 14 December 2026 is a Monday.
  for (int bit = 1; bit <= 7; ++bit) {
    AutoSendEntryRec e = Entry(kFidoBox, InboundFile("DAY" + std::to_string(bit) + ".TXT", "x"));
    e.Weekdays = 0;
    SetBit(e.Weekdays, bit);
    AddEntry(e);
  }
  // Stands eighth in the list with no day ticked. If it were ever due, TKUT8.TIC would turn up in
  // one of the listings below, which are compared whole.
  AutoSendEntryRec never = Entry(kFidoBox, InboundFile("NEVER.TXT", "x"));
  never.Weekdays = 0;
  AddEntry(never);

  for (int day = 14; day <= 20; ++day) {
    SCOPED_TRACE(day);
    HeadlessSetClock(DosDateTime{2026, 12, day, 9, 0, 0});
    // TIC names depend on the entry and not on the day, so without this the files of the earlier
    // days would still be listed.
    RemoveHostTree(HostFile("POINT/OUTBOUND"));
    MakeDir("POINT/OUTBOUND");
    RunAutoSend(AutoSend, Config);
    // The 14th gives 14 - 13 = 1, hence TKUT1.TIC; Sunday the 20th gives TKUT7.TIC.
    EXPECT_EQ(Listing("POINT/OUTBOUND"), "TKUT" + std::to_string(day - 13) + ".TIC ");
  }
}

TEST_F(AutoRunTest, FileEntryKeepsItsNamesFromRunToRun) {
  AddEntry(Entry(kFidoBox, InboundFile("ERST.ZIP", "1")));
  AddEntry(Entry(kFidoBox, InboundFile("ZWEIT.ZIP", "2")));
  RunAutoSend(AutoSend, Config);
  // The listing alone could not tell a rewritten file from one left by the first run. With "alt"
  // planted here, the checks of the TIC's lines below hold only if the second run overwrites it.
  WriteFile("POINT/OUTBOUND/TKUT2.TIC", "alt");
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "TKUT1.TIC TKUT2.TIC ");
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT1.MSG maUT2.MSG mbAUT1.msg mbAUT2.msg ");
  std::string tic = Tic("UT2");
  EXPECT_TRUE(Has(tic, Line("File ZWEIT.ZIP")));
  EXPECT_TRUE(Has(tic, Line("Area DEMOUTIL")));
  EXPECT_TRUE(Has(tic, Line("Origin 2:999/99.7")));
  // sent from its own place, not copied, and not logged
  EXPECT_TRUE(
      Has(ReadFile("POINT/AUTOEXEC/maUT2.MSG"), Line("Datei:      C:\\FILES\\IN\\ZWEIT.ZIP")));
  EXPECT_FALSE(FileThere("POINT/OUTBOUND/ZWEIT.ZIP"));
  EXPECT_FALSE(FileThere("KELDRIN.LOG"));
}

TEST_F(AutoRunTest, AnnouncementIsWrittenEvenWhenTheBoxHasItSwitchedOff) {
  Config.Boxes[kFidoBox].NoAnnouncement = true;
  AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
  RunAutoSend(AutoSend, Config);
  EXPECT_TRUE(FileThere("POINT/AUTOEXEC/maUT1.MSG"));
}

TEST_F(AutoRunTest, MissingFileIsSkippedSilently) {
  AddEntry(Entry(kFidoBox, "C:\\FILES\\IN\\WEG.ZIP"));
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "");
  EXPECT_EQ(LogRow(14), "Nix zum Hatchen...fertig...");
  // The closing message stands in row 14 and earlier lines are pushed up from there, so an empty
  // row 13 means that nothing was logged before it.
  EXPECT_EQ(LogRow(13), "");
}

// Found out by opening the file: what holds no file under the name is no
// fault of the entry, as a missing file is not.
TEST_F(AutoRunTest, NameThatHoldsNoFileIsSkippedSilently) {
  MakeDir("FILES/IN/ORDNER.ZIP");
  AddEntry(Entry(kFidoBox, "C:\\FILES\\IN\\ORDNER.ZIP"));  // a directory
  AddEntry(Entry(kFidoBox, "C:\\FEHLT\\WEG.ZIP"));         // a missing directory
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "");
  EXPECT_EQ(LogRow(14), "Nix zum Hatchen...fertig...");
  EXPECT_EQ(LogRow(13), "");
  // A counted skip would turn the exit code of an -AUTO run into 1, so these two entries must not
  // count.
  EXPECT_EQ(AutoSend.SkippedCount, 0);
}

// Runs twice, first without the list file and then with one of zero bytes; both must end with the
// same message.
TEST_F(AutoRunTest, MissingOrEmptyListHatchesNothing) {
  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(FileThere("KELDRIN.AUT"));  // the run never creates it
  EXPECT_EQ(LogRow(14), "Nix zum Hatchen...fertig...");
  WriteFile("KELDRIN.AUT", "");
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(LogRow(14), "Nix zum Hatchen...fertig...");
  // The first run left its message in row 14. Had the window not been cleared, the second run
  // would have pushed that message up to row 13.
  EXPECT_EQ(LogRow(13), "");  // the window was cleared first
}

// Takes one entry through three runs: stamp equal to the stored one, so nothing is sent; stamp
// changed, so the file is sent and the new stamp stored; stamp equal again, so nothing is sent.
// The stored FileTime is the only memory between the runs.
TEST_F(AutoRunTest, SendOnChangeSendsATouchedFileOnce) {
  std::string path = InboundFile("NEU.ZIP", "v1");
  ASSERT_EQ(SetFileStamp(path, PackDosTime({2026, 12, 1, 8, 0, 0})), 0);
  AutoSendEntryRec e = Entry(kFidoBox, path);
  e.SendOnChange = true;
  e.FileTime = StampOf(path);  // as the editor stores it
  AddEntry(e);

  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(TicThere("UT1"));
  EXPECT_EQ(LogRow(14), "Nix zum Hatchen...fertig...");

  std::uint32_t touched = PackDosTime({2026, 12, 19, 17, 30, 0});
  ASSERT_EQ(SetFileStamp(path, touched), 0);
  RunAutoSend(AutoSend, Config);
  EXPECT_TRUE(TicThere("UT1"));
  EXPECT_EQ(StoredEntry(0).FileTime, touched);
  EXPECT_EQ(LogRow(13), "NEU.ZIP wird nach 2:999/99 gehatcht...");
  EXPECT_EQ(LogRow(14), "Fertig...");

  // The TIC of the second run has to go first, or the check below would find it and fail although
  // nothing was sent again.
  RemoveHostTree(HostFile("POINT/OUTBOUND"));
  MakeDir("POINT/OUTBOUND");
  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(TicThere("UT1"));
}

TEST_F(AutoRunTest, ChangeOnADayWithoutTickIsSentOnTheNextTickedDay) {
  std::string path = InboundFile("NEU.ZIP", "v1");
  AutoSendEntryRec e = Entry(kFidoBox, path);
  e.SendOnChange = true;
  // Differs from the real stamp of the file, so a change is pending from the start and only the
  // weekday holds it back.
  e.FileTime = 1;
  e.Weekdays = 0;
  SetBit(e.Weekdays, 1);  // Monday only; the clock starts on a Sunday
  AddEntry(e);

  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(TicThere("UT1"));
  // Had the Sunday run stored the stamp, the Monday run would see no difference and the change
  // would be lost.
  EXPECT_EQ(StoredEntry(0).FileTime, 1u);  // not due: nothing remembered

  HeadlessSetClock(DosDateTime{2026, 12, 21, 9, 0, 0});
  RunAutoSend(AutoSend, Config);
  EXPECT_TRUE(TicThere("UT1"));
  EXPECT_EQ(StoredEntry(0).FileTime, StampOf(path));

  RemoveHostTree(HostFile("POINT/OUTBOUND"));
  MakeDir("POINT/OUTBOUND");
  RunAutoSend(AutoSend, Config);  // sent once, not again
  EXPECT_FALSE(TicThere("UT1"));
}

TEST_F(AutoRunTest, SendOnChangeWithAMissingFileLeavesTheTimeAlone) {
  AutoSendEntryRec e = Entry(kFidoBox, "C:\\FILES\\IN\\WEG.ZIP");
  e.SendOnChange = true;
  e.FileTime = 12345;
  AddEntry(e);
  RunAutoSend(AutoSend, Config);
  // The old stamp must survive the file's absence, since the next comparison is made against it.
  EXPECT_EQ(StoredEntry(0).FileTime, 12345u);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), "");
}

// Files of a directory entry get drawn numbers instead of names fixed by position, so the test
// checks the form of the names and that they differ, not their values. The dot file and the
// subdirectory must be left out, which leaves three of the five things created.
TEST_F(AutoRunTest, DirectoryEntrySendsEveryOrdinaryFileUnderItsOwnNumber) {
  WriteFile("FILES/NEU/EINS.ZIP", "1");
  WriteFile("FILES/NEU/ZWEI.TXT", "22");
  WriteFile("FILES/NEU/DREI.GIF", "333");
  WriteFile("FILES/NEU/.VERSTECK", "hidden");
  MakeDir("FILES/NEU/UNTER");
  AutoSendEntryRec e = Entry(kFidoBox, "C:\\FILES\\NEU\\");
  e.IsDirectoryEntry = true;
  AddEntry(e);
  std::string before = ReadFile("KELDRIN.AUT");

  RunAutoSend(AutoSend, Config);

  std::set<std::string> files, numbers;
  for (const auto& entry : std::filesystem::directory_iterator(HostFile("POINT/OUTBOUND"))) {
    std::string name = entry.path().filename().string();
    // The loop reads the host directory directly, so this file, which is no output of the run, has
    // to be passed over by hand.
    if (name == ".keep") continue;
    ASSERT_EQ(name.size(), 12u) << name;  // TK + six digits + .TIC
    EXPECT_EQ(name.substr(0, 2), "TK");
    // Searching from index 2, behind "TK", the first character that is no digit must be the dot at
    // index 8; indexes 2 to 7 are then the six digits.
    EXPECT_EQ(name.find_first_not_of("0123456789", 2), 8u) << name;
    numbers.insert(name.substr(2, 6));
    std::string tic = ReadFile("POINT/OUTBOUND/" + name);
    std::size_t at = tic.find("File ");
    // Skips the five characters of "File " and stops before the carriage return, so "File
    // EINS.ZIP" yields "EINS.ZIP".
    files.insert(tic.substr(at + 5, tic.find('\r', at) - at - 5));
  }
  // A set drops duplicates, so three members for three files mean that no number was used twice.
  EXPECT_EQ(numbers.size(), 3u);
  EXPECT_EQ(files, (std::set<std::string>{"DREI.GIF", "EINS.ZIP", "ZWEI.TXT"}));
  // the path of each file is not written back
  EXPECT_EQ(ReadFile("KELDRIN.AUT"), before);
  EXPECT_EQ(LogRow(14), "Fertig...");
}

// Both kinds of box go through one run, the Maus entry first, so that anything of its TIC form
// carried over would show in the Fido TIC. The two forms exclude each other here: Pkrits without
// Path for Maus, Path without Pkrits for Fido.
TEST_F(AutoRunTest, MausEntryThenFidoEntry) {
  AddEntry(Entry(kMausBox, InboundFile("MAUS.ZIP", "m")));
  AutoSendEntryRec fido = Entry(kFidoBox, InboundFile("FIDO.ZIP", "f"));
  fido.CrcCheck = true;
  AddEntry(fido);
  RunAutoSend(AutoSend, Config);

  std::string maus = Tic("UT1");
  EXPECT_TRUE(Has(maus, Line("Area ROVOVUZU HH2")));
  EXPECT_TRUE(Has(maus, Line("Origin Max Muster @ HH2")));
  EXPECT_TRUE(Has(maus, Line("Pkrits 0 3 12 1")));
  // The leading line break ties the match to the start of a line, so the same letters further
  // along in another line do not count.
  EXPECT_FALSE(Has(maus, "\r\nPath "));
  EXPECT_TRUE(FileThere("POINT/AUTOEXEC/maUT1.ZER"));
  EXPECT_EQ(ReadFile("POINT/kdr.lst"),
            Line("C:\\FILES\\IN\\MAUS.ZIP") + Line("C:\\POINT\\OUTBOUND\\TKUT1.TIC"));

  std::string fidoTic = Tic("UT2");
  EXPECT_TRUE(Has(fidoTic, Line("Area DEMOUTIL")));
  EXPECT_TRUE(Has(fidoTic, "\r\nPath 2:999/99.7 @"));
  EXPECT_FALSE(Has(fidoTic, "Pkrits"));
  EXPECT_TRUE(FileThere("POINT/AUTOEXEC/maUT2.MSG"));
  EXPECT_TRUE(FileThere("POINT/AUTOEXEC/mbAUT2.msg"));
}

TEST_F(AutoRunTest, CrcLineOnlyWhereTheEntryAsksForIt) {
  AutoSendEntryRec with = Entry(kFidoBox, InboundFile("MIT.ZIP", "123456789"));
  with.CrcCheck = true;
  AddEntry(with);
  AddEntry(Entry(kFidoBox, InboundFile("OHNE.ZIP", "abc")));
  RunAutoSend(AutoSend, Config);
  char crc[16];
  // crc32 returns an unsigned long, hence the l in the format; the 08 keeps leading zeros, so the
  // text has eight digits for any value.
  std::snprintf(crc, sizeof crc, "%08lX", crc32(0, reinterpret_cast<const Bytef*>("123456789"), 9));
  // The well-known CRC-32 check value for the digits 1 to 9. It confirms the library's result
  // before the same text is expected in the TIC.
  EXPECT_EQ(std::string(crc), "CBF43926");
  EXPECT_TRUE(Has(Tic("UT1"), Line("CRC CBF43926")));
  EXPECT_FALSE(Has(Tic("UT2"), "CRC "));
}

TEST_F(AutoRunTest, EntryOfAnUnknownBoxIsSkippedWithALine) {
  AddEntry(Entry(kLongBox, InboundFile("ERST.ZIP", "1")));
  AutoSendEntryRec lost = Entry(kFidoBox, InboundFile("ZWEIT.ZIP", "2"));
  lost.BoxName = "Alte-Box@2:999/1";
  AddEntry(lost);
  RunAutoSend(AutoSend, Config);
  EXPECT_TRUE(TicThere("UT1"));
  EXPECT_FALSE(TicThere("UT2"));
  EXPECT_EQ(LogRow(12), "ERST.ZIP wird nach 2:240/1234 gehatcht...");
  // The literal is broken after \x81 because a hex escape swallows every hex digit that follows,
  // and the "b" and "e" of the next part are such digits.
  EXPECT_EQ(LogRow(13),
            "Box Alte-Box@2:999/1 fehlt in CFG, \x81"
            "bersprungen");
  EXPECT_EQ(LogRow(14), "Fertig...");
}

TEST_F(AutoRunTest, BoxIsFoundByTheFirst31CharactersOfALongName) {
  // The first 31 characters end exactly with the "@", so the stored entry holds no part of the
  // address. The full name and the server expected below can come only from the configuration.
  Config.Boxes[kFidoBox].Name = "Eine Box mit sehr langem Namen@2:999/99";
  AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
  RunAutoSend(AutoSend, Config);
  ASSERT_TRUE(TicThere("UT1"));
  EXPECT_TRUE(Has(ReadFile("POINT/AUTOEXEC/maUT1.MSG"),
                  Line("Empfaenger: Eine Box mit sehr langem Namen@2:999/99")));
  EXPECT_TRUE(Has(ReadFile("POINT/AUTOEXEC/maUT1.MSG"), Line("Server:     2:999/99")));
}

TEST_F(AutoRunTest, GroupOfAnEarlierDialogIsNotSentAlong) {
  AddEntry(Entry(kMausBox, InboundFile("MAUS.ZIP", "m")));
  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(Has(Tic("UT1"), "Gruppe"));
}

// Twenty file lines and the closing one make 21, more than the window shows. Row 4 must then hold
// F11 (4 + 7) and row 13 hold F20 (13 + 7), with F01 to F10 scrolled out.
TEST_F(AutoRunTest, LogWindowScrollsAndKeepsTheLastTenFiles) {
  for (int i = 1; i <= 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.TXT", i);
    AddEntry(Entry(kFidoBox, InboundFile(name, "x")));
  }
  RunAutoSend(AutoSend, Config);
  for (int row = 4; row <= 13; ++row) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "F%02d.TXT wird nach 2:999/99 gehatcht...", row + 7);
    EXPECT_EQ(LogRow(row), expected);
  }
  EXPECT_EQ(LogRow(14), "Fertig...");
  EXPECT_EQ(LogRow(15), "");
  // Blank cells read as empty text whatever their colour, so the attribute needs a check of its
  // own.
  EXPECT_EQ(ScreenAttr(11, 3 + 15), Config.Colours[1]);
}

TEST_F(AutoRunTest, WithoutTerminalEveryLogLineGoesToStandardOutput) {
  HeadlessOptions o = Options;
  // The terminal is a start option, so the change is made in a copy and takes effect through
  // Restart.
  o.Terminal = false;
  Restart(o);
  AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
  AutoSendEntryRec lost = Entry(kFidoBox, InboundFile("B.ZIP", "2"));
  lost.BoxName = "Weg@1:1/1";
  AddEntry(lost);
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(HeadlessStdout(),
            "A.ZIP wird nach 2:999/99 gehatcht...\n"
            "Box Weg@1:1/1 fehlt in CFG, \x81"
            "bersprungen\n"
            "Fertig...\n");
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(AutoRunTest, WithTerminalNothingGoesToStandardOutput) {
  AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(HeadlessStdout(), "");
}

// The arguments are left, top, width and height: 2, 2, 3, 3 covers columns 2 to 4 and rows 2 to 4.
// The outer ring of the 5 by 5 block must keep its letters throughout. There is no fixture here,
// so the test starts and stops the platform itself.
TEST(ScrollWindowTest, UpAndDownMoveOnlyTheRectangle) {
  HeadlessOptions o;
  o.HostC = std::filesystem::temp_directory_path().string();
  HeadlessStart(o);
  for (int y = 1; y <= 5; ++y)
    for (int x = 1; x <= 5; ++x) {
      // A cell takes two bytes, the character and then its attribute, in rows of 80 cells. Column
      // 3 of row 2 is at (80 + 2) * 2 = 164 and gets 'b'.
      VideoMemory[((y - 1) * 80 + x - 1) * 2] = static_cast<std::uint8_t>('a' + y - 1);
      VideoMemory[((y - 1) * 80 + x - 1) * 2 + 1] = 0x07;
    }
  ScrollWindow(2, 2, 3, 3, ScrollDirection::Up, 1, 0x1F);
  EXPECT_EQ(ScreenText(1, 1, 5), "aaaaa");
  EXPECT_EQ(ScreenText(1, 2, 5), "bcccb");
  EXPECT_EQ(ScreenText(1, 3, 5), "cdddc");
  EXPECT_EQ(ScreenText(1, 4, 5), "d   d");
  EXPECT_EQ(ScreenAttr(2, 4), 0x1F);
  EXPECT_EQ(ScreenText(1, 5, 5), "eeeee");
  // Works on the result of the first call, where rows 2 to 4 hold c, d and blanks. Moving down by
  // two brings the c to row 4, drops the d and blanks rows 2 and 3.
  ScrollWindow(2, 2, 3, 3, ScrollDirection::Down, 2, 0x1F);
  EXPECT_EQ(ScreenText(1, 2, 5), "b   b");
  EXPECT_EQ(ScreenText(1, 3, 5), "c   c");
  EXPECT_EQ(ScreenText(1, 4, 5), "dcccd");
  ScrollWindow(2, 2, 3, 3, ScrollDirection::Up, 0, 0x07);  // 0 lines clears
  // Row 4 was the last row of the rectangle with letters in it, so checking it is enough.
  EXPECT_EQ(ScreenText(1, 4, 5), "d   d");
  HeadlessStop();
}

TEST_F(AutoRunTest, EveryLogLineReachesTheTerminalAsItComes) {
  AddEntry(Entry(kFidoBox, InboundFile("ERST.ZIP", "1")));
  AddEntry(Entry(kFidoBox, InboundFile("ZWEIT.ZIP", "2")));
  RunAutoSend(AutoSend, Config);
  // Frames in which the first file's line stands and the second's not yet.
  bool firstAlone = false, second = false;
  for (const std::string& frame : HeadlessFrames()) {
    bool one = Has(frame, "ERST.ZIP wird nach"), two = Has(frame, "ZWEIT.ZIP wird nach");
    // Stays true once one frame has shown the first line alone. If the log were drawn in one go at
    // the end, both lines would arrive in the same frame and it would stay false.
    firstAlone = firstAlone || (one && !two);
    second = second || two;
  }
  EXPECT_TRUE(firstAlone);
  // Without this, a second line that was never drawn would also satisfy the check above.
  EXPECT_TRUE(second);
}

}  // namespace
