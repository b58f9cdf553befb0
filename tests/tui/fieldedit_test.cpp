/*
 * Drives EditField with scripted keys and compares the text, the screen cells, the key that ended
 * the edit and the cursor. The keys must be queued before the call, because the editor reads them
 * until one ends it. The text comes back through its reference, padded to the field width, Last
 * gets the ending key, and Field carries state from one edit to the next. Besides real keys the
 * exit set holds option numbers such as 1, 253, 254 and 255, which change how the field behaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {

constexpr std::uint8_t kLabel = 0x1E, kField = 0x70;
constexpr int kFieldX = 11;  // 5 + length of "Name: "

// The defaults describe a field of ten free positions that takes plain ASCII and ends with Enter
// or Esc. A test changes just the parts it is about.
struct Call {
  int Width = 10;
  CharSet Allowed = CharSet::Range(32, 126);
  CharSet Positions = CharSet::Range(1, 10);
  CharSet Exits{13, 27};
  int StartMode = 0;
  int CaseMode = 0;
};

class FieldEditTest : public HeadlessTest {
 protected:
  void SetUp() override { HeadlessTest::SetUp(); }

  // Queues an extended key by its scan code; plain characters go through HeadlessType or
  // HeadlessKey.
  static void Ext(std::uint8_t keyExt) { HeadlessScan(ScanCodeOf(keyExt)); }
  void Edit(Text& text, const Call& c = Call()) {
    Last = EditField(5, 3, c.Width, kLabel, "Name: ", kField, text, c.Allowed, c.Positions, c.Exits,
                     c.StartMode, c.CaseMode, Field, ScreenLook{});
  }
  // Edits text with the keys already scripted and returns the field's text.
  std::string Run(std::string_view start, const Call& c = Call()) {
    Text t = start;
    Edit(t, c);
    return t.str();
  }

  FieldState Field;
  Key Last;
};

TEST_F(FieldEditTest, StartDrawsLabelFieldAndMarksUnchangedContent) {
  HeadlessKey(13);
  Text t = "ab c";
  Edit(t);
  EXPECT_EQ(ScreenText(5, 3, 16), "Name: ab c      ");
  EXPECT_EQ(ScreenAttr(5, 3), kLabel);
  // The four characters of the content have the label colour as long as nobody has touched them,
  // and the six blanks behind them the field colour.
  for (int x = kFieldX; x < kFieldX + 10; ++x)
    EXPECT_EQ(ScreenAttr(x, 3), x < kFieldX + 4 ? kLabel : kField) << x;
  EXPECT_EQ(t.sv(), "ab c      ");
  EXPECT_TRUE(Field.Changed);  // padded, so no longer the text passed in
  EXPECT_EQ(Last.Char, 13);
  EXPECT_EQ(Field.CursorPos, 1);
  EXPECT_EQ(CursorShape(), kCursorUnderline);

  // Once the cursor has moved, or when it starts elsewhere, nothing is marked.
  for (int variant = 0; variant < 2; ++variant) {
    // Wipes the row in a third colour, so that neither the old marking nor the old field colour
    // can pass for new output.
    WriteAt(kFieldX, 3, 0x07, "          ");
    Field.CursorMoved = variant == 0;
    Field.StartPos = variant == 0 ? 1 : 3;
    HeadlessKey(13);
    Edit(t);
    EXPECT_EQ(ScreenAttr(kFieldX, 3), kField) << variant;
    // The text was padded by the first edit, so this time it comes back as it went in.
    EXPECT_FALSE(Field.Changed);
    // An edit sets StartPos back to 1. A test that wants another start has to set it before each
    // call.
    EXPECT_EQ(Field.StartPos, 1);
  }
}

TEST_F(FieldEditTest, DisplayOnlyReturnsWithoutReadingAKey) {
  Call c;
  c.Exits = CharSet{255};
  Text t = "abc";
  Edit(t, c);  // would throw HeadlessOutOfKeys if it read a key
  EXPECT_EQ(ScreenText(kFieldX, 3, 10), "abc       ");
  EXPECT_EQ(t.sv(), "abc       ");
  EXPECT_TRUE(Field.Changed);
  EXPECT_EQ(Last.Char, 0) << "no key ended it";
  // At full width there is nothing to pad, so the text stays unchanged.
  Text full = "abcdefghij";
  Edit(full, c);
  EXPECT_FALSE(Field.Changed);
}

TEST_F(FieldEditTest, OverwritePastTheEndGoesBackToPositionOne) {
  // Eleven characters for ten positions: the X goes to position 1 and leaves the cursor on 2. In
  // overwrite mode the rest of the text stays.
  HeadlessType("abcdefghijX");
  HeadlessKey(13);
  EXPECT_EQ(Run(""), "Xbcdefghij");
  EXPECT_EQ(ScreenText(kFieldX, 3, 10), "Xbcdefghij");
  EXPECT_EQ(ScreenAttr(kFieldX, 3), kField);
  EXPECT_EQ(Last.Char, 13);
  EXPECT_EQ(Field.CursorPos, 2);
}

TEST_F(FieldEditTest, OverwritePastTheEndReportsDownAndRight) {
  // With Down as an exit key the editor returns at once.
  Call c;
  c.Exits = CharSet{13, 27, 181};
  Field.StartPos = 10;
  HeadlessType("z");
  EXPECT_EQ(Run("abcdefghij", c), "abcdefghiz");
  EXPECT_EQ(Last.Ext, kKeyDown);
  // The typed character and the Down signal are reported together, so the caller can tell how the
  // field was left.
  EXPECT_EQ(Last.Char, 'z');
  EXPECT_EQ(Field.CursorPos, 1);
  // With option 254 the caller sees the Right signal.
  c.Exits = CharSet{27, 181, 254};
  // The edit above has set the start back to 1.
  Field.StartPos = 10;
  HeadlessType("y");
  EXPECT_EQ(Run("abcdefghij", c), "abcdefghiy");
  EXPECT_EQ(Last.Char, kKeyRight);
  EXPECT_EQ(Last.Ext, kKeyDown);
}

TEST_F(FieldEditTest, InsertModeReturnsAfterEveryKeyWithTheOverflow) {
  SetInsertActive(true);
  Field.StartPos = 3;
  // Only X is read by the first edit. Y stays queued and is used by the second edit below.
  HeadlessType("XY");
  EXPECT_EQ(Run("abcdefghij"), "abXcdefghi");
  // Inserting X at position 3 pushes the text to the right, and the j that falls out is handed to
  // the caller.
  EXPECT_EQ(Field.OverflowChar.sv(), "j");
  EXPECT_EQ(Field.CursorPos, 4);
  EXPECT_EQ(Last.Char, 'X');
  EXPECT_EQ(HeadlessKeysLeft(), 1u);
  EXPECT_EQ(ScreenText(kFieldX, 3, 10), "abXcdefghi");

  // Typing at the last position continues downwards with option 1.
  Call c;
  c.Exits = CharSet{1, 13, 27};
  Field.StartPos = 10;
  // Reads the Y left over from the first edit. At position 10 it pushes out the j.
  EXPECT_EQ(Run("abcdefghij", c), "abcdefghiY");
  EXPECT_EQ(Field.OverflowChar.sv(), "j");
  EXPECT_EQ(Last.Ext, kKeyDown);
  EXPECT_EQ(Field.CursorPos, 1);

  // Without it the cursor stays on the last position.
  Field.StartPos = 10;
  HeadlessType("Z");
  EXPECT_EQ(Run("abcdefghij"), "abcdefghiZ");
  EXPECT_EQ(Last.Ext, 0);
  EXPECT_EQ(Field.CursorPos, 10);
}

// Ins switches the keyboard's Insert state, not the field's: the next field,
// with a state of its own, goes on in the mode the user chose.
TEST_F(FieldEditTest, InsertStaysSwitchedForTheNextField) {
  Ext(kKeyIns);  // the field returns at once in insert mode
  EXPECT_EQ(Run("abc"), "abc       ");
  EXPECT_TRUE(InsertActive());
  // A new field state knows nothing of the Ins key, so only the keyboard's own state can keep
  // insert mode on.
  FieldState next;
  Text other = "def";
  HeadlessType("Y");
  EditField(5, 5, 10, kLabel, "Ort: ", kField, other, CharSet::Range(32, 126),
            CharSet::Range(1, 10), CharSet{13, 27}, 0, 0, next, ScreenLook{});
  // No Enter is queued: in insert mode the single Y ends the edit, and the blank pushed out at the
  // end becomes the overflow.
  EXPECT_EQ(other.sv(), "Ydef      ");
  EXPECT_EQ(next.OverflowChar.sv(), " ");
  EXPECT_EQ(next.CursorPos, 2);
}

TEST_F(FieldEditTest, InsertModeKeepsFixedPositionsOfAFieldThatIsNotFree) {
  Call c;
  c.Width = 5;
  // Position 3, the point, is left out, so the field is not free. Shifting the text would move the
  // point, so X replaces the 1 even in insert mode.
  c.Positions = CharSet{1, 2, 4, 5};
  SetInsertActive(true);
  HeadlessType("X");
  EXPECT_EQ(Run("12.45", c), "X2.45");
}

TEST_F(FieldEditTest, GermanLettersAreTypedAsTwoLettersWhenNotAllowed) {
  Call narrow;
  narrow.Allowed = CharSet::Range(28, 126);
  // In CP437 these bytes are the u umlaut and the sharp s. Both lie above 126, so they become ue
  // and ss, four letters that leave the cursor on 5.
  HeadlessType("\x81\xE1");
  HeadlessKey(13);
  EXPECT_EQ(Run("", narrow), "uess      ");
  EXPECT_EQ(Field.CursorPos, 5);

  Call wide;
  wide.Allowed = CharSet::Range(28, 254);
  // Now the set contains the byte, so it is stored as one character.
  HeadlessType("\x81");
  HeadlessKey(13);
  EXPECT_EQ(Run("", wide), "\x81         ");

  // Other characters outside the set are ignored.
  HeadlessType("\x82\x01");
  HeadlessKey(13);
  EXPECT_EQ(Run("ab", narrow), "ab        ");
}

// One row of the table: the field, where the cursor starts, the keys after the Backspace and the
// expected end. WantKey is 8 where the Backspace itself ends the edit, otherwise the 13 of Enter.
struct BackspaceCase {
  const char* Name;
  CharSet Positions;
  CharSet Exits;
  int Start;
  const char* Text;
  const char* Typed;  // after the Backspace, before Enter
  const char* Want;
  int WantPos;
  std::uint8_t WantKey;
};

TEST_F(FieldEditTest, Backspace) {
  // Position 0 lies before the first character. When the set contains it, Backspace at position 1
  // can move there. In the third case the c is deleted, abcdef becomes abdef, and X then
  // overwrites the d to give abXef. In the last case the cursor jumps from 4 over the fixed point
  // to 2.
  const CharSet withZero = CharSet::Range(0, 10);
  const CharSet free = CharSet::Range(1, 10);
  // clang-format off
  const BackspaceCase cases[] = {
      {"position 0 editable",       withZero,          {8, 13, 27}, 1, "Hallo     ", "",  "Hallo     ", 0, 8},
      {"position 0 not editable",   free,              {8, 13, 27}, 1, "Hallo     ", "",  "Hallo     ", 1, 8},
      {"deletes before the cursor", free,              {13, 27},    4, "abcdef    ", "X", "abXef     ", 4, 13},
      {"at position 0 leaves left", withZero,          {27, 254},   0, "Hallo     ", "",  "Hallo     ", 0, 8},
      {"skips fixed positions",     CharSet{1, 2, 4, 5}, {13, 27},  4, "12.45",      "X", "1X.45",      4, 13},
  };
  // clang-format on
  for (const BackspaceCase& bc : cases) {
    SCOPED_TRACE(bc.Name);
    Call c;
    c.Positions = bc.Positions;
    c.Exits = bc.Exits;
    // The width follows the text, so 12.45 gets a field of exactly five positions.
    c.Width = static_cast<int>(std::string_view(bc.Text).size());
    Field.StartPos = bc.Start;
    HeadlessKey(8);
    HeadlessType(bc.Typed);
    // An Enter is queued only where the Backspace does not end the edit; otherwise it would be
    // left over and fail the check for unread keys.
    if (!bc.Exits.Has(8) && !bc.Exits.Has(254)) HeadlessKey(13);
    EXPECT_EQ(Run(bc.Text, c), bc.Want);
    EXPECT_EQ(Field.CursorPos, bc.WantPos);
    EXPECT_EQ(Last.Char, bc.WantKey);
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
  }
}

TEST_F(FieldEditTest, EndGoesBehindTheLastNonBlank) {
  // The cursor goes one position behind the last character, so blanks inside the text count and
  // those at the end do not: "a  b  " gives 5. A full field has no position behind it and stays on
  // 10.
  const struct {
    const char* Text;
    int Pos;
  } cases[] = {{"abc", 4}, {"abcdefghij", 10}, {"", 1}, {"a", 2}, {" b", 3}, {"a  b  ", 5}};
  for (const auto& ec : cases) {
    // Position 7 is not an expected result, so a key that did nothing would be noticed.
    Field.StartPos = 7;
    Ext(kKeyEnd);
    HeadlessKey(13);
    Run(ec.Text);
    EXPECT_EQ(Field.CursorPos, ec.Pos) << '"' << ec.Text << '"';
  }
  // Home goes back to the first position.
  Field.StartPos = 7;
  Ext(kKeyHome);
  HeadlessType("H");
  HeadlessKey(13);
  EXPECT_EQ(Run("abcdefghij"), "Hbcdefghij");
}

TEST_F(FieldEditTest, RightAndLeftAtTheEdges) {
  // With option 254 a fixed edge reports the arrow key in both WantChar and WantExt. Without it
  // WantChar holds the direction to go on in, for example Down, and WantExt the key pressed. At
  // the true ends of the field WantChar is 0 and WantExt holds Up or Down.
  struct EdgeCase {
    const char* Name;
    CharSet Positions;
    CharSet Exits;
    int Start;
    std::uint8_t Key;
    std::uint8_t WantChar, WantExt;
    int WantPos;
  };
  const EdgeCase cases[] = {
      {"right at the end continues down",
       CharSet::Range(1, 10),
       {1, 27, 181},
       10,
       kKeyRight,
       0,
       kKeyDown,
       1},
      {"right into fixed tail, 254",
       CharSet::Range(1, 5),
       {27, 254},
       5,
       kKeyRight,
       kKeyRight,
       kKeyRight,
       5},
      {"right into fixed tail",
       CharSet::Range(1, 5),
       {27, 181},
       5,
       kKeyRight,
       kKeyDown,
       kKeyRight,
       5},
      {"left at the start goes up", CharSet::Range(1, 10), {27, 180}, 1, kKeyLeft, 0, kKeyUp, 1},
      {"left into fixed head, 254",
       CharSet::Range(3, 10),
       {27, 254},
       3,
       kKeyLeft,
       kKeyLeft,
       kKeyLeft,
       3},
  };
  for (const EdgeCase& ec : cases) {
    SCOPED_TRACE(ec.Name);
    Call c;
    c.Positions = ec.Positions;
    c.Exits = ec.Exits;
    Field.StartPos = ec.Start;
    // The case before has set the flag, so without this the last check would prove nothing.
    Field.CursorMoved = false;
    Ext(ec.Key);
    EXPECT_EQ(Run("abcdefghij", c), "abcdefghij");
    EXPECT_EQ(Last.Char, ec.WantChar);
    EXPECT_EQ(Last.Ext, ec.WantExt);
    EXPECT_EQ(Field.CursorPos, ec.WantPos);
    EXPECT_TRUE(Field.CursorMoved);
  }
}

TEST_F(FieldEditTest, EdgesWithoutAnExitKeyStayInTheField) {
  // Left at position 1 with 254 does nothing; Right at the end without option 1 neither.
  Call c;
  c.Exits = CharSet{13, 27, 254};
  Ext(kKeyLeft);
  HeadlessType("A");
  Field.StartPos = 1;
  HeadlessKey(13);
  // The Left key is used up without effect, so A still lands on position 1.
  EXPECT_EQ(Run("abcdefghij", c), "Abcdefghij");
  EXPECT_EQ(Last.Char, 13);
  Field.StartPos = 10;
  Ext(kKeyRight);
  HeadlessType("Z");
  HeadlessKey(13);
  EXPECT_EQ(Run("abcdefghij"), "abcdefghiZ");
}

TEST_F(FieldEditTest, OptionCodesAreNeverExitKeys) {
  // Del (254) and Ctrl-A (1) do not end the editing; Enter does.
  Call c;
  c.Exits = CharSet{1, 13, 27, 254};
  Field.StartPos = 2;
  Ext(kKeyDel);
  HeadlessKey(1);
  HeadlessKey(13);
  EXPECT_EQ(Run("abcdef", c), "acdef     ");
  EXPECT_EQ(Last.Char, 13);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  // Neither does Ins (253) when it turns insert mode off.
  c.Exits = CharSet{13, 27, 253};
  SetInsertActive(true);
  Ext(kKeyIns);
  HeadlessType("X");
  HeadlessKey(13);
  // Option 253 also blanks the field at the start, which is why b and c are gone. With insert mode
  // switched off again, X does not end the edit and Enter does.
  EXPECT_EQ(Run("abc", c), "X         ");
  EXPECT_FALSE(InsertActive());
  EXPECT_EQ(Last.Char, 13);
}

TEST_F(FieldEditTest, StartBlankDelAndAltC) {
  Call blank;
  blank.Exits = CharSet{13, 27, 253};
  HeadlessKey(13);
  // Enter alone gives an empty field, because option 253 cleared abc before the first key.
  EXPECT_EQ(Run("abc", blank), "          ");
  EXPECT_TRUE(Field.Changed);

  Field.StartPos = 2;
  Ext(kKeyDel);
  HeadlessKey(13);
  EXPECT_EQ(Run("abcdef"), "acdef     ");

  Call fixed;
  fixed.Width = 5;
  fixed.Positions = CharSet{1, 2, 4, 5};
  Field.StartPos = 2;
  Ext(kKeyDel);  // only free fields delete
  HeadlessKey(13);
  EXPECT_EQ(Run("12.45", fixed), "12.45");
  Field.StartPos = 4;
  // Clears the editable positions and keeps the fixed point, then puts the cursor on the first
  // position.
  Ext(kKeyAltC);
  HeadlessKey(13);
  EXPECT_EQ(Run("12.45", fixed), "  .  ");
  EXPECT_EQ(Field.CursorPos, 1);
}

TEST_F(FieldEditTest, CaseModesAndStartMode) {
  const struct {
    int Mode;
    // Modes 100 and 150 both give capitals at the start of each word and agree on this text, while
    // 200 turns every letter into a capital.
    const char* Want;
  } cases[] = {{0, "ab cd     "}, {100, "Ab Cd     "}, {150, "Ab Cd     "}, {200, "AB CD     "}};
  for (const auto& cc : cases) {
    Call c;
    c.CaseMode = cc.Mode;
    HeadlessType("ab cd");
    HeadlessKey(13);
    EXPECT_EQ(Run("", c), cc.Want) << cc.Mode;
  }
  Call last;
  // Start mode 100 begins at the last editable position, here 8, so X appears behind four blanks.
  last.StartMode = 100;
  last.Positions = CharSet::Range(1, 8);
  HeadlessType("X");
  HeadlessKey(13);
  EXPECT_EQ(Run("abc", last), "abc    X  ");
}

TEST_F(FieldEditTest, FieldWithoutEditablePositionsDoesNotRunAway) {
  Call c;
  c.Width = 5;
  // With no position to stop at, each search for the next editable one must end at the edge of the
  // field. The keys below try every direction; the text must stay as it was and the cursor within
  // 0 to 5.
  c.Positions = CharSet{};
  HeadlessType("a");
  Ext(kKeyRight);
  Ext(kKeyLeft);
  Ext(kKeyEnd);
  HeadlessKey(8);
  HeadlessKey(13);
  EXPECT_EQ(Run("abc", c), "abc  ");
  EXPECT_EQ(Last.Char, 13);
  EXPECT_GE(Field.CursorPos, 0);
  EXPECT_LE(Field.CursorPos, 5);
}

TEST_F(FieldEditTest, EscapeAlwaysEnds) {
  Call c;
  // Even an empty exit set leaves a way out. Esc does not undo anything: the typed letters stay in
  // the text.
  c.Exits = CharSet{};
  HeadlessType("ab");
  HeadlessKey(27);
  EXPECT_EQ(Run("", c), "ab        ");
  EXPECT_EQ(Last.Char, 27);
  EXPECT_EQ(Field.CursorPos, 3);
}

}  // namespace
