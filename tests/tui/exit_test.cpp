/*
 * Checks what ExitHandler leaves on the screen and in the restored terminal for each kind of
 * program end. The fixture's Start restarts the machine, keeps the attribute that InitToolkit
 * found, draws a marker row and switches to another colour. A test with a terminal scripts its key
 * before calling ExitHandler, which waits for one once something has been drawn. Then it compares
 * cells, attributes, unread keys and the plain lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

class ExitTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Start(25, true);
  }
  void Start(int rows, bool terminal) {
    // Starting from Options keeps the host directory, because Restart replaces the options whole.
    HeadlessOptions o = Options;
    o.Home = "C:\\POINT\\";
    o.Rows = rows;
    o.Terminal = terminal;
    Restart(o);
    // InitToolkit returns the attribute it found; handed to ExitHandler, it is the one the tests
    // expect back at the end.
    StartAttr = InitToolkit();
    // The program's screen: a marker row and its own text attribute.
    WriteAt(1, rows - 5, 0x1F, "Zeile");
    // Differs from the start attribute, so the later checks for 0x07 prove that it was restored.
    ConSetTextAttr(0x1F);
  }
  std::uint8_t StartAttr = kPlainTextAttr;
  // Row text up to column len with its attributes as 'E' (0x4E), 'F' (0x4F) or '.'.
  static std::string Attrs(int y, int len) {
    std::string r;
    for (int x = 1; x <= len; ++x) {
      std::uint8_t a = ScreenAttr(x, y);
      r += a == 0x4E ? 'E' : a == 0x4F ? 'F' : '.';
    }
    return r;
  }
};

TEST_F(ExitTest, InitToolkitSetsTheStartState) {
  Start(43, true);
  ConSetTextAttr(0x2A);
  SetCursorShape(kCursorHidden);
  // The row count must survive the call, while the hidden cursor gets its normal shape back and
  // the attribute set above is returned.
  const std::uint8_t found = InitToolkit();
  EXPECT_EQ(ScreenRowCount(), 43);
  EXPECT_EQ(CursorShape(), kCursorUnderline);
  EXPECT_EQ(found, 0x2A);
}

TEST_F(ExitTest, OperatorScreen) {
  // The key has to be waiting before the handler runs, since the handler reads it before it
  // returns.
  HeadlessType("x");
  ExitHandler(kExitBreak, 0x12345678, StartAttr);
  EXPECT_EQ(ScreenText(1, 12, 6), "Zeile ");  // scrolled up by eight rows
  EXPECT_EQ(ScreenText(1, 19, 33), "Program Terminated by Operator ! ");
  EXPECT_EQ(ScreenText(1, 20, 28), "Press <any key> to Continue ");
  // The colour ends with the text: 32 characters are coloured and column 33 is not.
  EXPECT_EQ(Attrs(19, 33), std::string(32, 'E') + ".");
  EXPECT_EQ(Attrs(20, 28), std::string(27, 'E') + ".");
  EXPECT_EQ(ScreenRow(21), std::string(80, ' '));
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(HeadlessAfterRestore(),
            "Program Terminated by Operator !\nPress <any key> to Continue\n");
  EXPECT_EQ(ConTextAttr(), 0x07);
}

TEST_F(ExitTest, RunTimeErrorScreen) {
  HeadlessScan(0x3B);  // an extended key is read whole
  // The address is one 32-bit value, shown as its high and low words: 0x0A3F01C2 becomes
  // 0A3F:01C2.
  ExitHandler(kErrFileNotFound, 0x0A3F01C2, StartAttr);
  EXPECT_EQ(ScreenText(1, 19, 38), "Program Terminated by Run-Time Error! ");
  EXPECT_EQ(ScreenText(1, 20, 35), "Program       C:\\POINT\\KELDRIN.EXE ");
  EXPECT_EQ(ScreenText(1, 21, 28), "Error Code    2             ");
  EXPECT_EQ(ScreenText(1, 22, 28), "Error Address 0A3F:01C2     ");
  EXPECT_EQ(ScreenText(1, 23, 28), "Press <any key> to Continue ");
  EXPECT_EQ(Attrs(19, 38), std::string(37, 'E') + ".");
  // Labels fill the first 14 columns in one colour and the value follows in the other, here the 20
  // characters of the path.
  EXPECT_EQ(Attrs(20, 35), std::string(14, 'E') + std::string(20, 'F') + ".");
  // Short values are filled up to column 27 in the label colour: 14 for the label, one for the
  // digit and 12 blanks. The plain lines below do not carry this filling.
  EXPECT_EQ(Attrs(21, 28), std::string(14, 'E') + "F" + std::string(12, 'E') + ".");
  EXPECT_EQ(Attrs(22, 28), std::string(14, 'E') + std::string(9, 'F') + "EEEE.");
  EXPECT_EQ(Attrs(23, 28), std::string(27, 'E') + ".");
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(HeadlessAfterRestore(),
            "Program Terminated by Run-Time Error!\n"
            "Program       C:\\POINT\\KELDRIN.EXE\n"
            "Error Code    2\n"
            "Error Address 0A3F:01C2\n"
            "Press <any key> to Continue\n");
  EXPECT_EQ(ConTextAttr(), 0x07);
}

TEST_F(ExitTest, TallScreenUsesItsBottomRows) {
  Start(50, true);
  HeadlessType(" ");
  ExitHandler(kErrDiskWrite, 0, StartAttr);
  // The marker was drawn in row 45 and moves up by eight as on a small screen. The five lines
  // stand in rows 44 to 48, which is 25 lower than with 25 rows.
  EXPECT_EQ(ScreenText(1, 37, 5), "Zeile");
  EXPECT_EQ(ScreenText(1, 44, 37), "Program Terminated by Run-Time Error!");
  EXPECT_EQ(ScreenText(1, 46, 17), "Error Code    101");
  EXPECT_EQ(ScreenText(1, 47, 23), "Error Address 0000:0000");
  EXPECT_EQ(ScreenText(1, 48, 27), "Press <any key> to Continue");
}

TEST_F(ExitTest, WithoutATerminalNoKeyIsAwaited) {
  // No key is scripted.
  Start(25, false);
  ExitHandler(kExitBreak, 0, StartAttr);  // would throw HeadlessOutOfKeys if it waited
  EXPECT_EQ(ScreenText(1, 19, 32), "Program Terminated by Operator !");
  EXPECT_NE(HeadlessAfterRestore().find("Operator"), std::string::npos);
}

TEST_F(ExitTest, BeforeAnythingIsDrawnTheErrorIsOnlyPlainLines) {
  HeadlessOptions o = Options;
  o.Home = "C:\\POINT\\";
  // Restarted directly, because Start would draw the marker row and the screen must still be empty
  // here.
  Restart(o);
  StartAttr = InitToolkit();
  ExitHandler(kErrFileNotFound, 0x0A3F01C2,
              StartAttr);  // would throw HeadlessOutOfKeys if it waited
  // Nothing may go to the screen in this case; the message appears only after the restore.
  EXPECT_EQ(HeadlessStdout(), "");
  EXPECT_FALSE(ScreenShowsSomething());
  const std::string after = HeadlessAfterRestore();
  EXPECT_NE(after.find("Program Terminated by Run-Time Error!"), std::string::npos);
  EXPECT_NE(after.find("Error Address 0A3F:01C2"), std::string::npos);
}

// A normal end, and the end of a run that nobody could answer, whose line on
// standard error has said it all.
TEST_F(ExitTest, QuietEndsShowNothingAndRestoreTheAttribute) {
  for (int code : {kExitNormal, kExitNoKeys}) {
    SCOPED_TRACE(code);
    // A restart for each code, so the second round does not see what the first one left.
    Start(25, false);
    // With 25 rows the marker stands in row 20, so any scrolling or drawing there would change
    // this text.
    std::string before = ScreenRow(20);
    ExitHandler(code, 0x1234, StartAttr);
    EXPECT_EQ(ScreenRow(20), before);
    EXPECT_EQ(HeadlessAfterRestore(), "");
    EXPECT_EQ(ConTextAttr(), 0x07);
    EXPECT_EQ(ExitScreenLines(code, 0, "C:\\X.EXE").Count, 0);
  }
}

TEST(ExitLines, ValuesLongerOrShorterThanTheDashField) {
  ExitScreenText t = ExitScreenLines(4, 0xFFFF0001, "C:\\A.EXE");
  // Lines counts from 0: the heading, three lines with values, and the request for a key.
  ASSERT_EQ(t.Count, 5);
  EXPECT_EQ(t.Lines[1].sv(), "Program       C:\\A.EXE");
  EXPECT_EQ(t.Lines[2].sv(), "Error Code    4");
  EXPECT_EQ(t.Lines[3].sv(), "Error Address FFFF:0001");
  // An empty value leaves the dash.
  EXPECT_EQ(ExitScreenLines(4, 0, "").Lines[1].sv(), "Program       -");
}

}  // namespace
