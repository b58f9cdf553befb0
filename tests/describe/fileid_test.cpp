// The probe and FILE_ID.DIZ with the real archivers through KELDRIN.CRU.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/picture.h"
#include "describe_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "support/headless_fixture.h"
#include "tui/screen.h"

namespace {

// Leading blanks, a tab, a double blank and a CP437 capital U umlaut (0x9A) give the one-line
// import something to clean up. The literal is split after \x9A because the b and e of the next
// word are hex digits and would otherwise be read as part of the escape.
const char* const kDiz =
    "   Das Testprogramm\r\n\tfuer  alle\r\n  \x9A"
    "bersicht \r\n";

// Builds real archives on the host and runs the probe, extraction, reading and write-back on them.
// The order matters: UseFile names the file, ArchiverProbe fills Sources.Archiver for it,
// ExtractFileId puts FILE_ID.DIZ into the scratch directory, and ReadDiz consumes it from there.
class FileIdTest : public DescribeTest {
 protected:
  void SetUp() override {
    DescribeTest::SetUp();
    // The path ends in a backslash because the ADD templates join it to the file name directly, as
    // %P%F.
    Config.ScratchDir = "C:\\TMP\\";
  }
  bool HaveZip() { return HaveProgram("zip") && HaveProgram("unzip"); }
  // Builds C:\IN\<archive> from the files given as name, content pairs.
  void MakeZip(const std::string& archive,
               std::initializer_list<std::pair<std::string, std::string>> files) {
    // The files are staged in SRC and zipped from inside it, so the entries carry no SRC path.
    // Single quotes keep names such as A%P&B.ZIP whole in the shell; a name with a single quote in
    // it would break the command. zip updates an archive that already exists, so a test that
    // rebuilds one deletes it first.
    std::string names;
    for (const auto& [name, content] : files) {
      WriteFile("SRC/" + name, content);
      names += " '" + name + "'";
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(HostShell("cd '" + HostFile("SRC") + "' && zip -q '" + HostFile("IN/" + archive) +
                        "'" + names),
              0);
    HostShell("rm -rf '" + HostFile("SRC") + "'");
  }
  std::string Unzipped(const std::string& archive, const std::string& name) {
    std::string out = HostFile("unzipped.txt");
    // The redirection empties unzipped.txt first, so an entry that is missing reads as empty text
    // and not as the result of an earlier call.
    HostShell("unzip -p '" + HostFile("IN/" + archive) + "' '" + name + "' >'" + out + "'");
    return ReadFile("unzipped.txt");
  }
  // The short editor's FILE_ID.DIZ import: whether there was one; its text
  // in Imported.
  bool ReadDiz() {
    std::optional<Text> text = ReadFileId(Sources.Archiver, Config);
    // Without a text Imported keeps its old value. The tests that preset it to "vorher" rely on
    // this to show that nothing was imported.
    if (text) Imported = *text;
    return text.has_value();
  }
  Text Imported;
  // An empty result means that neither the probe's listing nor an extracted description is left in
  // TMP. Other names there go unnoticed; tests that need the directory wholly empty ask the host
  // shell.
  std::string ScratchListing() {
    return std::string(FileThere("TMP/CS.TMP") ? "CS.TMP " : "") +
           (FileThere("TMP/FILE_ID.DIZ") ? "FILE_ID.DIZ" : "");
  }
};

TEST_F(FileIdTest, ProbeSeesFileIdInTheListing) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", kDiz}, {"TOOL.EXE", "MZ"}});
  MakeZip("BARE.ZIP", {{"TOOL.EXE", "MZ"}});
  // Text on the screen before the probe shows whether running the archiver disturbs the display;
  // it must still be there afterwards.
  WriteAt(1, 1, 0x4F, "screen");
  UseFile("TOOL.ZIP");
  EXPECT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_TRUE(Sources.Archiver.FileIdAvailable);
  EXPECT_EQ(Sources.Archiver.ViewCommand.str(), "unzip -l %A")
      << "the stored command keeps its placeholders";
  EXPECT_EQ(ScreenText(1, 1, 6), "screen");
  EXPECT_EQ(ScratchListing(), "") << "the listing is deleted";
  UseFile("BARE.ZIP");
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  // Error messages hold the simulated clock for a while, so a clock still at zero shows that none
  // came up.
  EXPECT_EQ(HeadlessElapsedMs(), 0u) << "no error message for an archive without FILE_ID.DIZ";
}

TEST_F(FileIdTest, ListingMustNameFileIdAndDizOnOneLine) {
  // The "archive" is its own listing, shown by cat.
  WriteFile("KELDRIN.CRU", CrLf({"EXTENSION LST", "VIEW cat %A", "END ARCHIVER"}));
  // The name may stand in one piece, in two columns or in lower case. FILE_ID.TXT followed by
  // README.DIZ has both parts, but on different lines, and must not count.
  struct Case {
    const char* listing;
    bool shows;
  } cases[] = {
      {"Archive: X\r\n     12  01-01-96 00:00   FILE_ID.DIZ\r\n", true},
      {"FILE_ID  DIZ      34  1.1.96\r\n", true},
      {"  file_id.diz\r\n", true},
      {"FILE_ID.TXT\r\nREADME.DIZ\r\n", false},
      {"DEMO.TXT\r\n", false},
  };
  for (const Case& c : cases) {
    WriteFile("IN/X.LST", c.listing);
    UseFile("X.LST");
    EXPECT_EQ(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable, c.shows) << c.listing;
    EXPECT_FALSE(FileThere("TMP/CS.TMP"));
  }
  EXPECT_EQ(HeadlessElapsedMs(), 0u) << "a listing was there every time";
}

TEST_F(FileIdTest, ExtractAndReadIntoOneLine) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // The entry is stored in lower case while the code asks for FILE_ID.DIZ; the -C of the EXTRACT
  // line makes unzip ignore case when it matches names.
  MakeZip("TOOL.ZIP", {{"file_id.diz", kDiz}});
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  // Line ends, the tab and runs of blanks each shrink to one blank, blanks at both ends go, and
  // 0x9A becomes "Ue".
  EXPECT_EQ(Imported.str(), "Das Testprogramm fuer alle Uebersicht");
  EXPECT_EQ(ScratchListing(), "") << "the extracted file is deleted after reading";
  // Reading consumes the extracted file, so a second read without a new extraction finds nothing.
  EXPECT_FALSE(ReadDiz());
}

TEST_F(FileIdTest, EmptyScratchDirectoryIsTheCurrentDirectory) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // SetUp has made C:\IN the current directory, so the description must land there. With nothing
  // for %P, the "%P." of the EXTRACT line shrinks to ".", which still is a valid target for unzip
  // -d.
  Config.ScratchDir = "";
  MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", "Eine Zeile\r\n"}});
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  EXPECT_TRUE(FileThere("IN/FILE_ID.DIZ"));
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Eine Zeile");
  EXPECT_FALSE(FileThere("IN/CS.TMP"));
  EXPECT_FALSE(FileThere("IN/FILE_ID.DIZ"));
}

TEST_F(FileIdTest, LeftoverFileIdIsNeverTakenForThisFile) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  MakeZip("BARE.ZIP", {{"README.TXT", "nichts"}});
  // The archive holds no FILE_ID.DIZ, so unzip would not overwrite this one. If it survived the
  // extraction, it would be imported as the description of BARE.ZIP.
  WriteFile("TMP/FILE_ID.DIZ", "Beschreibung einer anderen Datei\r\n");
  UseFile("BARE.ZIP");
  ArchiverProbe(Sources.Archiver, Job, Config);
  ExtractFileId(Sources.Archiver, Job, Config);
  EXPECT_FALSE(ReadDiz());
  EXPECT_FALSE(FileThere("TMP/FILE_ID.DIZ"));
}

TEST_F(FileIdTest, NamesWithPlaceholdersAndShellCharactersStayNames) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // The name holds a placeholder and a character that would end the command in the shell. If %P
  // were replaced inside it, or & reached the shell unquoted, the archiver would be given another
  // name. A.ZIP has a different text, so an import from there would show.
  MakeZip("A%P&B.ZIP", {{"FILE_ID.DIZ", "Richtig\r\n"}});
  MakeZip("A.ZIP", {{"FILE_ID.DIZ", "Falsch\r\n"}});
  UseFile("A%P&B.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Richtig");
}

TEST_F(FileIdTest, WriteBackIntoTheArchive) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", "alt\r\n"}, {"TOOL.EXE", "MZ"}});
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  // The short description lines are joined without a separator and cut again every 45 characters.
  // The 100 characters here become 45 a, then 5 a with 40 b, then 10 c.
  Job.DescLines[1] = std::string(50, 'a');
  Job.DescLines[2] = std::string(40, 'b');
  Job.DescLines[3] = "cccccccccc";
  WriteFileId(Sources.Archiver, Job, Config);
  EXPECT_EQ(Unzipped("TOOL.ZIP", "FILE_ID.DIZ"),
            CrLf({std::string(45, 'a'), std::string(5, 'a') + std::string(40, 'b'), "cccccccccc"}));
  // The other entry must survive the update.
  EXPECT_EQ(Unzipped("TOOL.ZIP", "TOOL.EXE"), "MZ");
  EXPECT_EQ(ScratchListing(), "");

  // A long-description box writes its lines one by one instead of joining them: the blank second
  // line is dropped, and the 35 x are cut to the 30 of LongDescWidth.
  UseBox("L30");
  Job.LongDescWidth = 30;
  Job.LongDescLines[1] = "Erste lange Zeile";
  Job.LongDescLines[2] = "   ";
  Job.LongDescLines[3] = std::string(35, 'x');
  WriteFileId(Sources.Archiver, Job, Config);
  EXPECT_EQ(Unzipped("TOOL.ZIP", "FILE_ID.DIZ"), CrLf({"Erste lange Zeile", std::string(30, 'x')}));
  EXPECT_EQ(HeadlessBells(), 0) << "zip succeeded: no message";
}

// An archive from the network may carry FILE_ID.DIZ as a symbolic link; the
// extractor recreates the link in the scratch directory. What it points at
// must never be read, and the link must not stay behind.
TEST_F(FileIdTest, LinkedFileIdIsNeverRead) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  std::string outside = MakeTempHostDir();
  WriteHostFile(outside + "/BOX.BFG", "FilePasswd=AUSSEN\r\n");
  WriteFile("SECRET.BFG", "FilePasswd=GEHEIM\r\n");
  // Relative targets are resolved from TMP, where the link is extracted, so ../SECRET.BFG means
  // C:\SECRET.BFG.
  struct Case {
    const char* what;
    std::string target;
  } cases[] = {
      {"a file on the drive", "../SECRET.BFG"},
      {"a file outside the drive map", outside + "/BOX.BFG"},
      {"nothing", "../NOWHERE.BFG"},
      {"the scratch directory itself", "."},
  };
  for (const Case& c : cases) {
    // zip would update the archive of the previous case, and ln fails on an existing name, so both
    // are removed first.
    HostShell("rm -rf '" + HostFile("SRC") + "' '" + HostFile("IN/EVIL.ZIP") + "'");
    MakeDir("SRC");
    // With --symlinks zip stores the link itself; without it the archive would hold the contents
    // of the target and the test would prove nothing.
    ASSERT_EQ(HostShell("cd '" + HostFile("SRC") + "' && ln -s '" + c.target +
                        "' FILE_ID.DIZ && printf MZ >TOOL.EXE && zip -q --symlinks '" +
                        HostFile("IN/EVIL.ZIP") + "' FILE_ID.DIZ TOOL.EXE"),
              0);
    UseFile("EVIL.ZIP");
    EXPECT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable) << c.what;
    // Both readers, the one-line import and the one that fills LongDescLines, must refuse the
    // link, each after an extraction of its own.
    for (int reader = 0; reader < 2; ++reader) {
      Imported = "vorher";
      Job.LongDescLines[1] = "vorher";
      ExtractFileId(Sources.Archiver, Job, Config);
      // test -e follows a link and fails when the target is missing, so -L is needed for the case
      // that points at nothing. The command returns 0 if either holds, hence the check for a
      // status other than 0.
      EXPECT_NE(HostShell("test -e '" + HostFile("TMP/FILE_ID.DIZ") + "' -o -L '" +
                          HostFile("TMP/FILE_ID.DIZ") + "'"),
                0)
          << c.what << ": the link stays behind the extraction";
      bool read = reader == 0 ? ReadDiz() : ReadFileIdLongLines(Sources.Archiver, Job, Config, 45);
      EXPECT_FALSE(read) << c.what;
      EXPECT_EQ(Imported.str(), "vorher") << c.what;
      EXPECT_EQ(Job.LongDescLines[1].str(), "vorher") << c.what;
    }
  }
  EXPECT_EQ(ReadFile("SECRET.BFG"), "FilePasswd=GEHEIM\r\n") << "the target is left alone";
  EXPECT_EQ(ReadHostFile(outside + "/BOX.BFG"), "FilePasswd=AUSSEN\r\n");
  RemoveHostTree(outside);
}

// A link planted under the reader's own name, also one the extractor did not
// make, is refused at the moment the file is opened.
TEST_F(FileIdTest, ScratchReadersTakeOnlyPlainFiles) {
  WriteFile("SECRET.BFG", "FilePasswd=GEHEIM\r\n");
  struct Case {
    const char* what;
    std::string make;
  } cases[] = {
      {"a symbolic link", "ln -s ../SECRET.BFG FILE_ID.DIZ"},
      {"a second name of the file", "ln ../SECRET.BFG FILE_ID.DIZ"},
      {"a named pipe", "mkfifo FILE_ID.DIZ"},
      {"a link in lower case", "ln -s ../SECRET.BFG file_id.diz"},
      {"a directory with a link in it",
       "mkdir -p FILE_ID.DIZ/SUB && ln -s ../../../SECRET.BFG FILE_ID.DIZ/SUB/X && ln -s .. "
       "FILE_ID.DIZ/UP"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(HostShell("cd '" + HostFile("TMP") + "' && " + c.make), 0) << c.what;
    Imported = "vorher";
    EXPECT_FALSE(ReadDiz()) << c.what;
    // This text tells that something unusable was found; the one at the end of the test is for a
    // scratch directory with nothing in it.
    EXPECT_EQ(NoFileIdMessage(Sources.Archiver), "Keine FILE_ID.DIZ im Archiv gefunden.") << c.what;
    EXPECT_EQ(Imported.str(), "vorher") << c.what;
    // ls -A also lists dot files, so this demands an entirely empty directory, which the two names
    // known to ScratchListing could not show.
    EXPECT_EQ(HostShell("cd '" + HostFile("TMP") + "' && test -z \"$(ls -A)\""), 0)
        << c.what << ": left " << ReadHostFile(HostFile("TMP"));
  }
  EXPECT_EQ(ReadFile("SECRET.BFG"), "FilePasswd=GEHEIM\r\n");
  // No probe has run in this test, so there is no EXTRACT command and the extraction brings no
  // file.
  ExtractFileId(Sources.Archiver, Job, Config);
  EXPECT_FALSE(ReadDiz());
  EXPECT_EQ(NoFileIdMessage(Sources.Archiver), "- Entpacker nicht im Pfad !! -")
      << "nothing was there";
}

// A directory named FILE_ID.DIZ, left in TempDir by an earlier archive or
// made by this one, never silences an import: it goes before and after
// every extraction.
TEST_F(FileIdTest, AFileIdDirectoryGoesBeforeAndAfterEachExtraction) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // A TAR definition is added because tar restores a directory entry as a directory, links
  // included, which is what the second part needs.
  WriteFile("KELDRIN.CRU", ReadHostFile(std::string(KELDRIN_SOURCE_DIR) + "/demo/KELDRIN.CRU") +
                               CrLf({"EXTENSION TAR", "VIEW tar -tf %A",
                                     "EXTRACT tar -xf %A -C %P %F", "END ARCHIVER"}));
  WriteFile("SECRET.BFG", "FilePasswd=GEHEIM\r\n");
  MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", "Aus dem ZIP\r\n"}});
  MakeDir("SRC/FILE_ID.DIZ");
  WriteFile("SRC/FILE_ID.DIZ/INNEN.TXT", "x");
  // The link climbs two levels. After extraction to TMP/FILE_ID.DIZ that is again the root with
  // SECRET.BFG, so deleting the directory must remove the link and leave its target.
  ASSERT_EQ(
      HostShell("cd '" + HostFile("SRC") + "' && ln -s ../../SECRET.BFG FILE_ID.DIZ/LINK && " +
                "tar -cf '" + HostFile("IN/ORDNER.TAR") + "' FILE_ID.DIZ"),
      0);
  HostShell("rm -rf '" + HostFile("SRC") + "'");

  // Left by hand or by an older run.
  MakeDir("TMP/FILE_ID.DIZ");
  WriteFile("TMP/FILE_ID.DIZ/ALT.TXT", "alt");
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Aus dem ZIP");

  // Made by this archive: no description, and nothing stays.
  UseFile("ORDNER.TAR");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  EXPECT_EQ(ScratchListing(), "") << "the directory goes right after the extraction";
  EXPECT_FALSE(ReadDiz());
  EXPECT_EQ(NoFileIdMessage(Sources.Archiver), "Keine FILE_ID.DIZ im Archiv gefunden.");
  EXPECT_EQ(HostShell("cd '" + HostFile("TMP") + "' && test -z \"$(ls -A)\""), 0);
  EXPECT_EQ(ReadFile("SECRET.BFG"), "FilePasswd=GEHEIM\r\n");

  // The ZIP is imported once more to show that the directory from the TAR does not hinder the next
  // file.
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Aus dem ZIP");
}

// The demo's Info-ZIP definition replaces an entry spelled in lower case
// instead of adding a second FILE_ID.DIZ beside it.
TEST_F(FileIdTest, WriteBackKeepsTheSpellingOfTheArchive) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  WriteFile("KELDRIN.CRU", ReadHostFile(std::string(KELDRIN_SOURCE_DIR) + "/demo/KELDRIN.CRU"));
  for (const char* name : {"file_id.diz", "File_Id.Diz", "FILE_ID.DIZ"}) {
    HostShell("rm -f '" + HostFile("IN/TOOL.ZIP") + "'");
    MakeZip("TOOL.ZIP", {{name, "alt\r\n"}, {"TOOL.EXE", "MZ"}});
    UseFile("TOOL.ZIP");
    ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
    Job.DescLines[1] = "Neu";
    WriteFileId(Sources.Archiver, Job, Config);
    // unzip -Z1 prints one entry name per line, so a second FILE_ID.DIZ in another spelling would
    // show as an extra line.
    std::string out = HostFile("entries.txt");
    HostShell("unzip -Z1 '" + HostFile("IN/TOOL.ZIP") + "' | LC_ALL=C sort >'" + out + "'");
    // The expected order follows the byte order of LC_ALL=C: "File_Id.Diz" sorts before
    // "TOOL.EXE", but "file_id.diz" after it, since lower case has the higher codes.
    std::string a = std::string(name) + "\n", b = "TOOL.EXE\n";
    EXPECT_EQ(ReadFile("entries.txt"), a < b ? a + b : b + a) << name << ": one entry each";
    EXPECT_EQ(Unzipped("TOOL.ZIP", name), "Neu\r\n") << name;
    EXPECT_EQ(ScratchListing(), "");
  }
}

// Alt-W never replaces the archive's FILE_ID.DIZ by an empty one, and says
// why nothing was written.
TEST_F(FileIdTest, WriteBackRefusedWithAMessage) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // VIEW is kept so that the probe still works and only the write-back lacks its command.
  const std::string noAdd = CrLf({"EXTENSION ZIP", "VIEW unzip -l %A", "END ARCHIVER"});
  struct Case {
    const char* what;
    std::string cru;
    const char* description;
    const char* file;
    const char* message;
  } cases[] = {
      {"empty description", kTestCru, "   ", "TOOL.ZIP",
       "- Keine Beschreibung: FILE_ID.DIZ nicht geschrieben !! -"},
      {"no ADD command", noAdd, "Neu", "TOOL.ZIP",
       "- Kein ADD-Command fuer dieses Archiv in KELDRIN.CRU !! -"},
      {"no definition", kTestCru, "Neu", "NOTES.TXT",
       "- Kein ADD-Command fuer dieses Archiv in KELDRIN.CRU !! -"},
  };
  WriteFile("IN/NOTES.TXT", "text");
  for (const Case& c : cases) {
    HostShell("rm -f '" + HostFile("IN/TOOL.ZIP") + "'");
    MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", "alt\r\n"}});
    // The whole archive is compared byte by byte, so even a rewrite with the same entries would be
    // noticed.
    std::string before = ReadFile("IN/TOOL.ZIP");
    WriteFile("KELDRIN.CRU", c.cru);
    UseFile(c.file);
    ArchiverProbe(Sources.Archiver, Job, Config);
    Job.DescLines[1] = c.description;
    // Bells and clock run on through all cases, so only the difference across WriteFileId counts;
    // both are read after the probe to leave its share out.
    int bells = HeadlessBells();
    std::uint64_t start = HeadlessElapsedMs();
    WriteFileId(Sources.Archiver, Job, Config);
    EXPECT_EQ(ReadFile("IN/TOOL.ZIP"), before) << c.what;
    EXPECT_EQ(ReadFile("IN/NOTES.TXT"), "text") << c.what;
    EXPECT_EQ(HeadlessBells() - bells, 1) << c.what;
    EXPECT_GE(HeadlessElapsedMs() - start, 1500u) << c.what << ": the message stands a while";
    EXPECT_EQ(ScratchListing(), "") << c.what;
  }
  // The message is shown on the message row, then taken away again.
  Job.DescLines[1] = "";
  UseFile("TOOL.ZIP");
  WriteFile("KELDRIN.CRU", kTestCru);
  ArchiverProbe(Sources.Archiver, Job, Config);
  WriteFileId(Sources.Archiver, Job, Config);
  EXPECT_EQ(Row(15, 11, 57), std::string(57, ' '));
}

// Searches the recorded screen states, because a message has already been cleared when the call
// that showed it returns. The text must lie within a single frame.
bool AFrameShows(const std::string& text) {
  for (const std::string& frame : HeadlessFrames())
    if (frame.find(text) != std::string::npos) return true;
  return false;
}

// A packer that fails leaves the archive as it was; the user learns it, with
// the packer's exit code.
TEST_F(FileIdTest, AFailedAddIsReportedWithTheExitCode) {
  // The number in the message is the exit status of the command: 3 comes from zip, 255 from lha,
  // and 127 is what the shell returns when it cannot find the program.
  struct Case {
    const char* what;
    std::string cru;
    const char* archive;
    const char* message;
  } cases[] = {
      {"an archive zip cannot read", kTestCru, "BAD.ZIP",
       "- Packer-Fehler 3: FILE_ID.DIZ nicht geschrieben !! -"},
      {"a packer that cannot add",
       CrLf({"EXTENSION LZH", "VIEW lha l %A", "ADD lha a %A %P%F", "END ARCHIVER"}), "OLD.LZH",
       "- Packer-Fehler 255: FILE_ID.DIZ nicht geschrieben !! -"},
      {"a packer that is not there",
       CrLf({"EXTENSION ZIP", "VIEW unzip -l %A", "ADD pkzip -a %A %P%F", "END ARCHIVER"}),
       "BAD.ZIP", "- Packer-Fehler 127: FILE_ID.DIZ nicht geschrieben !! -"},
  };
  if (!HaveZip() || !HaveProgram("lha")) GTEST_SKIP() << "zip/unzip/lha missing";
  WriteFile("IN/BAD.ZIP", "kein Archiv");
  WriteFile("IN/OLD.LZH", "kein Archiv");
  for (const Case& c : cases) {
    WriteFile("KELDRIN.CRU", c.cru);
    UseFile(c.archive);
    ArchiverProbe(Sources.Archiver, Job, Config);
    Job.DescLines[1] = "Neu";
    // Taken after the probe, which may report trouble of its own with these files; just the one
    // bell of the write-back is to be counted.
    int bells = HeadlessBells();
    WriteFileId(Sources.Archiver, Job, Config);
    EXPECT_TRUE(AFrameShows(c.message)) << c.what;
    EXPECT_EQ(HeadlessBells() - bells, 1) << c.what;
    EXPECT_EQ(ReadFile(std::string("IN/") + c.archive), "kein Archiv") << c.what;
    EXPECT_EQ(ScratchListing(), "") << c.what;
    EXPECT_EQ(Row(15, 11, 57), std::string(57, ' ')) << c.what << ": the message goes again";
  }
}

// The single text is cut into pieces of 45: 100 characters give 45, 45 and 10, and 255 give five
// full pieces and one of 30. An empty text still yields one empty line, so a caller that must not
// write an empty description has to check for that itself.
TEST(FileIdLines, PiecesOfTheDescription) {
  Text out[24];
  Str<80> none[25];
  std::string d100 = std::string(45, '1') + std::string(45, '2') + std::string(10, '3');
  ASSERT_EQ(FileIdLines(false, d100, none, 0, out), 3);
  EXPECT_EQ(out[2].str(), std::string(10, '3'));
  ASSERT_EQ(FileIdLines(false, "", none, 0, out), 1);
  EXPECT_EQ(out[0].str(), "");
  std::string d255(255, 'z');
  ASSERT_EQ(FileIdLines(false, d255, none, 0, out), 6);
  EXPECT_EQ(out[4].size(), 45u);
  EXPECT_EQ(out[5].size(), 30u);
}

TEST_F(FileIdTest, WrongViewCommandAndMissingDefinition) {
  // The definition exists but its program does not, so no listing comes about. That is an error
  // with a message, unlike a listing that merely lacks FILE_ID.DIZ.
  WriteFile("KELDRIN.CRU", CrLf({"EXTENSION ZIP", "VIEW no-such-archiver %A", "END ARCHIVER"}));
  WriteFile("IN/TOOL.ZIP", "PK");
  UseFile("TOOL.ZIP");
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_GE(HeadlessElapsedMs(), 3000u) << "the message stands for three seconds";
  EXPECT_EQ(Row(15, 11, 57), std::string(57, ' '));
  // The message row must get back its colour as well as its blanks.
  EXPECT_EQ(ScreenAttr(11, Top() + 15), kTestColours[1]);
  EXPECT_EQ(ScratchListing(), "");

  WriteFile("IN/NOTES.TXT", "text");
  UseFile("NOTES.TXT");
  // The clock already holds the wait of the first message, so the second probe is measured from
  // here.
  std::uint64_t before = HeadlessElapsedMs();
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_FALSE(Sources.Archiver.ArchiverDefined);
  EXPECT_EQ(HeadlessElapsedMs(), before) << "no command runs for a file without a definition";
}

// Sources.Archiver lives on from file to file. The probe of NOTES.TXT has to drop the ZIP
// commands, or the write-back and extraction after it would run them on a file that is no archive.
TEST_F(FileIdTest, CommandsOfAnEarlierArchiveNeverTouchAnotherFile) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  MakeZip("TOOL.ZIP", {{"FILE_ID.DIZ", "Werkzeug\r\n"}});
  UseFile("TOOL.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  std::string before = ReadFile("IN/TOOL.ZIP");
  WriteFile("IN/NOTES.TXT", "text");
  UseFile("NOTES.TXT");
  Job.DescLines[1] = "Notizen";
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  WriteFileId(Sources.Archiver, Job, Config);
  ExtractFileId(Sources.Archiver, Job, Config);
  EXPECT_EQ(ReadFile("IN/TOOL.ZIP"), before);
  EXPECT_EQ(ReadFile("IN/NOTES.TXT"), "text");
  EXPECT_FALSE(ReadDiz());
}

TEST_F(FileIdTest, SelfExtractingArjUsesTheArjDefinition) {
  if (!HaveProgram("arj")) GTEST_SKIP() << "arj missing";
  std::string stub(1024, '\x90');
  // Bytes 2 to 5 of an MZ header give the bytes used in the last page and the number of 512-byte
  // pages. Zero and 2 mean two full pages, 1024 bytes, the size of the stub, so the archive begins
  // exactly where the program ends.
  stub[0] = 'M', stub[1] = 'Z', stub[2] = 0, stub[3] = 0, stub[4] = 2, stub[5] = 0;
  WriteFile("SRC/FILE_ID.DIZ", "Aus dem ARJ\r\n");
  WriteFile("SRC/STUB.BIN", stub);
  ASSERT_EQ(HostShell("cd '" + HostFile("SRC") +
                      "' && { arj a -y A.ARJ FILE_ID.DIZ && cat STUB.BIN A.ARJ >'" +
                      HostFile("IN/SETUP.EXE") + "'; } >/dev/null 2>&1"),
            0);
  UseFile("SETUP.EXE");
  EXPECT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  // The extension is EXE, so the key must come from the archive found behind the program.
  EXPECT_EQ(Sources.Archiver.ArchiveKey.str(), "ARJ");
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Aus dem ARJ");
}

TEST_F(FileIdTest, DemoInstallationArchivers) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  std::string demo = std::string(KELDRIN_SOURCE_DIR) + "/demo/";
  WriteFile("KELDRIN.CRU", ReadHostFile(demo + "KELDRIN.CRU"));
  WriteFile("IN/KDRDEMO.ZIP", ReadHostFile(demo + "FILES/INBOUND/KDRDEMO.ZIP"));
  UseFile("KDRDEMO.ZIP");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_EQ(Sources.Archiver.ExtractCommand.str(), "unzip -o -j -C %A %F -d %P.");
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(),
            "keldrin-Demo 1.0 Ein kleines Beispielarchiv fuer die Demo-Installation von "
            "keldrin. Die Beschreibung kommt aus FILE_ID.DIZ.");
  // These definitions are just read and not run, so the check needs none of their programs on the
  // host.
  for (const char* key : {"ARJ", "LZH", "LHA"}) {
    ArchiverCommands cmd;
    EXPECT_TRUE(ReadArchiverDefinition("C:\\KELDRIN.CRU", key, cmd)) << key;
    EXPECT_FALSE(cmd.View.empty()) << key;
  }
}

TEST_F(FileIdTest, LhaArchiveThroughItsSecondKey) {
  if (!HaveProgram("lha")) GTEST_SKIP() << "lha missing";
  // The extension LHA is the second one on its EXTENSION line. The archive is built by hand, so
  // lha is needed only to list and extract.
  WriteFile("IN/TOOL.LHA", LzhArchive("FILE_ID.DIZ", "Aus dem LHA-Archiv\r\n"));
  UseFile("TOOL.LHA");
  ASSERT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  ExtractFileId(Sources.Archiver, Job, Config);
  ASSERT_TRUE(ReadDiz());
  EXPECT_EQ(Imported.str(), "Aus dem LHA-Archiv");
  EXPECT_EQ(ScratchListing(), "");
}

TEST_F(FileIdTest, PicturesNeedNoArchiverAndOnlyThePictureCounts) {
  // A GIF header with sizes in little-endian order: 0x0280 is 640 wide and 0x01E0 is 480 high. The
  // test definitions have no GIF section, so a positive probe can come only from the picture
  // itself.
  std::string gif = std::string("GIF89a") + '\x80' + '\x02' + '\xE0' + '\x01' + '\xF7' + '\0';
  WriteFile("IN/PIC.GIF", gif);
  UseFile("PIC.GIF");
  EXPECT_TRUE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_TRUE(Sources.Archiver.Picture.PictureInfoValid);
  WriteFile("IN/NOTES.TXT", "text");
  UseFile("NOTES.TXT");
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  EXPECT_FALSE(Sources.Archiver.Picture.PictureInfoValid)
      << "the picture of the previous file does not describe this one";

  WriteFile("IN/FAKE.JPG", "no picture at all");
  UseFile("FAKE.JPG");
  EXPECT_FALSE(ArchiverProbe(Sources.Archiver, Job, Config).FileIdAvailable);
  // The type is set even though the contents are no picture, so PictureType alone does not tell
  // that there is picture information.
  EXPECT_EQ(Sources.Archiver.Picture.PictureType.str(), "JPG");
}

TEST_F(FileIdTest, MissingCruEndsTheProgram) {
  Must(DeleteFile("C:\\KELDRIN.CRU"));
  WriteFile("IN/TOOL.ZIP", "PK");
  UseFile("TOOL.ZIP");
  ProbeResult probe = ArchiverProbe(Sources.Archiver, Job, Config);
  // A missing KELDRIN.CRU is handed back as a value and does not end the process inside the probe.
  // The ASSERT guards the access to probe.End below.
  ASSERT_TRUE(probe.End) << "the program goes on";
  ShowConfigEnd(*probe.End);  // as its caller does before the run ends
  EXPECT_NE(HeadlessStdout().find("Packer-Config KELDRIN.CRU nicht vorhanden !"),
            std::string::npos);
}

}  // namespace
