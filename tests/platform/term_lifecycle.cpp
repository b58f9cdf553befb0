// Start and end of the machine without a terminal: the settings, plain lines,
// keys from standard input bytes and the lines printed after the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"
#include "support/headless_fixture.h"

namespace {

// Maps a fresh temporary host directory as drive C and gives the machine two files in it as
// standard input and output, so no terminal is found. The environment is set before a test calls
// Start, because the machine takes its drives, home directory and row count from there.
class WithoutTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::filesystem::current_path();
    dir_ = MakeTempHostDir();
    setenv("KELDRIN_DRIVES", ("C=" + dir_).c_str(), 1);
    setenv("KELDRIN_HOME", "C:\\", 1);
    setenv("KELDRIN_ROWS", "43", 1);
  }
  void TearDown() override {
    // The stop comes first because it can still write held lines to the output file. The
    // descriptors then go back to 0 and 1 before the files behind them are closed.
    PlatformStop();
    TermUseFds(0, 1);
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    unsetenv("KELDRIN_DRIVES");
    unsetenv("KELDRIN_HOME");
    unsetenv("KELDRIN_ROWS");
    // Leaves the temporary tree before it is removed, in case the start moved the process into it.
    std::filesystem::current_path(cwd_);
    RemoveHostTree(dir_);
  }
  // Starts the machine with these bytes as standard input.
  void Start(std::string_view input) {
    WriteHostFile(dir_ + "/stdin", input);
    in_ = std::fopen((dir_ + "/stdin").c_str(), "rb");
    out_ = std::fopen((dir_ + "/stdout").c_str(), "wb");
    ASSERT_TRUE(in_ && out_);
    TermUseFds(fileno(in_), fileno(out_));
    char prog[] = "keldrin", a1[] = "-AUTO", a2[] = "Größe";
    char* argv[] = {prog, a1, a2, nullptr};
    PlatformStart(3, argv);
  }
  std::string Output() { return ReadHostFile(dir_ + "/stdout"); }

  std::filesystem::path cwd_;
  std::string dir_;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

TEST_F(WithoutTerminal, SettingsAndCommandLineAreRead) {
  Start("");
  EXPECT_FALSE(HaveTerminal());
  EXPECT_EQ(ScreenRowCount(), 43);
  // The tail leaves out the program name, joins the arguments with a blank and holds CP437,
  // although argv brought UTF-8.
  EXPECT_EQ(CommandTail().sv(), "-AUTO " + std::string("Größe"_cp));
  EXPECT_EQ(GetCurDir().sv(), "C:\\");
  EXPECT_EQ(ScreenRow(43), std::string(80, ' '));
}

TEST_F(WithoutTerminal, KeysComeFromInputBytesAndEscapeAfterTheEnd) {
  // Cursor up is three input bytes but two reads, 0 and then 0x48. The two UTF-8 bytes of ä become
  // the single CP437 code 132.
  Start("a\x1b[Aä\x1b");
  StuffKeyboard("z");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 0x48);
  EXPECT_EQ(ReadKey(), 132);
  EXPECT_EQ(ReadKey(), 27);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 27) << "nothing waits for input that will never come";
  }
}

TEST_F(WithoutTerminal, CtrlCInTheInputIsTheOperatorsBreak) {
  Start("x\x03");
  EXPECT_EQ(ReadKey(), 'x');
  try {
    ReadKey();
    FAIL() << "no break";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, 255);
  }
}

TEST_F(WithoutTerminal, PlainLinesThenScreenInMemoryThenLinesAfterTheEnd) {
  Start("");
  RingBell();  // no bell characters in a pipe or log
  ConWriteLn("File KELDRIN.CFG nicht vorhanden...");
  PrintPlainLine("Größe ═"_cp);
  // Once the changed cells are flushed, console lines go to the screen in memory: the next one
  // starts at column 1 of row 1, over this X, and does not reach the output file.
  VideoMemory[0] = 'X';
  FlushScreen();
  EXPECT_TRUE(FullScreenActive());
  ConWriteLn("im Fenster");
  EXPECT_EQ(ScreenText(1, 1, 10), "im Fenster");
  // The line is held until PlatformStop, so the output file is still unchanged at the next check.
  PrintAfterRestore("Program Terminated by Operator !"_cp);
  EXPECT_EQ(Output(), "File KELDRIN.CFG nicht vorhanden...\nGröße ═\n");
  PlatformStop();
  PlatformStop();  // a second stop changes nothing
  EXPECT_EQ(Output(),
            "File KELDRIN.CFG nicht vorhanden...\nGröße ═\nProgram Terminated by Operator !\n");
}

}  // namespace
