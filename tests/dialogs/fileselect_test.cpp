/*
 * Runs SelectFiles on a scripted keyboard, a small directory tree and a text screen in memory.
 * Keys are queued before the call; it then either returns and restores the screen, or runs out of
 * keys and throws, which leaves the window in place for the tests to read. The fixture owns the
 * list, the marks and the directory text, so they can be checked after both endings. Because a
 * thrown run leaves its window behind, tests with several runs copy the saved screen back in
 * between. The derived fixtures change only the disk, the drives or the look.
 */
#include "dialogs/fileselect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

// The four attributes differ, so the colour of a cell tells which part of the window painted it.
constexpr std::uint8_t kFrame = 0x17, kList = 0x1E, kBar = 0x71, kEmph = 0x1A;
// Screen positions are written relative to this corner: the directory line is at kY + 1 and the
// first list row at kY + 2.
constexpr int kX = 7, kY = 7;
// This one row carries the count of marked bytes, the questions and the error messages, so
// Status() reads whichever was written last.
constexpr int kStatusY = kY + 15;

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Entries count from 1 in the order of the list. In C:\IN they are 1 ".", 2 "..", 3 MSUB, 4
// ALPHA.ZIP, 5 BETA.TXT, 6 MOON.ARJ and 7 NOTE.TXT; the key scripts and the expected marks below
// rely on these numbers.
class FileSelectTest : public HeadlessTest {
 protected:
  ScreenLook Look;  // as the run's command line sets it
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    // C:\IN: the directory MSUB and four files of known size and date.
    AddFile("IN\\ALPHA.ZIP", 1234, {1997, 3, 5, 9, 7, 0});
    AddFile("IN\\BETA.TXT", 50, {1999, 12, 31, 23, 58, 0});
    AddFile("IN\\MOON.ARJ", 99999, {2000, 1, 1, 0, 0, 0});
    AddFile("IN\\NOTE.TXT", 700, {1998, 6, 1, 12, 0, 0});
    MakeDir("IN/MSUB");
    AddFile("IN\\MSUB\\INNER.TXT", 5, {2001, 1, 1, 1, 1, 0});
    // Fills the whole screen with a visible pattern, so that a cell the selector fails to put back
    // shows up in ScreenUnchanged.
    for (int y = 1; y <= 25; ++y) WriteAt(1, y, 0x07, std::string(80, ':'));
    std::memcpy(before_, VideoMemory, sizeof before_);
    dir_ = "C:\\IN\\";
  }
  // Writes through the host path, which needs forward slashes, but stamps through the DOS path.
  // The stamp has to come last, since writing the contents sets a new file time.
  void AddFile(const std::string& dosRelative, std::size_t size, DosDateTime t) {
    std::string host = dosRelative;
    for (char& c : host)
      if (c == '\\') c = '/';
    WriteFile(host, std::string(size, 'x'));
    ASSERT_EQ(SetFileStamp("C:\\" + dosRelative, PackDosTime(t)), 0);
  }
  // dir_ goes in as the start directory and comes back as the one last listed, so a test that runs
  // twice sets it again. Ended is assigned only on a normal return; after a run that throws it
  // still holds the key of an earlier one.
  void Select(bool multi = true) {
    Ended = SelectFiles(FileList, kX, kY, kFrame, kList, kBar, kEmph, dir_, "*.*", multi, Look);
  }
  Key Ended;  // the key that ended the last selection
  // Runs the selector until the scripted keys are used up; it stays on the screen.
  void SelectUntilOutOfKeys(bool multi = true) { EXPECT_THROW(Select(multi), HeadlessOutOfKeys); }
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  static void Repeat(std::uint8_t extended, int n) {
    for (int i = 0; i < n; ++i) HeadlessScan(ScanCodeOf(extended));
  }
  // Row 1 is the first list row, at screen row kY + 2 = 9. Row 0 would read the directory line
  // above the list.
  static std::string NameOnRow(int row) { return Trim(ScreenText(kX + 2, kY + 1 + row, 12)); }
  // Finds the bar among the nine list rows by its colour at both ends, so a row coloured only in
  // part does not count. Gives 0 if no row has it.
  static int CursorRow() {
    for (int r = 1; r <= 9; ++r)
      if (ScreenAttr(kX + 1, kY + 1 + r) == kBar && ScreenAttr(kX + 40, kY + 1 + r) == kBar)
        return r;
    return 0;
  }
  static std::string Status() { return Trim(ScreenText(kX + 2, kStatusY, 64)); }
  // Starts at index 0, although entries count from 1, because Marked[0] has a use of its own: it
  // stands for the directory itself in single selection.
  std::vector<int> MarkedEntries() const {
    std::vector<int> m;
    for (int i = 0; i <= kMaxListEntries; ++i)
      if (FileList.Marked[i]) m.push_back(i);
    return m;
  }
  bool ScreenUnchanged() const { return std::memcmp(VideoMemory, before_, sizeof before_) == 0; }
  // The list and marks the selector leaves, as its caller owns them.
  FileListRec FileList;

  Text dir_;
  std::uint8_t before_[25 * 160];
};

TEST_F(FileSelectTest, ShowsTheDirectoryWithSizesDatesDrivesAndStatus) {
  SelectUntilOutOfKeys();
  EXPECT_EQ(ScreenText(kX + 2, kY + 1, 39), "C:\\IN\\*.*" + std::string(30, ' '));
  EXPECT_EQ(ScreenAttr(kX + 2, kY + 1), kEmph);
  EXPECT_EQ(NameOnRow(1), ".");
  EXPECT_EQ(NameOnRow(2), "..");
  EXPECT_EQ(ScreenText(kX + 2, kY + 4, 40), "MSUB            <DIR>                   ");
  // Sizes are right-aligned, the year has two digits, and the hour is padded with a space where
  // the minute is padded with a zero.
  EXPECT_EQ(ScreenText(kX + 2, kY + 5, 40), "ALPHA.ZIP        1234 05.03.97  9:07    ");
  EXPECT_EQ(ScreenText(kX + 2, kY + 6, 36), "BETA.TXT           50 31.12.99 23:58");
  EXPECT_EQ(NameOnRow(8), "");
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(ScreenText(kX + 10, kY, 24), " Bitte Files ausw\x84hlen: ");
  // The double corner marks the window that has the keyboard, here the list; the drive window
  // beside it begins with a single one.
  EXPECT_EQ(ScreenText(kX, kY, 1), "\xC9");
  EXPECT_EQ(ScreenText(kX + 43, kY, 1), "\xDA");
  EXPECT_EQ(ScreenText(kX + 5, kY + 12, 29), "   \x11\xC4\xD9  PgUp PgDn    F1=Hilfe");
  EXPECT_EQ(ScreenText(kX + 45, kY + 1, 21), "C:\\IN" + std::string(16, ' '));
  EXPECT_EQ(ScreenAttr(kX + 44, kY + 1), kBar);
  EXPECT_EQ(Status(), "0 Bytes markiert in 0 Dateien");
  EXPECT_EQ(ScreenText(kX, kY + 14, 1), "\xDA");
}

TEST_F(FileSelectTest, SpaceAndInsMarkFilesAndCountTheirBytes) {
  HeadlessType("A ");  // jump to ALPHA.ZIP, mark it
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "1234 Bytes markiert in 1 Dateien");
  EXPECT_EQ(ScreenText(kX + 1, kY + 2, 1), "\x04");
  EXPECT_EQ(ScreenAttr(kX + 1, kY + 2), kEmph);
  EXPECT_EQ(CursorRow(), 2);  // the cursor moved on

  std::memcpy(VideoMemory, before_, sizeof before_);
  HeadlessType("A ");
  // The cursor stands on BETA. Ins marks it and steps to MOON, two Ups lead back to ALPHA, and the
  // second Ins takes its mark away: 1234 + 50 - 1234 = 50. This also shows that a run starts
  // without the marks of the one before, as otherwise the first Space would have unmarked ALPHA
  // and the sum would be 1284.
  Keys({kKeyIns, kKeyUp, kKeyUp, kKeyIns});  // mark BETA, then unmark ALPHA
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "50 Bytes markiert in 1 Dateien");
  EXPECT_EQ(ScreenText(kX + 1, kY + 2, 1), " ");
  EXPECT_EQ(ScreenAttr(kX + 1, kY + 2), kList);

  std::memcpy(VideoMemory, before_, sizeof before_);
  // Two Spaces mark ALPHA and BETA and leave the cursor on MOON; after two Ups the next two unmark
  // the same files in turn.
  HeadlessType("A  ");
  Keys({kKeyUp, kKeyUp});
  HeadlessType("  ");
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "0 Bytes markiert in 0 Dateien");
}

TEST_F(FileSelectTest, SpaceOnADirectoryMarksNothingButMovesOn) {
  // Two Downs reach MSUB, the third entry.
  Keys({kKeyDown, kKeyDown});
  HeadlessType(" ");
  SelectUntilOutOfKeys();
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(FileList.MarkedCount, 0);
  EXPECT_EQ(Status(), "0 Bytes markiert in 0 Dateien");
}

// With no marks, Enter marks the file under the cursor itself, so the caller finds the choice in
// the marks either way. With marks, the file under the cursor is not added: in the last part the
// cursor is on MOON.ARJ, yet only ALPHA.ZIP comes back.
TEST_F(FileSelectTest, EnterReturnsTheFileUnderTheCursorOrTheMarks) {
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi);
    HeadlessType("B\r");
    Select(multi);
    EXPECT_EQ(Ended.Char, 13);
    EXPECT_EQ(FileList.MarkedCount, 1);
    ASSERT_EQ(MarkedEntries(), std::vector<int>{5});
    EXPECT_EQ(FileList.ListNames[5], std::string_view("BETA.TXT"));
    EXPECT_TRUE(ScreenUnchanged());
  }
  HeadlessType("A ");  // mark ALPHA, the cursor goes to BETA
  Keys({kKeyDown});
  HeadlessType("\r");
  Select();
  EXPECT_EQ(MarkedEntries(), std::vector<int>{4});
  EXPECT_EQ(FileList.MarkedBytes, 1234);
}

// Neither Space nor Ins marks or moves the cursor here, while the jump by letter still works.
TEST_F(FileSelectTest, SpaceDoesNothingInSingleSelectMode) {
  HeadlessType("A ");
  Keys({kKeyIns});
  SelectUntilOutOfKeys(false);
  EXPECT_EQ(FileList.MarkedCount, 0);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(NameOnRow(1), "ALPHA.ZIP");
}

// The marks outlive Escape, 1234 + 50 = 1284 bytes, so a caller must look at the ending key to
// tell giving up from choosing.
TEST_F(FileSelectTest, EscapeKeepsTheMarks) {
  HeadlessType("A  \x1B");
  Select();
  EXPECT_EQ(Ended.Char, 27);
  EXPECT_EQ(MarkedEntries(), (std::vector<int>{4, 5}));
  EXPECT_EQ(FileList.MarkedBytes, 1284);
  EXPECT_EQ(std::string_view(dir_), "C:\\IN\\");
}

// The jump compares first letters and passes over directories. No file begins with C, so the next
// higher one, MOON.ARJ, is taken; the digit 1 sorts below the letters and lands on the first file.
TEST_F(FileSelectTest, InitialLetterJumpsToTheFirstFileNotBelowIt) {
  struct Case {
    const char* Key;
    const char* FirstRow;
  } cases[] = {
      {"M", "MOON.ARJ"},  // the directory MSUB is skipped
      {"b", "BETA.TXT"},  // typed keys are upper-cased
      {"C", "MOON.ARJ"}, {"1", "ALPHA.ZIP"},
      {"Z", "NOTE.TXT"},  // nothing reaches Z: the last entry on the first row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    std::memcpy(VideoMemory, before_, sizeof before_);
    HeadlessType(c.Key);
    SelectUntilOutOfKeys();
    EXPECT_EQ(NameOnRow(1), c.FirstRow);
    EXPECT_EQ(CursorRow(), 1);
  }
}

class FileSelectManyTest : public FileSelectTest {
 protected:
  // C:\MANY holds "." and ".." and files F01.. so that entry n is F(n - 2).
  void MakeMany(int files) {
    // The leading zero keeps the order by name equal to the order by number, so that F10 does not
    // come before F02.
    for (int i = 1; i <= files; ++i)
      AddFile("MANY\\F" + std::string(i < 10 ? "0" : "") + std::to_string(i), 1,
              {2000, 1, 1, 0, 0, 0});
    dir_ = "C:\\MANY\\";
  }
  // Entry 11 is F09 and entry 12 is F10: the zero depends on the file number n - 2, not on n.
  static std::string Entry(int n) {
    if (n == 1) return ".";
    if (n == 2) return "..";
    return "F" + std::string(n - 2 < 10 ? "0" : "") + std::to_string(n - 2);
  }
};

// Eighteen files and the two dot entries make 20, of which nine are visible, so the last full page
// starts at 20 - 9 + 1 = 12. A page moves both first row and cursor by nine: 1, 10, 19. If the
// cursor would pass the end, as from 14, it stops at 20 and the list goes back to 12. A list
// already at 19 stays there and only the cursor moves to 20. PgUp from 12 and 20 gives 3 and 11.
TEST_F(FileSelectManyTest, PagingArithmeticOverTwentyEntries) {
  struct Case {
    std::vector<std::uint8_t> Keys;
    int Top, Cursor;  // entries on the first row and under the cursor
  } cases[] = {
      {{kKeyPgDn}, 10, 10},
      {{kKeyPgDn, kKeyPgDn}, 19, 19},
      {{kKeyPgDn, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyPgDn}, 12, 20},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn}, 19, 20},
      {{kKeyEnd}, 12, 20},
      {{kKeyEnd, kKeyDown}, 12, 20},
      {{kKeyEnd, kKeyPgUp}, 3, 11},
      {{kKeyEnd, kKeyHome}, 1, 1},
      {{kKeyDown, kKeyPgUp}, 1, 1},
      {{kKeyPgDn, kKeyUp}, 9, 9},
      {{kKeyUp}, 1, 1},
      {{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown},
       2,
       10},
  };
  MakeMany(18);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Keys));
    std::memcpy(VideoMemory, before_, sizeof before_);
    for (std::uint8_t k : c.Keys) HeadlessScan(ScanCodeOf(k));
    SelectUntilOutOfKeys();
    EXPECT_EQ(NameOnRow(1), Entry(c.Top));
    // Stops the test when no bar is found, because row 0 would make the next line read the
    // directory line instead of an entry.
    ASSERT_NE(CursorRow(), 0);
    EXPECT_EQ(NameOnRow(CursorRow()), Entry(c.Cursor));
  }
}

TEST_F(FileSelectManyTest, EndOnShortLists) {
  for (int files : {6, 1}) {  // 8 and 3 entries
    SCOPED_TRACE(files);
    // The second round makes fewer files than the first; without this F02 to F06 would still be
    // listed.
    RemoveHostTree(HostFile("MANY"));
    MakeMany(files);
    std::memcpy(VideoMemory, before_, sizeof before_);
    Keys({kKeyEnd});
    SelectUntilOutOfKeys();
    EXPECT_EQ(NameOnRow(1), ".");
    // Both lists are shorter than the nine rows, so End must stop on the last entry, row 8 or row
    // 3, and the row after it stays empty.
    EXPECT_EQ(CursorRow(), files + 2);
    EXPECT_EQ(NameOnRow(files + 3), "");
  }
}

// The first answer picks the criterion (g size, n name, d date), the second the direction (a up, b
// down). Only the files move; the directories keep rows 1 to 3. Up by size gives 50, 700, 1234 and
// 99999 bytes. After an unknown criterion the second answer is still taken as one: if the 'a' of
// "Ga" reached the list, it would jump and bring ALPHA.ZIP to the first row.
TEST_F(FileSelectTest, SortPromptsAndOrders) {
  struct Case {
    const char* Answers;
    std::vector<std::string> Files;
  } cases[] = {
      {"ga", {"BETA.TXT", "NOTE.TXT", "ALPHA.ZIP", "MOON.ARJ"}},
      {"gb", {"MOON.ARJ", "ALPHA.ZIP", "NOTE.TXT", "BETA.TXT"}},
      {"da", {"MOON.ARJ", "ALPHA.ZIP", "NOTE.TXT", "BETA.TXT"}},  // year 00 before 97
      {"nb", {"NOTE.TXT", "MOON.ARJ", "BETA.TXT", "ALPHA.ZIP"}},
      {"Ga", {"ALPHA.ZIP", "BETA.TXT", "MOON.ARJ", "NOTE.TXT"}},  // upper case is no criterion
      {"gB", {"ALPHA.ZIP", "BETA.TXT", "MOON.ARJ", "NOTE.TXT"}},  // nor a direction
      {"gx", {"ALPHA.ZIP", "BETA.TXT", "MOON.ARJ", "NOTE.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answers);
    std::memcpy(VideoMemory, before_, sizeof before_);
    Keys({KeyAltLetter('s')});
    HeadlessType(c.Answers);
    SelectUntilOutOfKeys();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NameOnRow(4 + i), c.Files[i]) << i;
    EXPECT_EQ(NameOnRow(3), "MSUB");
  }
}

TEST_F(FileSelectTest, SortQuestionsAreShownOnThePromptRow) {
  Keys({KeyAltLetter('s')});
  SelectUntilOutOfKeys();
  // The literal is split before the "e" because a hex escape takes in all hex digits that follow,
  // and "e" is one.
  EXPECT_EQ(Status(),
            "Sortieren nach: (G)r\x94\xE1"
            "e (N)ame (Datum)?");
  EXPECT_EQ(ScreenAttr(kX + 2, kStatusY), kEmph);
  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({KeyAltLetter('s')});
  HeadlessType("g");
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "(A)ufsteigend oder A(B)steigend ?");
}

// Row 4 holds the first file after MSUB and tells the order: MOON.ARJ, the largest, while size
// downwards holds, ALPHA.ZIP in the order of the search.
TEST_F(FileSelectTest, SortingStaysOnForLaterReadsUntilTurnedOff) {
  Keys({KeyAltLetter('s')});
  HeadlessType("gb\r");  // Enter on "." reads the directory again
  SelectUntilOutOfKeys();
  EXPECT_EQ(NameOnRow(4), "MOON.ARJ");

  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({KeyAltLetter('s')});
  HeadlessType("gb");
  Keys({KeyAltLetter('s')});
  HeadlessType("nx");  // sorting off: the order stays as it is
  SelectUntilOutOfKeys();
  EXPECT_EQ(NameOnRow(4), "MOON.ARJ");
  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({KeyAltLetter('s')});
  HeadlessType("gb");
  Keys({KeyAltLetter('s')});
  HeadlessType("nx\r");  // and a new read keeps the search order
  SelectUntilOutOfKeys();
  EXPECT_EQ(NameOnRow(4), "ALPHA.ZIP");
}

TEST_F(FileSelectTest, MarksTravelWithTheirEntriesWhenSorting) {
  HeadlessType("A ");  // mark ALPHA.ZIP
  Keys({KeyAltLetter('s')});
  // Size downwards gives MOON, ALPHA, NOTE, BETA in entries 4 to 7, so the mark has to move from
  // entry 4 to entry 5 together with its name.
  HeadlessType("gb\x1B");
  Select();
  ASSERT_EQ(MarkedEntries(), std::vector<int>{5});
  EXPECT_EQ(FileList.ListNames[5], std::string_view("ALPHA.ZIP"));
}

TEST_F(FileSelectTest, LeavingADirectoryWithMarksAsksFirst) {
  struct Case {
    const char* Answer;
    bool Leaves;
  } cases[] = {{"n", false}, {"J", false}, {"j", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answer);
    dir_ = "C:\\IN\\";
    HeadlessType("A  ");  // ALPHA and BETA marked
    // Home and Down put the cursor on "..", whose Enter would leave the directory and so brings up
    // the question. Of the answers tried, only the small j leaves and drops the marks; after the
    // others the list goes on with both marks until Escape.
    Keys({kKeyHome, kKeyDown});
    HeadlessType("\r");
    HeadlessType(c.Answer);
    HeadlessType("\x1B");
    Select();
    EXPECT_EQ(std::string_view(dir_), c.Leaves ? "C:\\" : "C:\\IN\\");
    EXPECT_EQ(FileList.MarkedCount, c.Leaves ? 0 : 2);
    EXPECT_EQ(Ended.Char, 27);
  }
  std::memcpy(VideoMemory, before_, sizeof before_);
  dir_ = "C:\\IN\\";
  HeadlessType("A  ");
  Keys({kKeyHome, kKeyDown});
  HeadlessType("\r");
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "Markierungen gehen verloren (J/N) ?");
}

TEST_F(FileSelectTest, EnterOnADirectoryListsIt) {
  Keys({kKeyDown, kKeyDown});
  HeadlessType("\r");
  SelectUntilOutOfKeys();
  EXPECT_EQ(Trim(ScreenText(kX + 2, kY + 1, 39)), "C:\\IN\\MSUB\\*.*");
  EXPECT_EQ(NameOnRow(3), "INNER.TXT");
  EXPECT_EQ(CursorRow(), 1);
  // The selector makes the listed directory the current one. The current directory has no
  // backslash at its end, while dir_ is handed back with one.
  EXPECT_EQ(GetCurDir().str(), "C:\\IN\\MSUB");

  dir_ = "C:\\IN\\";
  Keys({kKeyDown, kKeyDown});
  HeadlessType("\r");
  // A newly read list starts with the cursor on ".", so one Down is enough for "..".
  Keys({kKeyDown});
  HeadlessType("\r");  // ".." back up
  HeadlessType("\x1B");
  Select();
  EXPECT_EQ(std::string_view(dir_), "C:\\IN\\");
}

// The titles are those the help shows for contexts 2 and 5: marking several files uses the first,
// single selection the second.
TEST_F(FileSelectTest, HelpContextFollowsTheMode) {
  Keys({kKeyF1});
  SelectUntilOutOfKeys(true);
  EXPECT_EQ(ScreenText(22, 10, 30), "Hilfe fuer Dateiauswahlfenster");
  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyF1});
  SelectUntilOutOfKeys(false);
  EXPECT_EQ(ScreenText(22, 10, 35), "Hilfe fuer Datei/Verzeichnisauswahl");
  // The key that closes the help is not acted on: 'a' does not jump.
  std::memcpy(VideoMemory, before_, sizeof before_);
  Keys({kKeyF1});
  HeadlessType("a");
  SelectUntilOutOfKeys();
  EXPECT_EQ(NameOnRow(1), ".");
}

// Tab goes to the drive window, where Enter chooses the directory as a whole. That is reported by
// Marked[0] alone, with MarkedCount still 0, so a caller that looks only at the count would take
// it for no choice.
TEST_F(FileSelectTest, SingleSelectReturnsTheDirectoryFromTheDriveWindow) {
  HeadlessType("\t\r");
  Select(false);
  EXPECT_TRUE(FileList.Marked[0]);
  EXPECT_EQ(FileList.MarkedCount, 0);
  EXPECT_EQ(std::string_view(dir_), "C:\\IN\\");
  EXPECT_NE(Ended.Char, 27);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(FileSelectTest, EnterInTheDriveWindowDoesNothingWhenMarkingAndEscapeOnlyLeavesIt) {
  // Running out of keys after Escape shows that the dialog is still open.
  HeadlessType("\t\r\x1B");
  SelectUntilOutOfKeys();
  EXPECT_FALSE(FileList.Marked[0]);
  // Back in the list window: double line there, single line around the drives.
  EXPECT_EQ(ScreenText(kX, kY + 13, 1), "\xC8");
  EXPECT_EQ(ScreenText(kX + 43, kY + 13, 1), "\xC0");
}

class FileSelectDrivesTest : public FileSelectTest {
 protected:
  // Builds the drive map as letter=directory pairs joined by semicolons, "D=...;E=..." up to P.
  // The host directories lie below the one used for C:, and each holds a directory SUB and one
  // file.
  void Configure(HeadlessOptions& options) override {
    std::string map;
    for (char d = 'D'; d <= 'P'; ++d) {
      std::string host = options.HostC + "/drive" + d;
      MakeHostDir(host + "/SUB");
      WriteHostFile(host + "/FILE." + d, "d");
      map += (map.empty() ? "" : ";") + std::string(1, d) + "=" + host;
    }
    options.OtherDrives = map;
  }
};

// Moving the bar in the drive window reads the new drive at once, without Enter. Unlike leaving
// through "..", it drops the marks without a question.
TEST_F(FileSelectDrivesTest, ChangingTheDriveListsItAndClearsTheMarks) {
  HeadlessType("A \t");
  Keys({kKeyDown});
  SelectUntilOutOfKeys();
  EXPECT_EQ(Trim(ScreenText(kX + 2, kY + 1, 39)), "D:\\*.*");
  EXPECT_EQ(FileList.MarkedCount, 0);
  EXPECT_EQ(FileList.MarkedBytes, 0);
  EXPECT_EQ(Status(), "0 Bytes markiert in 0 Dateien");
  EXPECT_EQ(ScreenAttr(kX + 44, kY + 2), kBar);
  EXPECT_EQ(ScreenAttr(kX + 44, kY + 1), kList);
  // The drive window has the keyboard: double line there now.
  EXPECT_EQ(ScreenText(kX + 43, kY + 13, 1), "\xC8");

  std::memcpy(VideoMemory, before_, sizeof before_);
  dir_ = "C:\\IN\\";
  HeadlessType("\t");
  Keys({kKeyDown});
  // The second Tab returns to the list, so that a single Escape ends the dialog there.
  HeadlessType("\t\x1B");
  Select();
  EXPECT_EQ(std::string_view(dir_), "D:\\");
  EXPECT_EQ(GetCurDir().str(), "D:\\");
}

TEST_F(FileSelectDrivesTest, TwelveDriveRowsFitAndOnlyEightDrivesAreReached) {
  // Gives drive E a current directory of its own, which its row must then show, and goes back so
  // that C stays the current drive.
  Must(ChDir("E:\\SUB"));
  Must(ChDir("C:\\"));
  SelectUntilOutOfKeys();
  EXPECT_EQ(Trim(ScreenText(kX + 45, kY + 2, 21)), "D:\\");
  EXPECT_EQ(Trim(ScreenText(kX + 45, kY + 3, 21)), "E:\\SUB");
  EXPECT_EQ(Trim(ScreenText(kX + 45, kY + 12, 21)), "N:\\");
  // Drives O and P would run into the frame and the status box.
  EXPECT_EQ(ScreenText(kX + 43, kY + 13, 3), "\xC0\xC4\xC4");
  EXPECT_EQ(ScreenText(kX + 43, kY + 14, 1), "\xC4");

  std::memcpy(VideoMemory, before_, sizeof before_);
  dir_ = "C:\\IN\\";
  HeadlessType("\t");
  // Ten Downs would lead from C to M, but the bar stops at the eighth drive, J. Of the two Escapes
  // the first leaves the drive window and the second the dialog.
  Repeat(kKeyDown, 10);
  HeadlessType("\x1B\x1B");
  Select();
  EXPECT_EQ(std::string_view(dir_), "J:\\");
}

TEST_F(FileSelectDrivesTest, ADirectoryThatHasGoneIsReportedAndTheListStays) {
  Must(ChDir("D:\\SUB"));
  Must(ChDir("C:\\"));
  // The directory goes only after it became the current one of drive D, so the selector meets it
  // when the bar moves there. The failed change must leave everything as it was: list, mark, bar
  // on C and, in the second run, the current directory.
  RemoveHostTree(Host + "/driveD/SUB");
  HeadlessType("A \t");
  Keys({kKeyDown});
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "Verzeichnis nicht lesbar: D:\\SUB");
  EXPECT_EQ(Trim(ScreenText(kX + 2, kY + 1, 39)), "C:\\IN\\*.*");
  EXPECT_EQ(ScreenAttr(kX + 44, kY + 1), kBar);
  EXPECT_EQ(FileList.MarkedCount, 1);

  std::memcpy(VideoMemory, before_, sizeof before_);
  dir_ = "C:\\IN\\";
  HeadlessType("\t");
  Keys({kKeyDown});
  HeadlessType("\x1B\x1B");
  Select();
  EXPECT_EQ(std::string_view(dir_), "C:\\IN\\");
  EXPECT_EQ(GetCurDir().str(), "C:\\IN");
}

// The start directory is replaced by the current one, here the root, and a bell sounds. dir_ then
// returns the directory really listed, not the missing one.
TEST_F(FileSelectTest, AStartDirectoryThatIsMissingIsReportedAndTheCurrentOneListed) {
  dir_ = "C:\\NOPE\\";
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "Verzeichnis nicht lesbar: C:\\NOPE\\");
  EXPECT_EQ(Trim(ScreenText(kX + 2, kY + 1, 39)), "C:\\*.*");
  EXPECT_GE(HeadlessBells(), 1);

  HeadlessType("\x1B");
  dir_ = "C:\\NOPE\\";
  Select();
  EXPECT_EQ(std::string_view(dir_), "C:\\");
}

TEST_F(FileSelectTest, TheNextKeyClearsALongMessageWhole) {
  // The message for this name has 59 characters and the count that replaces it 29, so the row has
  // to be cleared first or the end of the message would stay behind.
  dir_ = "C:\\NICHT\\VORHANDENES\\VERZEICHNIS\\";
  Keys({kKeyDown});
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "0 Bytes markiert in 0 Dateien");
}

// Files of a billion bytes and more, sparse so that they cost no disk.
class FileSelectBigTest : public FileSelectTest {
 protected:
  void Big(const std::string& name, std::uint64_t size, DosDateTime t) {
    WriteFile("BIG/" + name, "");
    // Only the length is changed, no data is written. The stamp follows because resizing changes
    // the file time as well.
    std::filesystem::resize_file(HostFile("BIG/" + name), size);
    ASSERT_EQ(SetFileStamp("C:\\BIG\\" + name, PackDosTime(t)), 0);
  }
};

// B.BIN and the sum of 4000000000 are above 2147483647, the limit of a signed 32-bit number, and
// D.BIN is above 4294967295, the limit of an unsigned one. D.BIN shows that limit as its size. The
// dates run from D in March over B, A and C to E in July, so upwards by date differs from upwards
// by size.
TEST_F(FileSelectBigTest, TotalsAreWholeAndSortsFollowTheRealSizeAndDate) {
  Big("A.BIN", 1500000000, {2001, 5, 1, 8, 0, 0});
  Big("B.BIN", 2500000000, {2001, 4, 1, 8, 0, 0});
  Big("C.BIN", 999999999, {2001, 6, 1, 8, 0, 0});
  Big("D.BIN", 5000000000, {2001, 3, 1, 8, 0, 0});  // shown as the DOS maximum
  Big("E.BIN", 12345, {2001, 7, 1, 8, 0, 0});
  dir_ = "C:\\BIG\\";
  HeadlessType("A  ");  // A.BIN and B.BIN
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "4000000000 Bytes markiert in 2 Dateien");
  EXPECT_EQ(ScreenText(kX + 2, kY + 5, 37), "D.BIN       4294967295 01.03.01  8:00");

  struct Case {
    const char* Answers;
    std::vector<std::string> Files;
  } cases[] = {
      {"ga", {"E.BIN", "C.BIN", "A.BIN", "B.BIN", "D.BIN"}},
      {"gb", {"D.BIN", "B.BIN", "A.BIN", "C.BIN", "E.BIN"}},
      {"da", {"D.BIN", "B.BIN", "A.BIN", "C.BIN", "E.BIN"}},
      {"db", {"E.BIN", "C.BIN", "A.BIN", "B.BIN", "D.BIN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answers);
    Keys({KeyAltLetter('s')});
    HeadlessType(c.Answers);
    SelectUntilOutOfKeys();
    // There is no subdirectory here, so the files begin on row 3.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NameOnRow(3 + i), c.Files[i]) << i;
  }
}

// The sizes are 1000000000 plus 0 to 6, which adds up to 7000000021. The odd 21 at the end would
// be lost if the sum were rounded.
TEST_F(FileSelectBigTest, SevenBigFilesCountPastTwoGigabytes) {
  for (char c = 'A'; c <= 'G'; ++c)
    Big(std::string(1, c) + ".BIN", 1000000000 + static_cast<std::uint64_t>(c - 'A'),
        {2001, 1, 1, 8, 0, 0});
  dir_ = "C:\\BIG\\";
  HeadlessType("A       ");
  SelectUntilOutOfKeys();
  EXPECT_EQ(Status(), "7000000021 Bytes markiert in 7 Dateien");
  EXPECT_EQ(FileList.MarkedBytes, 7000000021);
}

TEST_F(FileSelectTest, AnEntryGoneSinceTheListingIsReportedAndNothingChosen) {
  struct Case {
    const char* Name;
    std::function<void()> Remove;
    std::vector<std::uint8_t> Keys;  // to the entry
    const char* Press;
  } cases[] = {
      {"directory, Enter",
       [this] { RemoveHostTree(HostFile("IN/MSUB")); },
       {kKeyDown, kKeyDown},
       "\r"},
      {"directory, Space",
       [this] { RemoveHostTree(HostFile("IN/MSUB")); },
       {kKeyDown, kKeyDown},
       " "},
      {"file, Enter", [this] { RemoveHostTree(HostFile("IN/BETA.TXT")); }, {}, "B\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeDir("IN/MSUB");
    WriteFile("IN/BETA.TXT", std::string(50, 'x'));
    std::memcpy(VideoMemory, before_, sizeof before_);
    dir_ = "C:\\IN\\";
    for (std::uint8_t k : c.Keys) Keys({k});
    // The removal is queued between the keys, so it happens after the directory has been listed
    // and the cursor moved, but before the key that acts on the entry.
    HeadlessDo(c.Remove);
    HeadlessType(c.Press);
    // Running out of keys shows that the press did not end the dialog.
    SelectUntilOutOfKeys();
    EXPECT_NE(Status().find("nicht mehr vorhanden"), std::string::npos) << Status();
    EXPECT_EQ(FileList.MarkedCount, 0);
    HeadlessType("\x1B");
    Select();
    EXPECT_EQ(Ended.Char, 27) << "the dialog went on until Escape";
    EXPECT_EQ(FileList.MarkedCount, 0);
  }
}

// With Look.Blind set, the selector places the hardware cursor at the spot that matters, the bar
// or the end of a question, and these tests check that position.
class FileSelectBlindTest : public FileSelectTest {
 protected:
  void SetUp() override {
    FileSelectTest::SetUp();
    Look.Blind = true;
  }
  void TearDown() override { FileSelectTest::TearDown(); }
  static std::pair<int, int> Cursor() {
    int x = 0, y = 0;
    GetHardwareCursor(x, y);
    return {x, y};
  }
};

TEST_F(FileSelectBlindTest, TheCursorStandsWhereTheReaderMustLook) {
  SelectUntilOutOfKeys();
  EXPECT_EQ(Cursor(), std::make_pair(kX + 1, kY + 2)) << "on the bar";
  const std::string sortPrompt =
      "Sortieren nach: (G)r\x94\xE1"
      "e (N)ame (Datum)?";
  struct Case {
    const char* Name;
    std::function<void()> Script;
    // 0 stands for the question about the marks, which needs more keys after the script and has
    // its length worked out below.
    int PromptLength;
  } cases[] = {
      {"sort key", [] { Keys({KeyAltLetter('s')}); }, static_cast<int>(sortPrompt.size())},
      {"direction",
       [] {
         Keys({KeyAltLetter('s')});
         HeadlessType("g");
       },
       static_cast<int>(std::string_view("(A)ufsteigend oder A(B)steigend ?").size())},
      {"marks", [] { HeadlessType("A "); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::memcpy(VideoMemory, before_, sizeof before_);
    c.Script();
    if (c.PromptLength == 0) {
      // Enter on "." with a mark: the question of the marks.
      Keys({kKeyHome});
      HeadlessType("\r");
    }
    SelectUntilOutOfKeys();
    int length =
        c.PromptLength
            ? c.PromptLength
            : static_cast<int>(std::string_view("Markierungen gehen verloren (J/N) ?").size());
    // The question starts at kX + 2 and the cursor follows it after one blank. For the direction,
    // 33 characters long, the text covers columns 9 to 41 and the cursor stands in column 43.
    EXPECT_EQ(Cursor(), std::make_pair(kX + 2 + length + 1, kStatusY)) << Status();
  }
}

}  // namespace
