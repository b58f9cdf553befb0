/*
 * Checks directory listing, sorting and the text helpers against real files in a temporary
 * directory that serves as drive C:. Most tests lay out files below root, call Start, and let
 * ReadDirectory fill FileList, whose entries count from 1 with the directories before the files.
 * DOS paths work only after Start, and the machine must be stopped before it is started with other
 * drives. The text helpers are tested without the fixture.
 */
#include "tui/dirlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tui/toolkit.h"

namespace fs = std::filesystem;

namespace {

class DirList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      // create_directory returns false when the name is taken, so a clash draws another number and
      // no test shares a tree.
      root = fs::temp_directory_path() / ("kd-dirlist-" + std::to_string(random()));
    } while (!fs::create_directory(root));
  }
  void TearDown() override {
    // Some tests never start the machine, so there may be nothing to stop.
    if (HeadlessActive()) HeadlessStop();
    fs::remove_all(root);
  }
  void Start(std::string otherDrives = "") {
    HeadlessOptions options;
    options.HostC = root.string();
    options.OtherDrives = otherDrives;
    HeadlessStart(options);
    InitToolkit();
  }
  void File(const std::string& rel, std::size_t size = 1) {
    fs::create_directories((root / rel).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the full size is on
    // disk before the next step looks at it.
    std::ofstream(root / rel, std::ios::binary) << std::string(size, 'x');
  }
  // Makes the file on the host but stamps it through the machine, so Start must have run before.
  // D/PROG.ZIP is stamped as C:\D\PROG.ZIP.
  void Dated(const std::string& rel, std::size_t size, DosDateTime t) {
    File(rel, size);
    std::string dos = "C:\\" + rel;
    for (char& c : dos) {
      if (c == '/') c = '\\';
    }
    ASSERT_EQ(SetFileStamp(dos, PackDosTime(t)), kErrNone);
  }
  std::string Names() {
    std::string s;
    // A blank follows each name, the last one too, which is why the expected strings end in a
    // blank.
    for (int i = 1; i <= FileList.ListCount; ++i) s += FileList.ListNames[i].str() + " ";
    return s;
  }
  fs::path root;
  // The list the listings fill, as the file selector's caller owns it.
  FileListRec FileList;
};

TEST_F(DirList, DirectoriesFirstThenFilesUpToFiveHundred) {
  // 600 files, eight directories and the two dot entries make 610, more than the 500 the list
  // takes. Counting from 1000 keeps the names equally long, so text order is number order.
  for (int i = 0; i < 600; ++i) File("BIG/F" + std::to_string(1000 + i) + ".DAT");
  for (const char* d : {"ZETA", "ALPHA", "MITTE", "B1", "B2", "B3", "B4", "B5"})
    fs::create_directories(root / "BIG" / d);
  Start();
  Text dir = "C:\\BIG";
  ReadDirectory(FileList, dir, "*.*", 'n', false);
  EXPECT_EQ(dir.sv(), "C:\\BIG\\");
  EXPECT_EQ(FileList.ListCount, 500);
  // The eight directories plus . and .. all stay in the list; the limit cuts only files, of which
  // 490 remain.
  EXPECT_EQ(FileList.DirCount, 10);
  const char* dirs[] = {".", "..", "ALPHA", "B1", "B2", "B3", "B4", "B5", "MITTE", "ZETA"};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(FileList.ListNames[i].sv(), dirs[i - 1]) << i;
  for (int i = 11; i <= 500; ++i) {
    EXPECT_EQ(FileList.ListNames[i].sv().substr(0, 1), "F") << i;
    // Entry 10 is a directory, so the first pair of files to compare is 11 and 12.
    if (i > 11) {
      EXPECT_LT(FileList.ListNames[i - 1], FileList.ListNames[i]) << i;
    }
  }
  // Reading a directory also makes it the current one, here without the closing backslash that dir
  // was given.
  EXPECT_EQ(GetCurDir().sv(), "C:\\BIG");
}

TEST_F(DirList, EmptyDirectoryAndRoot) {
  fs::create_directories(root / "LEER");
  fs::create_directories(root / "SUB");
  File(".versteckt");
  File("SUB/.keep");
  fs::create_directories(root / "SUB" / ".git");
  fs::create_directories(root / ".alt");
  File("NORMAL.TXT");
  File("langer dateiname.text");
  Start();
  Text dir = "C:\\LEER\\";
  ReadDirectory(FileList, dir, "*.*", 'n', false);
  EXPECT_EQ(Names(), ". .. ");
  EXPECT_EQ(FileList.DirCount, 2);

  dir = "C:\\SUB";
  ReadDirectory(FileList, dir, "*.*", 'n', false);
  // Hidden files are not listed, hidden directories are.
  EXPECT_EQ(Names(), ". .. .GIT ");

  dir = "C:\\";
  ReadDirectory(FileList, dir, "*.*", 'n', false);
  // The root has no . and .. entries, and .alt is missing here although .git was listed in SUB.
  // The long file name does not fit the 8.3 form and is left out.
  EXPECT_EQ(Names(), "LEER SUB NORMAL.TXT ");
  EXPECT_EQ(FileList.DirCount, 2);
  EXPECT_TRUE(FileList.ListNames[4].empty());
}

TEST_F(DirList, ReadingLeavesTheMarksAndMaskWorks) {
  File("A/EINS.ZIP");
  File("A/ZWEI.TXT");
  File("A/DREI.ZIP");
  Start();
  // Values that no listing of these files would produce, so a reset or a recount in ReadDirectory
  // would show. The mark belongs to slot 2, whatever name lands there.
  FileList.Marked[2] = true;
  FileList.MarkedCount = 1;
  FileList.MarkedBytes = 99;
  Text dir = "C:\\A";
  ReadDirectory(FileList, dir, "*.ZIP", 'n', false);
  // The mask applies to the dot entries too: neither . nor .. matches *.ZIP.
  EXPECT_EQ(Names(), "DREI.ZIP EINS.ZIP ");
  EXPECT_TRUE(FileList.Marked[2]);
  EXPECT_EQ(FileList.MarkedCount, 1);
  EXPECT_EQ(FileList.MarkedBytes, 99);
}

TEST_F(DirList, EntryInfoTexts) {
  // The machine starts before the files are made because Dated needs it for the stamps.
  Start();
  Dated("D/PROG.ZIP", 12345, {1997, 3, 5, 9, 7, 0});
  Dated("D/NULL.TXT", 0, {2026, 12, 20, 23, 59, 58});
  fs::create_directories(root / "D" / "UNTER");
  Text dir = "C:\\D";
  ReadDirectory(FileList, dir, "*.*", 'n', false);
  ASSERT_EQ(FileList.ListCount, 5);
  EXPECT_EQ(Names(), ". .. UNTER NULL.TXT PROG.ZIP ");
  const std::string dirInfo = "    <DIR>                ";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(FileList.ListInfo[i].sv(), dirInfo) << i;
  // The size stands right-aligned in nine columns, followed by the date with a two-digit year and
  // the time without its seconds. A one-digit hour is padded with a blank, not a zero.
  EXPECT_EQ(FileList.ListInfo[4].sv(), "        0 20.12.26 23:59");
  EXPECT_EQ(FileList.ListInfo[5].sv(), "    12345 05.03.97  9:07");
  // A missing file gives an empty text instead of an error; SortFiles has to cope with such
  // entries.
  EXPECT_EQ(EntryInfoText("C:\\D\\FEHLT.TXT").sv(), "");
  EXPECT_EQ(FileTimeText(PackDosTime({2001, 1, 2, 0, 5, 0})).sv(), "02.01.01  0:05");
}

TEST_F(DirList, Sorting) {
  Start();
  Dated("S/ABC.TXT", 300, {1999, 12, 31, 8, 0, 0});
  Dated("S/ZIP.TXT", 20, {2000, 1, 1, 8, 0, 0});
  Dated("S/MID.TXT", 1000, {2000, 1, 1, 23, 0, 0});
  Dated("S/KLEIN.TXT", 20, {1998, 6, 1, 8, 0, 0});
  fs::create_directories(root / "S" / "ZDIR");
  fs::create_directories(root / "S" / "ADIR");
  // Equal keys stay in name order whichever way the sort runs: KLEIN.TXT and ZIP.TXT both have 20
  // bytes, and KLEIN.TXT comes first in both size cases.
  struct {
    char key;
    bool descending;
    const char* files;
  } cases[] = {
      {'n', false, "ABC.TXT KLEIN.TXT MID.TXT ZIP.TXT "},
      {'n', true, "ZIP.TXT MID.TXT KLEIN.TXT ABC.TXT "},
      {'g', false, "KLEIN.TXT ZIP.TXT ABC.TXT MID.TXT "},
      {'g', true, "MID.TXT ABC.TXT KLEIN.TXT ZIP.TXT "},
      // Two-digit years: 00 sorts before 99; the time of day plays no part.
      {'d', false, "MID.TXT ZIP.TXT KLEIN.TXT ABC.TXT "},
      {'d', true, "ABC.TXT KLEIN.TXT MID.TXT ZIP.TXT "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + (c.descending ? " descending" : ""));
    Text dir = "C:\\S";
    // A new listing by name gives each case the same starting order, whatever the case before
    // left.
    ReadDirectory(FileList, dir, "*.*", 'n', false);
    ASSERT_EQ(FileList.DirCount, 4);
    for (int i = 1; i <= FileList.ListCount; ++i) FileList.Marked[i] = false;
    // The four directories fill slots 1 to 4, and ABC.TXT is the first file by name.
    FileList.Marked[5] = true;  // ABC.TXT
    SortFiles(FileList, c.key, c.descending);
    EXPECT_EQ(Names(), std::string(". .. ADIR ZDIR ") + c.files);
    for (int i = 1; i <= FileList.ListCount; ++i) {
      // Sorting must move the mark and the info text along with the name; a mark left in slot 5
      // would then point at another file.
      EXPECT_EQ(FileList.Marked[i], FileList.ListNames[i].sv() == "ABC.TXT") << i;
      EXPECT_EQ(FileList.ListInfo[i], EntryInfoText("C:\\S\\" + FileList.ListNames[i])) << i;
    }
  }
  // ReadDirectory sorts by itself.
  Text dir = "C:\\S";
  ReadDirectory(FileList, dir, "*.*", 'g', true);
  EXPECT_EQ(FileList.ListNames[5].sv(), "MID.TXT");
  EXPECT_EQ(FileList.ListNames[6].sv(), "ABC.TXT");
}

TEST_F(DirList, UnreadableEntriesSortFirst) {
  // No machine runs here: SortFiles works from the texts in the list alone. With DirCount at 0 all
  // three entries take part in the sort.
  FileList.DirCount = 0;
  FileList.ListCount = 3;
  FileList.ListNames[1] = "B";
  FileList.ListInfo[1] = "      200 01.01.26  1:00";
  FileList.ListNames[2] = "C";
  FileList.ListInfo[2] = "";
  FileList.ListNames[3] = "A";
  FileList.ListInfo[3] = "      100 01.01.25  1:00";
  SortFiles(FileList, 'g', false);
  // An empty info text counts as the lowest key, so C comes first when ascending and last when
  // descending.
  EXPECT_EQ(Names(), "C A B ");
  SortFiles(FileList, 'd', true);
  EXPECT_EQ(Names(), "B A C ");
}

// Case and a closing backslash make no difference, while a file, a missing name and a drive that
// is not there all give false.
TEST_F(DirList, IsDirectory) {
  fs::create_directories(root / "POINT" / "OUT");
  File("POINT/DATEI.TXT");
  Start();
  struct {
    const char* path;
    bool dir;
  } cases[] = {
      {"C:\\", true},
      {"C:\\POINT", true},
      {"C:\\POINT\\", true},
      {"c:\\point\\out", true},
      {"C:\\POINT\\DATEI.TXT", false},
      {"C:\\FEHLT", false},
      {"Q:\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDirectory(c.path), c.dir) << c.path;
}

TEST_F(DirList, DriveList) {
  fs::path other = root / "laufwerk-d";
  fs::create_directories(other / "X");
  // A drive whose root shows nothing is not offered: the host name is no DOS name.
  Start("D=" + other.string());
  EXPECT_EQ(BuildDriveList().sv(), "D");
  // The drives are fixed at the start, so the machine is started again after the root of C: has
  // got a name it can show.
  HeadlessStop();
  File("AUTOEXEC.BAT");
  Start("D=" + other.string());
  EXPECT_EQ(BuildDriveList().sv(), "CD");
  EXPECT_FALSE(DriveIsRemovable(3));
  EXPECT_TRUE(DriveIsOwnLetter(3));
}

TEST(DirTexts, ShortenPath) {
  // The first path is 26 characters long. At width 21 the tail \INBOUND\NEW gives 17 characters;
  // taking \FILES as well would give 23, so it goes. At width 26 the path fits exactly and stays
  // whole. Blanks at both ends are removed first, and when no tail fits only C:\.. remains.
  struct {
    const char* text;
    int width;
    const char* shortened;
  } cases[] = {
      {"C:\\POINT\\FILES\\INBOUND\\NEW", 21, "C:\\..\\INBOUND\\NEW"},
      {"  C:\\KURZ  ", 21, "C:\\KURZ"},
      {"C:\\POINT\\FILES\\INBOUND\\NEW", 26, "C:\\POINT\\FILES\\INBOUND\\NEW"},
      // A full 8.3 name loses its last character in the tail.
      {"C:\\DATEIEN\\VERZEICH\\LANGNAME.TXT", 20, "C:\\..\\LANGNAME.TX"},
      {"C:\\EINSEHRLANGERNAME", 8, "C:\\.."},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.text, c.width).sv(), c.shortened) << c.text;
}

TEST(DirTexts, StampText) {
  // Hours above 12 lose 12, so 13:07 becomes 01:07 pm, but midnight stays 00 and is not turned
  // into 12.
  struct {
    const char* stamp;
    const char* text;
  } cases[] = {
      {"2026030513070000", "05.03.2026 01:07 pm"}, {"2026030512300000", "05.03.2026 12:30 pm"},
      {"2026030500050000", "05.03.2026 00:05 am"}, {"2026030523590000", "05.03.2026 11:59 pm"},
      {"1997123111590000", "31.12.1997 11:59 am"},
  };
  for (const auto& c : cases) EXPECT_EQ(StampText(c.stamp).sv(), c.text) << c.stamp;
}

TEST_F(DirList, TimeStampFromTheClock) {
  HeadlessOptions options;
  options.HostC = root.string();
  options.Clock = {2026, 3, 5, 13, 7, 9};
  HeadlessStart(options);
  Str<16> stamp = TimeStamp();
  // Only the 14 digits that come from the set clock are compared; for the last two just the length
  // is checked.
  EXPECT_EQ(stamp.sv().substr(0, 14), "20260305130709");
  EXPECT_EQ(stamp.size(), 16u);
  EXPECT_EQ(StampText(stamp).sv(), "05.03.2026 01:07 pm");
}

TEST(DirTexts, Numbers) {
  // Blanks are dropped even between digits, so " 1 2 " gives 12, and a fraction is cut off. Text
  // that is no number gives 0, as does 40000, which is beyond the 16-bit limit of 32767.
  struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12},       {" 1 2 ", 12}, {"3.7", 3}, {"abc", 0}, {"40000", 0},
               {"32767", 32767}, {"-5", -5},    {"", 0},    {".5", 0},  {"09", 9}};
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  // The width is a minimum: short numbers are padded on the left, and longer ones are never cut.
  EXPECT_EQ(NumberText(5, 3).sv(), "  5");
  EXPECT_EQ(NumberText(12345, 3).sv(), "12345");
  EXPECT_EQ(NumberText(4294967295LL, 9).sv(), "4294967295");
  EXPECT_EQ(TrimRight("  ab  ").sv(), "  ab");
  EXPECT_EQ(TrimRight("   ").sv(), "");
}

}  // namespace
