/*
 * Checks two pieces of the editor frame: which source marks are drawn for a given mix of
 * description sources, and which callback a command key runs. The marks are read back from the
 * simulated screen; the callbacks append a letter to a string, so both the choice and the order of
 * the calls show.
 */
#include "describe/editorframe.h"

#include <gtest/gtest.h>

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "describe/describe_fixture.h"
#include "install/config.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {

using FrameTest = DescribeTest;

// One mark per condition, each in a column of its own.
constexpr SourceMark kOnePerCondition[] = {
    {SourceMark::Always, 1, 1, "A"},      {SourceMark::FileId, 2, 1, "I"},
    {SourceMark::NoFileId, 3, 1, "i"},    {SourceMark::FilesBbs, 4, 1, "F"},
    {SourceMark::NoFilesBbs, 5, 1, "f"},  {SourceMark::DescriptIon, 6, 1, "D"},
    {SourceMark::NeitherList, 7, 1, "N"}, {SourceMark::BothLists, 8, 1, "B"},
};

TEST_F(FrameTest, SourceMarksFollowTheSources) {
  struct Case {
    bool fileId, filesBbs, descriptIon;
    const char* shown;
  };
  // With FILES.BBS alone the row reads "A iF" and four blanks: N needs both lists missing and B
  // needs both present, so neither is drawn.
  const Case cases[] = {
      {false, false, false, "A i f N "}, {true, false, false, "AI  f N "},
      {false, true, false, "A iF    "},  {false, false, true, "A i fD  "},
      {true, true, true, "AI F D B"},
  };
  for (const Case& c : cases) {
    Sources.Archiver.FileIdAvailable = c.fileId;
    Sources.Lists.FilesBbsPresent = c.filesBbs;
    Sources.Lists.DescriptIonPresent = c.descriptIon;
    // Blanking the row first keeps marks of the previous case from counting.
    WriteAt(1, Top() + 1, Config.Colours[1], "        ");
    DrawSourceMarks(Sources, Config, Top() + 1, kOnePerCondition);
    EXPECT_EQ(Row(1, 1, 8), c.shown) << c.fileId << c.filesBbs << c.descriptIon;
  }
}

TEST_F(FrameTest, CommandKeysRunTheModelsEntries) {
  std::string ran;
  const DescCommands commands{
      .ImportFileId = [&] { ran += 'i'; },
      .MoveUp = [&] { ran += 'u'; },
      .MoveDown = [&] { ran += 'd'; },
  };
  EXPECT_TRUE(RunDescCommand(commands, KeyAltLetter('i'), Sources, Job, Config).Ran);
  EXPECT_TRUE(RunDescCommand(commands, kKeyUp, Sources, Job, Config).Ran);
  EXPECT_TRUE(RunDescCommand(commands, kKeyShiftTab, Sources, Job, Config).Ran);
  EXPECT_TRUE(RunDescCommand(commands, kKeyDown, Sources, Job, Config).Ran);
  // An entry the model leaves empty still takes its key, doing nothing.
  EXPECT_TRUE(RunDescCommand(commands, KeyAltLetter('b'), Sources, Job, Config).Ran);
  EXPECT_FALSE(RunDescCommand(commands, kKeyEnd, Sources, Job, Config).Ran);
  EXPECT_FALSE(RunDescCommand(commands, kKeyDel, Sources, Job, Config).Ran);
  // Four keys leave letters, Up and Shift-Tab both giving u; Alt-B, End and Del add nothing.
  EXPECT_EQ(ran, "iuud");
}

}  // namespace
