/*
 * Checks the text helpers against a table of inputs and results, then the file helpers on a
 * headless drive prepared for the purpose. Text holds at most 255 characters, so overlong results
 * are cut, and positions count from 1 with 0 for not found. The file tests need the directory and
 * the file that their fixture creates first.
 */
#include "tui/textutil.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "support/headless_fixture.h"

namespace {

// Got is computed while the table is built, so all the calls have run before the first comparison.
// Want only points at its text, which is fine for literals.
struct TextCase {
  const char* Name;
  Text Got;
  std::string_view Want;
};

TEST(TextUtil, TableOfEdgeCases) {
  // RepeatChar gives nothing for a count of 300, whereas Blanks cuts to 255. The NUL case needs
  // its explicit length 3, or the view would end after "a". TransliterateUmlauts drops leading
  // blanks and reduces later runs to one, so a single blank stays at the end. The literal after
  // \x82 is split because the c would otherwise count as a hex digit.
  const TextCase cases[] = {
      {"Blanks(0)", Blanks(0), ""},
      {"Blanks(3)", Blanks(3), "   "},
      {"Blanks(-1)", Blanks(-1), ""},
      {"RepeatChar 0", RepeatChar('x', 0), ""},
      {"RepeatChar 300", RepeatChar('x', 300), ""},
      {"RepeatChar 4", RepeatChar('\xCD', 4), "\xCD\xCD\xCD\xCD"},
      {"PadToWidth pads", PadToWidth("abc", 5), "abc  "},
      {"PadToWidth cuts", PadToWidth("abcdef", 4), "abcd"},
      {"PadToWidth NUL", PadToWidth(std::string_view("a\0b", 3), 4), "a b "},
      {"PadToWidth 0", PadToWidth("abc", 0), ""},
      {"UpperCase", UpperCase("ab\x81z{1"), "AB\x81Z{1"},
      {"Trim keep", TrimText("\tab  c ", false), "ab  c"},
      {"Trim collapse", TrimText("\tab  c ", true), "ab c"},
      {"Trim tabs inside", TrimText("a\t\tb", true), "a b"},
      {"Trim blanks only", TrimText("  \t ", true), ""},
      {"Translit example", TransliterateUmlauts("  Größe  über  "_cp), "Groesse ueber "},
      {"Translit all seven", TransliterateUmlauts("äöüÄÖÜß"_cp), "aeoeueAeOeUess"},
      {"Translit drops",
       TransliterateUmlauts("a\tb\x7F\xC9\x82"
                            "c"),
       "abc"},
      {"Translit leading", TransliterateUmlauts(" \x01 x"), "x"},
      {"Hard spaces", BlanksToHardSpaces(" a b "),
       "\xFF"
       "a\xFF"
       "b\xFF"},
      {"HexLong 255", Text(HexLong(255)), "000000FF"},
      {"HexLong max", Text(HexLong(0xDEADBEEF)), "DEADBEEF"},
      {"HexWord 10", Text(HexWord(10)), "000A"},
      {"HexByte 171", Text(HexByte(171)), "AB"},
      {"HexByte 0", Text(HexByte(0)), "00"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.Got.sv(), c.Want) << c.Name;
}

TEST(TextUtil, ResultsAreCutAt255) {
  // The limit applies to the result, not the input: 200 characters fit, but each becomes two
  // letters.
  std::string umlauts(200, '\x81');  // 400 letters after transliteration
  EXPECT_EQ(TransliterateUmlauts(umlauts).size(), 255u);
  EXPECT_EQ(Blanks(300).size(), 255u);
  EXPECT_EQ(PadToWidth("x", 400).size(), 255u);
}

TEST(TextUtil, LastPos) {
  // The backslashes stand at positions 3 and 5, and the later one counts.
  EXPECT_EQ(LastPos('\\', "C:\\A\\B.TXT"), 5u);
  EXPECT_EQ(LastPos('x', ""), 0u);
  EXPECT_EQ(LastPos('x', "abc"), 0u);
  EXPECT_EQ(LastPos('a', "abca"), 4u);
}

// Provides one file and one directory in C:\, so that FileExists can be asked about both kinds.
class FileUtilTest : public HeadlessTest {
 protected:
  void Configure(HeadlessOptions& options) override { options.Home = "C:\\PROG\\"; }
  void SetUp() override {
    HeadlessTest::SetUp();
    MakeDir("SUB");
    WriteFile("FILE.TXT", "x");
  }
};

// Case does not matter, and a wildcard counts as existing once a file matches it. A directory, a
// missing path and an empty name all give false.
TEST_F(FileUtilTest, FileExistsFindsFilesNotDirectories) {
  EXPECT_TRUE(FileExists("C:\\FILE.TXT"));
  EXPECT_TRUE(FileExists("C:\\file.txt"));
  EXPECT_TRUE(FileExists("C:\\*.TXT"));
  EXPECT_FALSE(FileExists("C:\\*.DOC"));
  EXPECT_FALSE(FileExists("C:\\SUB"));
  EXPECT_FALSE(FileExists("C:\\NOPE.TXT"));
  EXPECT_FALSE(FileExists("C:\\NODIR\\FILE.TXT"));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileUtilTest, ProgramDirIsTheProgramsDirectoryWithBackslash) {
  // ProgramDir is judged against this path, so the test stops here if the configured home did not
  // take effect.
  ASSERT_EQ(ProgramPath().sv(), "C:\\PROG\\KELDRIN.EXE");
  EXPECT_EQ(ProgramDir().sv(), "C:\\PROG\\");
}

}  // namespace
