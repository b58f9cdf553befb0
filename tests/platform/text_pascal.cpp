// The Pascal string routines the whole program builds on.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(PascalText, PosAndContainsFindNothingEmpty) {
  struct Case {
    const char* sub;
    const char* s;
    std::size_t pos;
  } cases[] = {
      {"SAUG TAUSCH", "PROGRAMME SAUG TAUSCH", 11},
      {"A", "ABA", 1},
      {"BA", "ABA", 2},
      {"abc", "ABC", 0},
      {"ABCD", "ABC", 0},
      // An empty text occurs nowhere: an unset name never matches a box or a line.
      {"", "Fido-Box", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pos(c.sub, c.s), c.pos) << '"' << c.sub << "\" in \"" << c.s << '"';
    EXPECT_EQ(Contains(c.s, c.sub), c.pos != 0) << '"' << c.sub << "\" in \"" << c.s << '"';
  }
}

}  // namespace
