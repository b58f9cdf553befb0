/*
 * Runs ChooseBox on a scripted keyboard and reads the outcome from Job.BoxNo and the screen. Keys
 * are queued first and the call then uses them up; a call that needs one more throws
 * HeadlessOutOfKeys and leaves its list on the screen, where RowOf finds the texts. BoxNo is the
 * chosen row counted from 1, or 0 after Escape. The editor and, with a Maus box, the delete entry
 * follow the boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/choose.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

class ChooseBoxTest : public HeadlessTest {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    Config.TopRow = 3;
    // Gives each index its own attribute, 0x11 for 1 up to 0x91 for 9, so that a cell's colour
    // tells which entry painted it.
    for (int i = 1; i <= 9; ++i) Config.Colours[i] = static_cast<std::uint8_t>(0x10 * i + 1);
    Config.CrossPointDir = "C:\\POINT\\";
    MakeDir("POINT");
  }
  // The Maus box is the last of the count, not one more: Boxes(4, true) gives Box 1 to Box 3 and
  // the Maus box as number 4.
  void Boxes(int count, bool withMaus) {
    Config.BoxCount = count;
    for (int i = 1; i <= count; ++i) Config.Boxes[i].Name = "Box " + std::to_string(i);
    if (withMaus) Config.Boxes[count].Name = "MAUS SAUG TAUSCH";
    Config.HasMausBox = withMaus;
  }
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  static int RowOf(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (ScreenRow(y).find(text) != std::string::npos) return y;
    return 0;
  }
  static bool Shown(const std::string& text) { return RowOf(text) != 0; }
};

TEST_F(ChooseBoxTest, OffersTheBoxesAndTheAutomaticSendingEditor) {
  Boxes(3, false);
  Keys({kKeyEnd});
  HeadlessType("\r");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 4);

  Keys({kKeyDown});
  HeadlessType("\r");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 2);

  HeadlessType("\x1B");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 0);
  EXPECT_FALSE(Shown("Box 1"));
  // The fourth entry is the editor's.
  EXPECT_THROW(ChooseBox(Job, Config), HeadlessOutOfKeys);
  EXPECT_EQ(RowOf("Autoversand konfigurieren"), RowOf("Box 3") + 1);
}

TEST_F(ChooseBoxTest, TheDeleteEntryRemovesTheListOfUnsentMausHatchesAndAsksAgain) {
  Boxes(4, true);
  WriteFile("POINT/kdr.lst", "C:\\IN\\A.ZIP\r\nC:\\OUT\\TK1.TIC\r\n");
  Keys({kKeyEnd});  // the sixth entry, after four boxes and the editor
  HeadlessType("\r");
  Keys({kKeyDown});
  HeadlessType("\r");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 2);  // the list was offered again from its first row
  EXPECT_FALSE(FileThere("POINT/kdr.lst"));
  EXPECT_GE(HeadlessElapsedMs(), 2000u);
  // The message rows are cleared afterwards.
  EXPECT_EQ(ScreenText(20, 10, 40), std::string(40, ' '));
  EXPECT_EQ(ScreenAttr(59, 11), Config.Colours[2]);
}

TEST_F(ChooseBoxTest, TheDeleteEntryWithoutAListDoesNothingVisible) {
  Boxes(2, true);
  Keys({kKeyEnd});
  // Enter takes the delete entry and Escape leaves the list that is offered again. Zero elapsed
  // time shows that no message was held, unlike the two seconds when a list file exists.
  HeadlessType("\r\x1B");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 0);
  EXPECT_EQ(HeadlessElapsedMs(), 0u);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseBoxTest, TenBoxesAndAMausBoxKeepBothExtraEntries) {
  Boxes(10, true);
  EXPECT_THROW(ChooseBox(Job, Config), HeadlessOutOfKeys);
  EXPECT_TRUE(Shown("Box 9"));
  EXPECT_TRUE(Shown("MAUS SAUG TAUSCH"));
  EXPECT_TRUE(Shown("Autoversand konfigurieren"));
  EXPECT_EQ(RowOf("Unversandten Maushatch l\x94schen"), RowOf("Autoversand konfigurieren") + 1);

  // Ten boxes, the editor and the delete entry make twelve rows. End goes to row 12 and Up to row
  // 11, the editor.
  Keys({kKeyEnd, kKeyUp});
  HeadlessType("\r");
  ChooseBox(Job, Config);
  EXPECT_EQ(Job.BoxNo, 11);
}

TEST_F(ChooseBoxTest, WithoutExtrasOnlyTheBoxesAreOffered) {
  Boxes(3, true);
  Keys({kKeyEnd});
  HeadlessType("\r");
  ChooseBox(Job, Config, false);
  EXPECT_EQ(Job.BoxNo, 3);
  // Up on the first row wraps round to the last.
  Keys({kKeyUp});
  HeadlessType("\r");
  ChooseBox(Job, Config, false);
  EXPECT_EQ(Job.BoxNo, 3);
}

}  // namespace
