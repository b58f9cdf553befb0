// Descriptions of the automatic sending: FILE_ID.DIZ through the real unzip,
// picture headers, and the Maus lines flowed from the long lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "autosend/autorun.h"
#include "autosend/autosendstate.h"
#include "autosend/records.h"
#include "autosend_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class AutoDescribeTest : public AutoSendTest {
 protected:
  void SetUp() override {
    AutoSendTest::SetUp();
    WriteFile("KELDRIN.CRU", Line("EXTENSION ZIP") + Line("VIEW unzip -l %A") +
                                 Line("EXTRACT unzip -o -j -qq %A %F -d %P") +
                                 Line("ADD zip -j -q %A %P%F") + Line("END ARCHIVER"));
  }

  // C:\FILES\IN\<name> holding a FILE_ID.DIZ with the bytes (none when empty).
  std::string Archive(const std::string& name, const std::string& diz) {
    std::string work = HostFile("ZIPWORK");
    MakeHostDir(work);
    WriteHostFile(work + "/LIESMICH.TXT", "Hallo\r\n");
    if (!diz.empty()) WriteHostFile(work + "/FILE_ID.DIZ", diz);
    std::string cmd = "cd '" + work + "' && zip -q -X '" + HostFile("FILES/IN/" + name) + "' " +
                      (diz.empty() ? "" : "FILE_ID.DIZ ") + "LIESMICH.TXT";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    RemoveHostTree(work);
    return "C:\\FILES\\IN\\" + name;
  }

  void SendWithDiz(int box, const std::string& path) {
    AutoSendEntryRec e = Entry(box, path);
    e.AutoDiz = true;
    AddEntry(e);
    RunAutoSend(AutoSend, Config);
  }

  const std::string kDiz = Line("Kleines Werkzeug f\x81r den Alltag") + Line("  Version 1.0");
};

TEST_F(AutoDescribeTest, FidoBoxOfKindKTakesTheFirstLineAsDescription) {
  const std::string path = Archive("TOOL.ZIP", kDiz);
  SendWithDiz(kFidoBox, path);
  std::string tic = Tic("UT1");
  EXPECT_TRUE(Has(tic, "\r\nDesc Kleines Werkzeug fuer den Alltag")) << tic;
  EXPECT_FALSE(Has(tic, "LDesc"));
  EXPECT_FALSE(FileThere("POINT/TMP/FILE_ID.DIZ"));
  // A hatch that brings no width (no long editor has run): the kind brings none either.
  Job.BoxNo = kFidoBox;
  Job.LongDescWidth = 0;
  Job.FilePath = path;
  ASSERT_FALSE(AutoDescribe(Job, Config).End);
  EXPECT_EQ(Job.LongDescWidth, 45);
  EXPECT_EQ(Job.LongDescLines[2].sv(), "  Version 1.0" + std::string(32, ' '));
}

// Each entry is hatched on its own: the description one entry's FILE_ID.DIZ
// brought never reaches the TIC file of the next entry, which has none.
TEST_F(AutoDescribeTest, AnEntryWithoutDescriptionGetsNoneOfTheEntryBefore) {
  const int boxes[] = {kFidoBox, kLongBox, kMausBox};
  for (int box : boxes) {
    const std::string n = std::to_string(box);
    AutoSendEntryRec described = Entry(box, Archive("TOOL" + n + ".ZIP", kDiz));
    described.AutoDiz = true;
    AddEntry(described);
    AddEntry(Entry(box, InboundFile("PLAIN" + n + ".TXT", "ohne")));
  }
  RunAutoSend(AutoSend, Config);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(boxes[k]);
    const std::string before = Tic("UT" + std::to_string(2 * k + 1));
    ASSERT_TRUE(Has(before, "Werkzeug")) << before;
    const std::string tic = Tic("UT" + std::to_string(2 * k + 2));
    EXPECT_TRUE(Has(tic, Line("File PLAIN" + std::to_string(boxes[k]) + ".TXT"))) << tic;
    EXPECT_FALSE(Has(tic, "Werkzeug")) << tic;
    EXPECT_FALSE(Has(tic, "Version")) << tic;
    EXPECT_FALSE(Has(tic, "LDesc")) << tic;
  }
}

// A line wider than the box goes on in the next line at a blank, as the
// editors import it; no word is cut away.
TEST_F(AutoDescribeTest, LongBoxWritesTheLinesWrappedAndPaddedToItsWidth) {
  SendWithDiz(kLongBox, Archive("TOOL.ZIP", kDiz));
  std::string tic = Tic("UT1");
  std::string hard(1, '\xFF');
  auto pad = [&](int n) { return std::string(n, '\xFF'); };
  EXPECT_TRUE(Has(tic, Line("LDesc Kleines" + hard + "Werkzeug" + hard + "f\x81r" + hard + "den" +
                            pad(30 - 24)) +
                           Line("LDesc Alltag" + pad(30 - 6)) +
                           Line("LDesc " + hard + hard + "Version" + hard + "1.0" + pad(30 - 13))))
      << tic;
  EXPECT_TRUE(Has(tic, Line("Desc Kleines Werkzeug fuer den ")));
}

// An archive that holds a directory named FILE_ID.DIZ: its file goes without
// a description and says why, the directory does not stay in TempDir, and the
// next archive's FILE_ID.DIZ is read as ever.
TEST_F(AutoDescribeTest, AFileIdDirectoryIsNamedAndSilencesNoLaterArchive) {
  WriteFile("KELDRIN.CRU", ReadFile("KELDRIN.CRU") + Line("EXTENSION TAR") +
                               Line("VIEW tar -tf %A") + Line("EXTRACT tar -xf %A -C %P %F") +
                               Line("END ARCHIVER"));
  std::string outside = MakeTempHostDir();
  WriteHostFile(outside + "/KEEP.TXT", "bleibt");
  std::string work = HostFile("TARWORK");
  MakeHostDir(work + "/FILE_ID.DIZ");
  WriteHostFile(work + "/FILE_ID.DIZ/INNEN.TXT", "x");
  ASSERT_EQ(symlink(outside.c_str(), (work + "/FILE_ID.DIZ/AUSSEN").c_str()), 0);
  std::string tar =
      "cd '" + work + "' && tar -cf '" + HostFile("FILES/IN/ORDNER.TAR") + "' FILE_ID.DIZ";
  ASSERT_EQ(std::system(tar.c_str()), 0);
  RemoveHostTree(work);
  AutoSendEntryRec first = Entry(kFidoBox, "C:\\FILES\\IN\\ORDNER.TAR");
  first.AutoDiz = true;
  AddEntry(first);
  AutoSendEntryRec second = Entry(kFidoBox, Archive("TOOL.ZIP", kDiz));
  second.AutoDiz = true;
  AddEntry(second);
  RunAutoSend(AutoSend, Config);
  EXPECT_TRUE(Has(Tic("UT1"), Line("File ORDNER.TAR"))) << "the file still goes";
  EXPECT_TRUE(Has(Tic("UT2"), "\r\nDesc Kleines Werkzeug fuer den Alltag")) << Tic("UT2");
  EXPECT_EQ(AutoSend.SkippedCount, 1) << "the run ends with exit code 1";
  std::string log;
  for (int row = 4; row <= 15; ++row) log += LogRow(row) + "\n";
  EXPECT_TRUE(Has(log, "C:\\FILES\\IN\\ORDNER.TAR: Keine FILE_ID.DIZ im Archiv gefunden.\n"))
      << log;
  EXPECT_EQ(Listing("POINT/TMP"), "");
  EXPECT_EQ(ReadHostFile(outside + "/KEEP.TXT"), "bleibt") << "the link was not followed";
  RemoveHostTree(outside);
}

// Control bytes of a received FILE_ID.DIZ never reach the TIC file.
TEST_F(AutoDescribeTest, ControlBytesOfTheArchiveAreDropped) {
  SendWithDiz(kFidoBox, Archive("TOOL.ZIP", Line("Werk\x1b[5mzeug\a\tneu")));
  std::string tic = Tic("UT1");
  EXPECT_TRUE(Has(tic, "\r\nDesc Werk[5mzeug neu")) << tic;
  for (char c : tic) EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\r' || c == '\n');
}

TEST_F(AutoDescribeTest, MausBoxGetsTheWordsFlowedIntoItsDescriptionBlock) {
  SendWithDiz(kMausBox, Archive("TOOL.ZIP", kDiz));
  std::string tic = Tic("UT1");
  EXPECT_TRUE(Has(tic, "\r\nDesc\r\nKleines Werkzeug f\x81r den Alltag Version 1.0 ")) << tic;
  EXPECT_TRUE(Has(tic, " \r\nEnddesc\r\n"));
}

TEST_F(AutoDescribeTest, ArchiveWithoutFileIdLeavesTheDescriptionEmpty) {
  SendWithDiz(kFidoBox, Archive("LEER.ZIP", ""));
  EXPECT_TRUE(Has(Tic("UT1"), Line("Desc ")));
}

TEST_F(AutoDescribeTest, PictureHeaderGivesTheDescription) {
  std::string gif("GIF89a\x80\x02\xE0\x01\xF7\x00\x00", 13);
  std::string path = InboundFile("LOGO.GIF", gif + std::string(50, '\0'));
  SendWithDiz(kLongBox, path);
  std::string tic = Tic("UT1");
  std::string hard(1, '\xFF');
  EXPECT_TRUE(Has(tic, Line("LDesc GIF89a:" + hard + "480x640" + hard + "256" + hard + "Farben" +
                            std::string(4, '\xFF'))));
  EXPECT_TRUE(Has(tic, Line("Desc GIF89a: 480x640 256 Farben")));
}

class FlowTest : public ::testing::Test {
 protected:
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
};

TEST_F(FlowTest, WordsFillALineAndTheLastWordThatDoesNotFitOpensTheNext) {
  std::string words;
  for (int i = 0; i < 14; ++i) words += (i ? " " : "") + std::string("wort");
  Job.LongDescLines[1] = words;  // 69 characters
  Job.LongDescLines[2] = "abcdefghij";
  FlowMausDescription(Job);
  EXPECT_EQ(Job.DescLines[1].sv(), words + " ");
  // the carried word, then one blank for each of the empty long lines 3..19
  EXPECT_EQ(Job.DescLines[2].sv(), "abcdefghij " + std::string(17, ' '));
  EXPECT_TRUE(Job.DescLines[3].empty());
}

// A word in the middle of a long line that no longer fits opens the next line
// too; appended, the line's 80 characters would cut it off.
TEST_F(FlowTest, AWordInTheMiddleThatDoesNotFitOpensTheNextLine) {
  std::string words;
  for (int i = 0; i < 14; ++i) words += (i ? " " : "") + std::string("wort");
  Job.LongDescLines[1] = words;
  Job.LongDescLines[2] = "Beispielarchiv fuer die Demo";
  FlowMausDescription(Job);
  EXPECT_EQ(Job.DescLines[1].sv(), words + " ");
  EXPECT_EQ(Job.DescLines[2].sv(), "Beispielarchiv fuer die Demo " + std::string(17, ' '));
  EXPECT_TRUE(Job.DescLines[3].empty());
}

TEST_F(FlowTest, BlanksAreCollapsedAndEmptyLinesAddOneBlank) {
  Job.LongDescLines[1] = "  Ein   kleines  ";
  Job.LongDescLines[3] = "Werkzeug";
  FlowMausDescription(Job);
  EXPECT_EQ(Job.DescLines[1].sv(), "Ein kleines  Werkzeug " + std::string(16, ' '));
  EXPECT_TRUE(Job.DescLines[2].empty());
}

}  // namespace
