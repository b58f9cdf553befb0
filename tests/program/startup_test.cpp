/*
 * Starts the program on a scratch installation with a simulated screen, keyboard and clock, and
 * checks what a start leaves behind: messages, window, files, queued keys and current directory. A
 * test first lays out the installation, then passes the command tail to Start and queues its
 * keystrokes, and only then runs ProgramMain, because nothing can be typed once that call is under
 * way. ExitCodeOf yields -1 when the code under test returned normally instead of ending the
 * program. One test stops short of the main program and checks the loaded configuration and the
 * area list built from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "autosend/autorun.h"
#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/arealist.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "program/program.h"
#include "program/programstate.h"

namespace {

class StartUp : public ::testing::Test {
 protected:
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  void SetUp() override { State = ProgramState{}; }
  ScratchInstall install;
  ProgramState State;
  // An alias into State, so it must be declared after it. Assigning a fresh ProgramState keeps the
  // alias valid, since the object is overwritten in place.
  HatchConfigRec& Config = State.Installation;
};

TEST_F(StartUp, MissingConfigurationFile) {
  // The same message; only an automatic run says with its exit code that it
  // sent nothing.
  for (auto [tail, code] : {std::pair{"", 0}, {"-AUTO", 40}, {"-auto -3d", 40}}) {
    SCOPED_TRACE(tail);
    // The fixture is built once for all three command tails, so state and installation are reset
    // by hand in each round.
    State = ProgramState{};
    install.Clear();
    install.MakeDir("POINT");
    install.Start(tail);
    ASSERT_EQ(ChDir("C:\\POINT"), kErrNone);
    // Starts at -1 so that a run that never returns cannot pass for the expected 0 or 40.
    int endCode = -1;
    EXPECT_EQ(ExitCodeOf([&] { endCode = ProgramMain(State); }), -1);
    EXPECT_EQ(endCode, code);
    EXPECT_EQ(HeadlessStdout(), "File KELDRIN.CFG nicht vorhanden...\n");
    EXPECT_GE(HeadlessElapsedMs(), 1500u);
    // Nothing else happens: no keystroke queued, the directory stays.
    EXPECT_EQ(KeyboardBufferContents(), "");
    EXPECT_EQ(GetCurDir().sv(), "C:\\POINT");
  }
}

TEST_F(StartUp, MainWindowOfTheDemoInstallation) {
  for (auto [rows, top] : {std::pair{25, 3}, {50, 15}}) {
    SCOPED_TRACE(rows);
    install.Clear();
    install.CopyDemo();
    install.Start("", rows);
    // Start somewhere other than the root, so that the directory check at the end proves the
    // program changed it.
    ASSERT_EQ(ChDir("C:\\FILES\\INBOUND"), kErrNone);
    HeadlessType("\x1b\x1b");  // leave the box list, then the closing prompt
    ASSERT_EQ(ExitCodeOf([this] { ProgramMain(State); }), -1) << HeadlessStdout();
    EXPECT_EQ(HeadlessStdout(), "");
    const HatchConfigRec& c = Config;
    EXPECT_EQ(ScreenText(8, top, 1), "╔"_cp);
    EXPECT_EQ(ScreenText(73, top + 17, 1), "╝"_cp);
    EXPECT_EQ(ScreenText(9, top - 1, 65), std::string(65, ' '));
    EXPECT_EQ(ScreenText(35, top + 1, 11), "keldrin 1.0");
    EXPECT_EQ(ScreenAttr(35, top + 1), c.Colours[3]);
    // 66 columns from 8 to 73: one junction, 64 line characters (C4 in code page 437) and the
    // other junction.
    EXPECT_EQ(ScreenText(8, top + 2, 66),
              std::string("╟"_cp) + std::string(64, '\xC4') + std::string("╢"_cp));
    EXPECT_EQ(ScreenAttr(8, top + 2), c.HighlightColour);
    EXPECT_EQ(ScreenAttr(9, top + 2), c.Colours[2]);
    EXPECT_EQ(ScreenAttr(40, top + 8), c.Colours[1]);
    // The program end: one Escape queued, ProgramDir current.
    EXPECT_EQ(KeyboardBufferContents(), "\x1b");
    EXPECT_EQ(GetCurDir().sv(), "C:\\");
  }
}

TEST_F(StartUp, DemoInstallationIsComplete) {
  install.CopyDemo();
  install.Start();
  ASSERT_EQ(LoadExitCode(Config), -1) << HeadlessStdout();
  const HatchConfigRec& c = Config;
  EXPECT_EQ(c.InboundDir.sv(), "C:\\FILES\\INBOUND\\");
  EXPECT_EQ(c.CrossPointDir.sv(), "C:\\POINT\\");
  EXPECT_EQ(c.LogDir.sv(), "C:\\POINT\\");
  EXPECT_EQ(c.ScratchDir.sv(), "C:\\POINT\\TMP\\");
  EXPECT_TRUE(c.CopyToOutbound);
  ASSERT_EQ(c.BoxCount, 4);
  // Boxes count from 1, so entry 0 is only a filler.
  const char* kinds[] = {"", "K", "M", "L30", "M"};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.Boxes[n].DescKind.sv(), kinds[n]) << n;
  EXPECT_TRUE(c.HasMausBox);
  EXPECT_FALSE(c.Boxes[1].NoAnnouncement);
  EXPECT_TRUE(c.Boxes[2].NoAnnouncement);
  EXPECT_EQ(c.Boxes[2].OwnAddress.sv(), "2:2454/5.12");
  EXPECT_EQ(c.Boxes[1].TicPassword.sv(), "FIDO99");
  EXPECT_EQ(c.Colours[1], 31);

  Job.BoxNo = 4;
  // Preset to the unwanted result: GoOn can only come from PrepareAreaList.
  HatchStep step = HatchStep::EndRun;
  ASSERT_EQ(ExitCodeOf([&] { step = PrepareAreaList(Job, Config); }), -1) << HeadlessAfterRestore();
  ASSERT_EQ(step, HatchStep::GoOn) << HeadlessAfterRestore();
  EXPECT_EQ(Job.MausDataFile.sv(), "MAUSKRIT.DAT");
  EXPECT_EQ(Job.MausName.sv(), "Max Muster");
  std::string list = install.Read("KELDRIN.LST");
  ASSERT_EQ(list.size() % kAreaRecordSize, 0u);
  int perBox[256] = {};
  // The first byte of a record is its box number; the mask keeps a negative char from indexing
  // before the array.
  for (std::size_t i = 0; i < list.size(); i += kAreaRecordSize) ++perBox[list[i] & 0xFF];
  EXPECT_EQ(perBox[1], 2);
  EXPECT_EQ(perBox[2], 2);
  EXPECT_EQ(perBox[3], 2);
  EXPECT_EQ(perBox[4], 1);
  // Every Maus data record has a criterion 1..4 and a text that fits.
  std::string data = install.Read("MAUSKRIT.DAT");
  ASSERT_EQ(data.size() % 30, 0u);
  // In a 30-byte record, byte 0 is the criterion and byte 2 the text length; 3 bytes precede the
  // text, which leaves 30 - 3 = 27 for it.
  for (std::size_t i = 0; i < data.size(); i += 30) {
    EXPECT_GE(data[i], 1);
    EXPECT_LE(data[i], 4);
    EXPECT_LE(data[i + 2], 27);
  }
}

TEST_F(StartUp, SentFilesAreCleanedUpAtStart) {
  install.CopyDemo();
  install.Start();
  install.Write("POINT/OUTBOUND/TK112345.TIC", "Area DEMOUTIL\n");
  install.Write("POINT/OUTBOUND/TK212345.TIC", "Area TECHNIK\n");
  // Stamped after writing, as a write would renew the time. The two files lie 18 days apart, and
  // the clean-up limit must fall between them.
  ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\TK112345.TIC", PackDosTime({2026, 12, 1, 9})),
            kErrNone);
  ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\TK212345.TIC", PackDosTime({2026, 12, 19, 9})),
            kErrNone);
  HeadlessType("\x1b\x1b");
  ASSERT_EQ(ExitCodeOf([this] { ProgramMain(State); }), -1) << HeadlessStdout();
  EXPECT_FALSE(install.Exists("POINT/OUTBOUND/TK112345.TIC"));
  EXPECT_TRUE(install.Exists("POINT/OUTBOUND/TK212345.TIC"));
}

TEST_F(StartUp, AutoSwitchRunsTheAutomaticSendingInTheWindow) {
  install.CopyDemo();
  // No keys are queued: an automatic run has to finish without any.
  install.Start("-auto");
  ASSERT_EQ(ExitCodeOf([this] { ProgramMain(State); }), -1) << HeadlessStdout();
  EXPECT_EQ(ScreenText(35, 4, 11), "keldrin 1.0");
  bool logged = false;
  // With the title in row 4, the frame spans rows 3 to 20 and the rule is row 5, which leaves 6 to
  // 19 for the log; the message may stand in any of them.
  for (int row = 6; row <= 19; ++row)
    logged = logged || ScreenRow(row).find("Nix zum Hatchen") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(KeyboardBufferContents(), "\x1b");
}

}  // namespace
