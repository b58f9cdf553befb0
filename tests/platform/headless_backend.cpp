// The headless machine itself: screen, scripted keys, BIOS buffer, captured
// output, clock and drive C:.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

// Checks the machine the other headless tests run on, through the same calls a program makes: it
// writes to VideoMemory, queues keys, reads them back and looks at what was captured. Each test
// starts from the fixture's fresh machine, because screen, key queue, bell count and clock are
// shared state. Keys come from the BIOS buffer first and then from the script, and ReadKey is also
// the point where a changed screen becomes visible. The last fixture starts the machine with other
// options.
class HeadlessMachine : public HeadlessTest {};

TEST_F(HeadlessMachine, StartsWithBlankScreenAndNothingShown) {
  EXPECT_EQ(ScreenRowCount(), 25);
  EXPECT_EQ(ScreenRow(1), std::string(80, ' '));
  EXPECT_EQ(ScreenRow(25), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(1, 1), 0x07);
  EXPECT_EQ(ScreenAttr(80, 25), 0x07);
  FlushScreen();
  EXPECT_FALSE(FullScreenActive()) << "an unchanged screen does not start the full screen";
  EXPECT_FALSE(KeyPressed());
}

// Setting the cursor or colours is not enough to start the full screen; it takes a changed cell
// and then a flush.
TEST_F(HeadlessMachine, FullScreenBeginsAtTheFirstKeyWaitOnAChangedScreen) {
  SetHardwareCursor(10, 10);
  SetCursorLines(0x20, 0);
  SetBrightBackgrounds(true);
  FlushScreen();
  EXPECT_FALSE(FullScreenActive()) << "cursor and colour mode alone show nothing";
  VideoMemory[0] = 'X';
  EXPECT_FALSE(FullScreenActive()) << "not before the flush";
  // No FlushScreen stands between the write and ReadKey, so it is the key wait itself that must
  // bring the screen up.
  HeadlessType("a");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_TRUE(FullScreenActive());
  int x, y;
  // The position set before the full screen began must survive its start.
  GetHardwareCursor(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
}

TEST_F(HeadlessMachine, ScreenChecksReadVideoMemory) {
  // A row takes 160 bytes, 80 cells of character and attribute. Column 5 of row 3 is at 2 * 160 +
  // 4 * 2 = 328, its attribute at 329.
  VideoMemory[(3 - 1) * 160 + (5 - 1) * 2] = 'A';
  VideoMemory[(3 - 1) * 160 + (5 - 1) * 2 + 1] = 0x4E;
  VideoMemory[(3 - 1) * 160 + (6 - 1) * 2] = static_cast<std::uint8_t>(0x84);  // ä
  EXPECT_EQ(ScreenText(5, 3, 2), "A\x84");
  EXPECT_EQ(ScreenAttr(5, 3), 0x4E);
  // Columns count from 1 but string positions from 0, so column 5 is index 4.
  EXPECT_EQ(ScreenRow(3).substr(4, 2), "A\x84");
  // Past the bottom the text just ends.
  EXPECT_EQ(ScreenText(79, 25, 10).size(), 2u);
  FlushScreen();
  EXPECT_TRUE(FullScreenActive());
}

TEST_F(HeadlessMachine, ScriptedKeysComeInOrderWithScanCodesAfterZero) {
  HeadlessType("ab");
  HeadlessScan(0x3B);  // F1
  HeadlessKey(13);
  // F1 counts as one key here although it takes two reads, a zero and then its scan code.
  EXPECT_EQ(HeadlessKeysLeft(), 4u);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(ReadKey(), 0x3B);
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_FALSE(KeyPressed());
  // An empty script throws instead of waiting, so a test that runs out of keys ends rather than
  // hangs.
  EXPECT_THROW(ReadKey(), HeadlessOutOfKeys);
}

TEST_F(HeadlessMachine, BiosBufferComesFirstAndHoldsFifteenKeys) {
  HeadlessType("x");
  // Gone after the next call, because stuffing replaces the buffer and does not append to it.
  StuffKeyboard("ue");
  StuffKeyboard("0123456789ABCDEFGH");  // replaces, cut to 15
  EXPECT_EQ(KeyboardBufferContents(), "0123456789ABCDE");
  // These come before 'x', although 'x' was queued first.
  for (char c : std::string("0123456789ABCDE")) EXPECT_EQ(ReadKey(), c);
  EXPECT_EQ(KeyboardBufferContents(), "");
  EXPECT_EQ(ReadKey(), 'x');
}

TEST_F(HeadlessMachine, CtrlCIsTheOperatorsBreak) {
  HeadlessKey(3);
  // The break arrives as an exception out of ReadKey, so a normal return means failure.
  try {
    ReadKey();
    FAIL() << "no break";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, 255);
  }
}

TEST_F(HeadlessMachine, PlainOutputAndBellsAreCaptured) {
  ConWriteLn("Größe"_cp);
  PrintPlainLine("zweite Zeile");
  RingBell();
  RingBell();
  PrintAfterRestore("Program Terminated by Operator !");
  // The captured text is in CP437 bytes, so the expected umlauts need the same conversion. The
  // line printed after the restore is kept apart and must not appear here.
  EXPECT_EQ(HeadlessStdout(), std::string("Größe"_cp) + "\nzweite Zeile\n");
  EXPECT_EQ(HeadlessBells(), 2);
  EXPECT_EQ(HeadlessAfterRestore(), "Program Terminated by Operator !\n");
  EXPECT_EQ(ScreenRow(1), std::string(80, ' ')) << "plain lines do not touch the screen";
}

// The keyboard flags and the bell of a burst belong to the machine: a key
// read here counts as one of the burst, and a new start knows neither.
TEST_F(HeadlessMachine, InsertFlagAndBurstBellLastUntilTheMachineStartsAgain) {
  EXPECT_FALSE(InsertActive());
  SetInsertActive(true);
  EXPECT_TRUE(InsertActive());
  HeadlessType("ab");
  EXPECT_EQ(ReadKey(), 'a');
  // Both keys were queued together and form one burst, so the second request below adds no bell.
  RingBellOncePerBurst();
  EXPECT_EQ(ReadKey(), 'b');
  RingBellOncePerBurst();
  EXPECT_EQ(HeadlessBells(), 1);

  // The restart must clear the bell count as well as the burst: a count carried over would give 2
  // below, a burst carried over 0.
  Restart(Options);
  EXPECT_FALSE(InsertActive());
  HeadlessType("c");
  EXPECT_EQ(ReadKey(), 'c');
  RingBellOncePerBurst();
  EXPECT_EQ(HeadlessBells(), 1) << "the new machine's first bell";
}

TEST_F(HeadlessMachine, DelaysMoveOnlyTheVirtualClock) {
  Delay(1500);
  Delay(250);
  // 1500 + 250 = 1750 ms, of which the clock shows one whole second: 10:30:01.
  EXPECT_EQ(HeadlessElapsedMs(), 1750u);
  DosTime t = GetTime();
  EXPECT_EQ(t.Hour, 10);
  EXPECT_EQ(t.Min, 30);
  EXPECT_EQ(t.Sec, 1);
  // Only the date and time are given; the weekday is worked out from them, with Monday as 1.
  HeadlessSetClock(DosDateTime{2027, 1, 4, 8, 0, 0});
  DosDate d = GetDate();
  EXPECT_EQ(d.Year, 2027);
  EXPECT_EQ(d.DayOfWeek, 1);  // a Monday
}

TEST_F(HeadlessMachine, HostDirectoryIsDriveC) {
  WriteFile("KELDRIN.CFG", "INBOUND=C:\\IN\r\n");
  EXPECT_TRUE(FileThere("KELDRIN.CFG"));
  std::uint8_t attr = 0;
  EXPECT_EQ(GetFileAttr("C:\\KELDRIN.CFG", attr), 0);
  EXPECT_EQ(HostPath("C:\\KELDRIN.CFG"), HostFile("KELDRIN.CFG"));
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\NEU.TXT", FileMode::Create), 0);
  WriteLine(f, "ä"_cp);
  FileClose(f);
  // The umlaut is stored as the single CP437 byte 0x84, not as two UTF-8 bytes, and the line ends
  // in CR LF.
  EXPECT_EQ(ReadFile("NEU.TXT"), "\x84\r\n");
}

class HeadlessOptionsTest : public HeadlessTest {
  void Configure(HeadlessOptions& o) override {
    // The directory has to exist on the host for C:\POINT to serve as the current directory.
    MakeHostDir(o.HostC + "/POINT");
    o.Rows = 50;
    o.CurrentDir = "C:\\POINT";
    o.CommandTail = "-AUTO -BLIND";
    o.Terminal = false;
  }
};

TEST_F(HeadlessOptionsTest, OptionsShapeTheMachine) {
  EXPECT_EQ(ScreenRowCount(), 50);
  EXPECT_EQ(ScreenRow(50), std::string(80, ' '));
  EXPECT_EQ(GetCurDir().sv(), "C:\\POINT");
  EXPECT_EQ(CommandTail().sv(), "-AUTO -BLIND");
  EXPECT_FALSE(HaveTerminal());
}

}  // namespace
