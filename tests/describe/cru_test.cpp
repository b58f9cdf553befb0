// KELDRIN.CRU, the placeholders of a command and the paths they receive.
#include <gtest/gtest.h>

#include <string>

#include "describe/archiver.h"
#include "describe_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"

namespace {

// In the RAR block the first line sets Extract to all that follows EXTRACT and View to "unrar lb
// %A". The next line replaces View, keeps END ARCHIVER in its text and also ends the definition,
// so Add stays empty.
const char* const kCru =
    "; VIEW before any definition is no command\r\n"
    "VIEW wrong\r\n"
    "Extension Arj\r\n"
    "  view   arj   l   %A\r\n"
    "End Archiver\r\n"
    "extension lzh lha\r\n"
    "view lha l %a\r\n"
    "Extract lha efi w=%p %a %f\r\n"
    "end archiver\r\n"
    "EXTENSION ZIP\r\n"
    "VIEW unzip -l %A\r\n"
    "EXTRACT unzip -o -j -C %A %F -d %P.\r\n"
    "ADD zip -j %A %P%F\r\n"
    "END ARCHIVER\r\n"
    "EXTENSION ZIP\r\n"
    "VIEW second definition\r\n"
    "END ARCHIVER\r\n"
    "EXTENSION RAR\r\n"
    "EXTRACT unrar e %A VIEW unrar lb %A\r\n"
    "VIEW unrar l %A END ARCHIVER\r\n"
    "ADD never read\r\n";

// Feeds the text to ScanCruLine line by line until it returns false; state carries what was found
// so far from one call to the next. Each line must end in CR LF, since the next one starts two
// characters behind the end found.
ArchiverCommands Scan(std::string_view text, std::string_view key, bool& found) {
  ArchiverCommands commands;
  CruState state = CruState::Searching;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (!ScanCruLine(text.substr(start, end - start), key, state, commands)) break;
    start = end + 2;
  }
  found = state != CruState::Searching;
  return commands;
}

TEST(CruReader, FindsTheDefinitionAndKeepsTheCommandsAsWritten) {
  struct Case {
    const char* key;
    const char* view;
    const char* extract;
    const char* add;
  } cases[] = {
      {"ZIP", "unzip -l %A", "unzip -o -j -C %A %F -d %P.", "zip -j %A %P%F"},
      {"zip", "unzip -l %A", "unzip -o -j -C %A %F -d %P.", "zip -j %A %P%F"},
      // Keywords in any case; blanks collapsed.
      {"ARJ", "arj l %A", "", ""},
      // Several keys on one EXTENSION line.
      {"LZH", "lha l %a", "lha efi w=%p %a %f", ""},
      {"LHA", "lha l %a", "lha efi w=%p %a %f", ""},
      // A line setting two commands; the END ARCHIVER line is read for
      // commands before the definition ends.
      {"RAR", "unrar l %A END ARCHIVER", "unrar e %A VIEW unrar lb %A", ""},
  };
  for (const Case& c : cases) {
    bool found = false;
    ArchiverCommands cmd = Scan(kCru, c.key, found);
    EXPECT_TRUE(found) << c.key;
    EXPECT_EQ(cmd.View.str(), c.view) << c.key;
    EXPECT_EQ(cmd.Extract.str(), c.extract) << c.key;
    EXPECT_EQ(cmd.Add.str(), c.add) << c.key;
  }
}

// A key names a type only as a whole word after EXTENSION: the keyword itself
// holds ION, EXT and TEN, and ZIP holds ZI and IP.
TEST(CruReader, KeysAreWholeWordsAfterTheKeyword) {
  // Keys may be parted by a tab, a comma or a semicolon as well as by blanks. LH begins the word
  // LHA but is no word of its own, so it finds nothing.
  const char* const cru =
      "EXTENSION ZIP\r\n"
      "VIEW unzip -l %A\r\n"
      "END ARCHIVER\r\n"
      "extension\tlzh,lha;arc\r\n"
      "VIEW lha l %A\r\n"
      "END ARCHIVER\r\n";
  struct Case {
    const char* key;
    const char* view;  // nullptr: no definition
  } cases[] = {
      {"ION", nullptr},       {"EXT", nullptr},    {"TEN", nullptr},
      {"ZI", nullptr},        {"IP", nullptr},     {"LH", nullptr},
      {"ZIP", "unzip -l %A"}, {"LHA", "lha l %A"}, {"ARC", "lha l %A"},
  };
  for (const Case& c : cases) {
    bool found = false;
    ArchiverCommands cmd = Scan(cru, c.key, found);
    EXPECT_EQ(found, c.view != nullptr) << c.key;
    if (c.view) {
      EXPECT_EQ(cmd.View.str(), c.view) << c.key;
    }
  }
}

TEST(CruReader, NoDefinition) {
  for (const char* key : {"TXT", "", "EXE"}) {
    // Starts as true so that the check below fails if Scan does not clear it.
    bool found = true;
    ArchiverCommands cmd = Scan(kCru, key, found);
    EXPECT_FALSE(found) << key;
    EXPECT_TRUE(cmd.View.empty()) << key;
  }
}

TEST(CruReader, CommandIsCutAt70Characters) {
  std::string lines = "EXTENSION ZIP\r\nVIEW " + std::string(80, 'v') + "\r\nEND ARCHIVER\r\n";
  bool found = false;
  EXPECT_EQ(Scan(lines, "ZIP", found).View.str(), std::string(69, 'v'));
}

// In %%A the first percent sign has no placeholder letter behind it and stays; then %A becomes Q,
// which gives %Q. A percent sign at the end of the command stays too.
TEST(Placeholders, ReplacedOnceInAnyCase) {
  struct Case {
    const char* command;
    const char* archive;
    // Goes in for %P as it stands, with no backslash added, so %P%F gives a usable path only if
    // the value ends in one. An empty value turns "%P." into ".", the current directory.
    const char* scratch;
    const char* expanded;
  } cases[] = {
      {"unzip -l %A", "C:\\IN\\A.ZIP", "C:\\TMP\\", "unzip -l C:\\IN\\A.ZIP"},
      {"x %a %f %p%F", "C:\\A.ZIP", "C:\\T\\", "x C:\\A.ZIP FILE_ID.DIZ C:\\T\\FILE_ID.DIZ"},
      // Inserted values are not scanned again.
      {"zip %A %P%F", "C:\\IN\\X%PY.ZIP", "C:\\T%A\\", "zip C:\\IN\\X%PY.ZIP C:\\T%A\\FILE_ID.DIZ"},
      {"%A", "C:\\IN\\%F%A.ZIP", "", "C:\\IN\\%F%A.ZIP"},
      {"unzip %A -d %P.", "C:\\A.ZIP", "", "unzip C:\\A.ZIP -d ."},
      // Other percent signs stay.
      {"echo 100% %X %%A %", "Q", "", "echo 100% %X %Q %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandPlaceholders(c.command, c.archive, c.scratch).str(), c.expanded) << c.command;
  std::string longName(250, 'N');
  // "cmd ", 250 letters and a blank already make 255 characters, so nothing of the second name
  // fits: 255 of 505 are kept.
  EXPECT_EQ(ExpandPlaceholders("cmd %A %A", longName, "").size(), 255u);
}

TEST(FileTypes, ExtensionAndTypeKeys) {
  EXPECT_EQ(FileExtension("C:\\IN\\FOO.ZIP").str(), ".ZIP");
  // Only a dot behind the last backslash counts, so IN.DIR gives no extension.
  EXPECT_EQ(FileExtension("C:\\IN.DIR\\FOO").str(), "");
  EXPECT_EQ(FileExtension("C:\\IN\\PIC.JPG").str(), ".JPG");
  EXPECT_EQ(FileExtension("FOO.").str(), ".");
  EXPECT_EQ(FileExtension("C:README").str(), "");
  // Codes 4 and 27 share the key LZH, and 0, 1 and 7 all give EXE.
  struct Code {
    int code;
    const char* key;
  } codes[] = {{2, "ZIP"},  {3, "ZOO"},  {4, "LZH"},  {5, "DWC"},  {8, "ARJ"},
               {9, "HYP"},  {14, "SQZ"}, {15, "RAR"}, {16, "PAK"}, {27, "LZH"},
               {48, "UC2"}, {0, "EXE"},  {1, "EXE"},  {7, "EXE"}};
  for (const Code& c : codes) EXPECT_EQ(ArchiveKeyOfType(c.code).str(), c.key) << c.code;
}

class CommandPaths : public DescribeTest {};

TEST_F(CommandPaths, AbsolutePathsForTheArchiver) {
  MakeDir("IN/SUB");
  EXPECT_EQ(AbsoluteDosPath("C:\\X\\A.ZIP").str(), "C:\\X\\A.ZIP");
  // The current directory is C:\IN, so a bare name, SUB\A.ZIP and C:A.ZIP are joined to it, while
  // \ROOT.ZIP takes only the drive from it.
  EXPECT_EQ(AbsoluteDosPath("A.ZIP").str(), "C:\\IN\\A.ZIP");
  EXPECT_EQ(AbsoluteDosPath("SUB\\A.ZIP").str(), "C:\\IN\\SUB\\A.ZIP");
  EXPECT_EQ(AbsoluteDosPath("\\ROOT.ZIP").str(), "C:\\ROOT.ZIP");
  EXPECT_EQ(AbsoluteDosPath("C:A.ZIP").str(), "C:\\IN\\A.ZIP");
  // The root already ends in a backslash, and no second one may be added when the name is joined
  // to it.
  Must(ChDir("C:\\"));
  EXPECT_EQ(AbsoluteDosPath("A.ZIP").str(), "C:\\A.ZIP");
}

TEST_F(CommandPaths, ScratchDirectoryEmptyMeansCurrent) {
  // The %P in this file name must reach the command unchanged, while the %P of the command itself
  // becomes the current directory.
  UseFile("A%P.ZIP");
  Config.ScratchDir = "";
  EXPECT_EQ(ScratchDirectory(Config).str(), "C:\\IN\\");
  EXPECT_EQ(ExpandCommand("unzip -o %A %F -d %P.", Job, Config).str(),
            "unzip -o C:\\IN\\A%P.ZIP FILE_ID.DIZ -d C:\\IN\\.");
  Config.ScratchDir = "C:\\TMP\\";
  EXPECT_EQ(ScratchFile(Config, "CS.TMP").str(), "C:\\TMP\\CS.TMP");
  Config.ScratchDir = "C:\\TMP";
  EXPECT_EQ(ScratchFile(Config, "CS.TMP").str(), "C:\\TMP\\CS.TMP");
}

TEST_F(CommandPaths, ReadsTheFileFirstDefinitionWins) {
  WriteFile("KELDRIN.CRU", kCru);
  ArchiverCommands cmd;
  ASSERT_TRUE(ReadArchiverDefinition("C:\\KELDRIN.CRU", "zip", cmd));
  EXPECT_EQ(cmd.View.str(), "unzip -l %A");
  // kCru has no definition for ARC. The commands from the ZIP search are still in cmd afterwards,
  // so a caller must go by the return value and not by the contents.
  EXPECT_FALSE(ReadArchiverDefinition("C:\\KELDRIN.CRU", "ARC", cmd));
  EXPECT_EQ(cmd.View.str(), "unzip -l %A") << "a failed search leaves the commands";
}

}  // namespace
