#include "tui/fieldscroll.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/screen.h"

namespace {

constexpr int kFieldX = 7;  // 2 + length of "Pfad:"

// 80 distinct characters, so the window's contents show where it stands.
std::string Path80() {
  // The codes run from 48 to 122, inside the allowed range 32 to 126, so the editor accepts the
  // text as it is.
  std::string s;
  for (int i = 0; i < 80; ++i) s += static_cast<char>('0' + i % 75);
  return s;
}

class ScrollFieldTest : public HeadlessTest {
 protected:
  void SetUp() override { HeadlessTest::SetUp(); }

  static void Ext(std::uint8_t keyExt, int times = 1) {
    for (int i = 0; i < times; ++i) HeadlessScan(ScanCodeOf(keyExt));
  }
  std::string Run(std::string_view start, CharSet exits = CharSet{13, 27}) {
    Text t = start;
    Last = EditScrollField(2, 4, 80, 0x1E, "Pfad:", 0x70, t, CharSet::Range(32, 126), exits, 0, 0,
                           32, Field);
    return t.str();
  }
  static std::string Window() { return ScreenText(kFieldX, 4, 32); }

  FieldState Field;
  Key Last;
};

TEST_F(ScrollFieldTest, RightScrollsUntilTheLastCharacterThenLeaves) {
  std::string path = Path80();
  Ext(kKeyRight, 31 + 48);  // to column 32, then 48 scroll steps
  HeadlessKey(13);
  Run(path);
  EXPECT_EQ(Field.CursorPos, 80);
  EXPECT_EQ(Window(), path.substr(48, 32));
  EXPECT_EQ(ScreenText(1, 4, 6), " Pfad:");

  // One more Right leaves the field: Down without 254, the key read with it.
  Field.StartPos = 80;
  Ext(kKeyRight);
  Run(path, CharSet{13, 27, 181});
  EXPECT_EQ(Last.Char, kKeyDown);
  EXPECT_EQ(Field.CursorPos, 80);
  Field.StartPos = 80;
  Ext(kKeyRight);
  Run(path, CharSet{13, 27, 254});
  EXPECT_EQ(Last.Char, 0);
  EXPECT_EQ(Last.Ext, kKeyRight);
}

TEST_F(ScrollFieldTest, StartPositionPlacesTheWindow) {
  const struct {
    int Start, FirstShown;
  } cases[] = {{1, 1}, {32, 1}, {33, 33}, {40, 40}, {70, 49}, {200, 49}, {0, 1}};
  std::string path = Path80();
  for (const auto& sc : cases) {
    Field.StartPos = sc.Start;
    HeadlessKey(13);
    Run(path);
    EXPECT_EQ(Window(), path.substr(sc.FirstShown - 1, 32)) << sc.Start;
    // The cursor stands on the start position: a typed character lands there.
    Field.StartPos = sc.Start;
    HeadlessType("#");
    HeadlessKey(13);
    int at = sc.Start < 1 ? 1 : sc.Start > 80 ? 80 : sc.Start;
    std::string want = path;
    want[at - 1] = '#';
    EXPECT_EQ(Run(path), want) << sc.Start;
  }
}

TEST_F(ScrollFieldTest, HomeAndEnd) {
  std::string path = Path80();
  Field.StartPos = 60;
  Ext(kKeyHome);
  HeadlessKey(13);
  Run(path);
  EXPECT_EQ(Window(), path.substr(0, 32));
  EXPECT_EQ(Field.CursorPos, 1);

  const struct {
    std::string Text;
    int Pos;
  } ends[] = {{"abc", 4}, {std::string(50, 'x'), 51}, {path, 80}, {"", 1}};
  for (const auto& ec : ends) {
    Ext(kKeyEnd);
    HeadlessKey(13);
    Run(ec.Text);
    EXPECT_EQ(Field.CursorPos, ec.Pos) << ec.Text;
  }
}

TEST_F(ScrollFieldTest, TypingAtTheLastCharacterStoresItAndLeaves) {
  Field.StartPos = 80;
  HeadlessType("Z");
  std::string got = Run(std::string(80, 'a'), CharSet{27, 181});
  EXPECT_EQ(got, std::string(79, 'a') + "Z");
  EXPECT_EQ(Last.Char, kKeyDown);
  EXPECT_EQ(Last.Ext, 0);
  EXPECT_EQ(Window().back(), 'Z');
  // With 254 the caller is told the text ran out to the right.
  Field.StartPos = 80;
  HeadlessType("Y");
  Run(std::string(80, 'a'), CharSet{27, 254});
  EXPECT_EQ(Last.Char, kKeyRight);
}

TEST_F(ScrollFieldTest, InsertShiftsAndRefusesToPushOffText) {
  Field.StartPos = 2;
  Ext(kKeyIns);
  HeadlessType("XY");
  HeadlessKey(13);
  EXPECT_EQ(Run("abc"), "aXYbc" + std::string(75, ' '));
  EXPECT_EQ(HeadlessBells(), 0);
  EXPECT_FALSE(InsertActive());  // the field editor's own switch is untouched

  Ext(kKeyIns);
  HeadlessType("Q");
  HeadlessKey(13);
  EXPECT_EQ(Run(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(HeadlessBells(), 1);
  EXPECT_EQ(Field.CursorPos, 1);
}

TEST_F(ScrollFieldTest, BackspaceDelAltCAndIgnoredCharacters) {
  Field.StartPos = 3;
  HeadlessKey(8);
  HeadlessKey(13);
  EXPECT_EQ(Run("abcd"), "acd" + std::string(77, ' '));
  EXPECT_EQ(Field.CursorPos, 2);

  Field.StartPos = 2;
  Ext(kKeyDel);
  HeadlessType("\x81\x09");  // umlauts and tabs are not typed here
  HeadlessKey(13);
  EXPECT_EQ(Run("abcd"), "acd" + std::string(77, ' '));

  Field.StartPos = 50;
  Ext(kKeyAltC);
  HeadlessKey(13);
  EXPECT_EQ(Run(Path80()), std::string(80, ' '));
  EXPECT_EQ(Field.CursorPos, 1);
  EXPECT_EQ(Window(), std::string(32, ' '));
}

TEST_F(ScrollFieldTest, BackspaceAtTheWindowsFirstColumnLeavesLeft) {
  Field.StartPos = 40;  // window scrolled, cursor in its first column
  HeadlessKey(8);
  std::string path = Path80();
  EXPECT_EQ(Run(path, CharSet{27, 254}), path);
  EXPECT_EQ(Last.Char, 8);
  EXPECT_EQ(Field.CursorPos, 40);
  // Left at the very start leaves as Up.
  Ext(kKeyLeft);
  Run(path, CharSet{27, 180});
  EXPECT_EQ(Last.Char, kKeyUp);
}

TEST_F(ScrollFieldTest, StartBlankAndDisplayOnly) {
  HeadlessKey(13);
  EXPECT_EQ(Run("abc", CharSet{13, 27, 253}), std::string(80, ' '));
  EXPECT_TRUE(Field.Changed);
  EXPECT_EQ(Run(Path80(), CharSet{255}), Path80());  // reads no key
  EXPECT_FALSE(Field.Changed);
  EXPECT_EQ(Window(), Path80().substr(0, 32));
}

}  // namespace
