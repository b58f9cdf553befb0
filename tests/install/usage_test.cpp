/*
 * Checks which command tails make InfoText print the version line or the help, and that the help
 * names the hatch options.
 */
#include "install/usage.h"

#include <gtest/gtest.h>

TEST(Usage, OnlyTheWholeTailCounts) {
  struct Case {
    const char* tail;
    bool help, version;
  } cases[] = {
      {"--help", true, false},        {"  --help ", true, false},
      {"--version", false, true},     {" --version", false, true},
      {"-AUTO --help", false, false}, {"--helpme", false, false},
      {"--HELP", false, false},       {"", false, false},
      {"-auto", false, false},
  };
  // Blanks around the option do not matter, but case, further letters and other options do: "
  // --help " counts, "--HELP" and "-AUTO --help" do not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string text = InfoText(c.tail);
    // Searching backwards from position 0 finds the text only at the very start. Help opens with
    // the version line too, hence the "or".
    EXPECT_EQ(text.rfind("keldrin 1.0\n", 0) == 0, c.help || c.version);
    EXPECT_EQ(text.find("Aufruf: keldrin") != std::string::npos, c.help);
  }
}

TEST(Usage, HelpIsUtf8) {
  EXPECT_NE(InfoText("--help").find("Ankündigungen"), std::string::npos);
}

TEST(Usage, HelpShowsTheHatchCommand) {
  const std::string text = InfoText("--help");
  for (const char* piece :
       {"keldrin --hatch BOX AREA DATEI...", "--desc-from diz|bbs|ion|picture",
        "--long-desc-file F", "--replaces NAME", "--group G", "--criteria C...", "--dry-run"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
}
