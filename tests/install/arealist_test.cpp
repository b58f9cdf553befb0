/*
 * Checks how the area lines of KELDRIN.CFG are compiled into the fixed-size records of
 * KELDRIN.LST, when that is done again, and how a Maus box finds its data file through them. Start
 * writes the configuration and fills Config by hand instead of loading it; Prepare then runs
 * PrepareAreaList, and the tests look at the list file, the screen and Job. A test that wants
 * another box sets Job.BoxNo after Start, which puts it back to 1.
 */
#include "install/arealist.h"

#include <gtest/gtest.h>

#include <string>

#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tui/screen.h"

namespace {

// One record as the area pick list reads it: box, length, text, zeros.
std::string Record(int box, std::string_view text) {
  // A record has 81 bytes, so 79 are left for the text. The caller has to cut a longer one, as
  // replace would make the string grow.
  std::string r(81, '\0');
  r[0] = static_cast<char>(box);
  r[1] = static_cast<char>(text.size());
  r.replace(2, text.size(), text);
  return r;
}

class AreaList : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  void SetUp() override {
    install.Write("POINT/BOX.BFG", "Pointname=1\n");
    install.Write("POINT/MAUS.bfg", "Pointname=1\n  Username=Max   Muster  \n");
  }
  // The configuration as far as the area list needs it.
  void Start(std::string_view cfg) {
    install.Write("KELDRIN.CFG", cfg);
    install.Start();
    Config = HatchConfigRec{};
    Config.CrossPointDir = "C:\\POINT\\";
    Config.TopRow = 3;
    SetDefaultColours(Config.Colours);
    Config.BoxCount = 4;
    Config.Boxes[1].Name = "Fido@2:999/99";
    Config.Boxes[1].BoxFile = "BOX.BFG";
    Config.Boxes[2].Name = "Technik@2:999/98";
    Config.Boxes[2].BoxFile = "BOX.BFG";
    Config.Boxes[3].Name = "Dateien SAUG TAUSCH@MAUS";
    Config.Boxes[3].BoxFile = "MAUS.bfg";
    Config.Boxes[4].Name = "Leer saug tausch@MAUS";
    Config.Boxes[4].BoxFile = "MAUS.bfg";
    Job.BoxNo = 1;
  }
  // The list prepared for the job's box; -1 when the run goes on.
  int Prepare(HatchStep expected = HatchStep::GoOn) {
    HatchStep step = HatchStep::GoOn;
    // step is set only when PrepareAreaList returns; an exit on the way shows up in code instead.
    const int code = ExitCodeOf([&] { step = PrepareAreaList(Job, Config); });
    EXPECT_EQ(step, expected);
    return code;
  }
  bool CompileMessageShown() {
    return ScreenText(11, 19, 34) == "Moment! Arealiste wird kompiliert!";
  }
  std::uint32_t Stamp(std::string_view dosPath) {
    std::uint32_t stamp = 0;
    EXPECT_EQ(GetFileStamp(dosPath, stamp), kErrNone);
    return stamp;
  }
  ScratchInstall install;
};

TEST_F(AreaList, CompiledRecords) {
  const std::string longLine(90, 'x');
  Start(
      "INBOUND=C:\\\n"
      "VORHER:nie gespeichert\n"
      "[3]\n"
      "EINS:Erste Area\n"
      "; Kommentar\n"
      "  EINGERUECKT:mit Blanks\n"
      "\n"
      "  \t \n"
      "ZWEI:mit ; im Text\n"
      "[x]\n"
      "NULL:Box 0\n"
      "[ 300] Kopf mit Text\n"
      "LANG:" +
      longLine +
      "\n"
      "[1\n"
      "KLAMMER:nach einer offenen Klammer\n");
  ASSERT_EQ(Prepare(), -1);
  // "[x]" holds no number and gives box 0. 300 does not fit the one byte and leaves 300 - 256 =
  // 44, and "[1" without its closing bracket changes nothing, so 44 stays in force. "LANG:" and 90
  // letters are 95 characters, of which 79 are kept.
  std::string expected = Record(3, "EINS:Erste Area") + Record(3, "  EINGERUECKT:mit Blanks") +
                         Record(3, "ZWEI:mit ; im Text") + Record(0, "NULL:Box 0") +
                         Record(44, ("LANG:" + longLine).substr(0, 79)) +
                         Record(44, "KLAMMER:nach einer offenen Klammer");
  EXPECT_EQ(install.Read("KELDRIN.LST"), expected);
  EXPECT_TRUE(CompileMessageShown());
  EXPECT_EQ(Stamp("C:\\KELDRIN.LST"), Stamp("C:\\KELDRIN.CFG"));
}

TEST_F(AreaList, RecompiledOnlyWhenTheStampChanges) {
  Start("[1]\nALT:Alte Area\n");
  ASSERT_EQ(SetFileStamp("C:\\KELDRIN.CFG", PackDosTime({2026, 12, 1, 10, 0, 0})), kErrNone);
  Prepare();
  ASSERT_EQ(install.Read("KELDRIN.LST"), Record(1, "ALT:Alte Area"));

  // Same stamp, new text: the list stays as it is and nothing is shown.
  install.Write("KELDRIN.CFG", "[1]\nNEU:Neue Area\n");
  // Set again after the write, so that the text is the only difference.
  ASSERT_EQ(SetFileStamp("C:\\KELDRIN.CFG", PackDosTime({2026, 12, 1, 10, 0, 0})), kErrNone);
  // Wipes the message of the first compilation, which would otherwise still stand there and be
  // taken for a new one.
  WriteAt(11, 19, 0x07, std::string(34, ' '));
  Prepare();
  EXPECT_FALSE(CompileMessageShown());
  EXPECT_EQ(install.Read("KELDRIN.LST"), Record(1, "ALT:Alte Area"));

  // An older stamp is a change as well.
  ASSERT_EQ(SetFileStamp("C:\\KELDRIN.CFG", PackDosTime({2025, 1, 1, 10, 0, 0})), kErrNone);
  Prepare();
  EXPECT_TRUE(CompileMessageShown());
  EXPECT_EQ(install.Read("KELDRIN.LST"), Record(1, "NEU:Neue Area"));
  // The list takes over the older stamp too, so the next run finds both equal.
  EXPECT_EQ(Stamp("C:\\KELDRIN.LST"), PackDosTime({2025, 1, 1, 10, 0, 0}));

  // A deleted list is compiled again.
  install.Remove("KELDRIN.LST");
  WriteAt(11, 19, 0x07, std::string(34, ' '));
  Prepare();
  EXPECT_TRUE(CompileMessageShown());
  EXPECT_EQ(install.Read("KELDRIN.LST"), Record(1, "NEU:Neue Area"));
}

TEST_F(AreaList, ReaderSeesTheRecords) {
  Start("[2]\nA:eins\nB:zwei\n");
  Prepare();
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\KELDRIN.LST", FileMode::Read), kErrNone);
  AreaEntry entry;
  ASSERT_TRUE(ReadAreaEntry(f, entry));
  EXPECT_EQ(entry.Box, 2);
  EXPECT_EQ(entry.AreaName.sv(), "A:eins");
  ASSERT_TRUE(ReadAreaEntry(f, entry));
  EXPECT_EQ(entry.AreaName.sv(), "B:zwei");
  EXPECT_FALSE(ReadAreaEntry(f, entry));
  FileClose(f);
}

TEST_F(AreaList, MausBoxFindsItsDataFileAndName) {
  Start("[1]\nFIDO:Area\n[3]\nMAUSDAT.DAT:Daten\nZWEITE.DAT:nicht die erste\n");
  // The file has to exist, or the run would end as in MissingMausDataEndsTheRun. Its name is the
  // part before the colon in the first line of section [3].
  install.WriteBytes("MAUSDAT.DAT", std::string(30, '\0'));
  Job.BoxNo = 3;
  ASSERT_EQ(Prepare(), -1);
  EXPECT_EQ(Job.MausDataFile.sv(), "MAUSDAT.DAT");
  EXPECT_TRUE(Job.IsMaus);
  EXPECT_EQ(Job.MausName.sv(), "Max Muster");

  // Another box afterwards clears the Maus values.
  Job.BoxNo = 1;
  Prepare();
  EXPECT_TRUE(Job.MausDataFile.empty());
  EXPECT_FALSE(Job.IsMaus);
  EXPECT_TRUE(Job.MausName.empty());
}

TEST_F(AreaList, MissingMausDataEndsTheRun) {
  // Box 3 has a line, but the file it names does not exist; box 4 has no section at all.
  struct {
    const char* what;
    int box;
  } cases[] = {{"data file missing", 3}, {"no area line", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start("[3]\nFEHLT.DAT:Daten\n");
    Job.BoxNo = c.box;
    // The end is reported by the returned step and not by an exit, hence EndRun together with -1.
    EXPECT_EQ(Prepare(HatchStep::EndRun), -1);
    EXPECT_EQ(HeadlessAfterRestore(), "Kann die Maus-Datendatei nicht finden...\n");
    EXPECT_GT(HeadlessBells(), 0);
    EXPECT_GE(HeadlessElapsedMs(), 1500u);
    HeadlessStop();
  }
}

TEST(AreaRecord, EncodeAndDecode) {
  AreaEntry entry;
  entry.Box = 7;
  entry.AreaName = "TAG:Text";
  std::uint8_t bytes[kAreaRecordSize];
  EncodeAreaEntry(entry, bytes);
  // bytes starts uninitialised, so comparing the whole record also shows that the encoder fills
  // the unused text bytes with zeros.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes), Record(7, "TAG:Text"));
  // A length byte beyond the field is cut to the field.
  bytes[1] = 200;
  EXPECT_EQ(DecodeAreaEntry(bytes).AreaName.size(), 79u);
}

}  // namespace
