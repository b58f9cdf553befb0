/*
 * Compares the text of one hatch log entry with its expected bytes. LogEntryText puts date, box
 * address and padded file name before the description. It takes the long description lines when
 * the box kind is a long one and the first line is not blank, else the short description in pieces
 * of 40. The fixture starts from box 2, which has the long kind L30, with no long lines filled.
 */
#include "output/hatchlog.h"

#include <gtest/gtest.h>

#include <string>

#include "output_test_util.h"

namespace {

// The trailing blank belongs to the prefix, since the address follows it directly in the entry.
const std::string kDate = "12.06.1997 ";

class LogText : public ::testing::Test {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    ResetHatchState(job, config);
    job.FileName = "FILE.ZIP";
  }
};

std::string Pattern(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

TEST_F(LogText, ShortForm) {
  const std::string head = kDate + "2:999/99 FILE.ZIP     ";
  // Address length, name length and 13 make 29, while the description in the first line starts
  // after 11 + 9 + 13 = 33 characters. Continuations of the short form therefore begin four
  // columns further left.
  const std::string indent(8 + 8 + 13, ' ');
  const std::string d255 = Pattern(255);
  struct Case {
    std::string desc;
    std::string entry;
  } cases[] = {
      {"Neue Version", CrLfLines({"12.06.1997 2:999/99 FILE.ZIP     Neue Version"})},
      {"", CrLfLines({head})},
      {Pattern(40), CrLfLines({head + Pattern(40)})},
      {Pattern(41), CrLfLines({head + Pattern(40), indent + "O"})},
      // Pieces of 40 and a last one of 11; characters after the 251st are dropped.
      {d255, CrLfLines({head + d255.substr(0, 40), indent + d255.substr(40, 40),
                        indent + d255.substr(80, 40), indent + d255.substr(120, 40),
                        indent + d255.substr(160, 40), indent + d255.substr(200, 40),
                        indent + d255.substr(240, 11)})},
  };
  for (const Case& c : cases) {
    job.Description = c.desc;
    EXPECT_EQ(LogEntryText(job, config, kDate), c.entry) << c.desc;
  }
}

TEST_F(LogText, ShortNameShiftsTheDescription) {
  job.FileName = "A.B";
  job.Description = Pattern(41);
  std::string entry = LogEntryText(job, config, kDate);
  std::string first = entry.substr(0, entry.find("\r\n"));
  // The name is padded to 13 characters, 3 + 10 here, so the description keeps its place whatever
  // the name's length.
  EXPECT_EQ(first, kDate + "2:999/99 A.B" + std::string(10, ' ') + Pattern(40));
  EXPECT_EQ(first.find(Pattern(40)), 33u);  // column 34
  // The indent does follow the name: 8 + 3 + 13 = 24, against 29 for FILE.ZIP.
  EXPECT_EQ(entry.substr(first.size() + 2), std::string(24, ' ') + "O\r\n");
}

TEST_F(LogText, LongFormSkipsBlankLinesAndCutsToWidth) {
  job.Description = "kurz";
  job.LongDescLines[1] = "Erste Zeile";
  job.LongDescLines[2] = Pattern(40);
  job.LongDescLines[3] = "    ";
  job.LongDescLines[4] = "Vierte";
  // In the long form the indent is 33, so the later lines stand exactly under the first one's
  // text.
  const std::string indent(8 + 25, ' ');
  EXPECT_EQ(LogEntryText(job, config, kDate),
            CrLfLines({kDate + "2:999/99 FILE.ZIP     Erste Zeile", indent + Pattern(30),
                       indent + "Vierte"}));
}

TEST_F(LogText, ShortFormWhenFirstLongLineBlankOrKindNotLong) {
  job.Description = "Kurzbeschreibung";
  job.LongDescLines[2] = "Zweite";
  const std::string expected = CrLfLines({kDate + "2:999/99 FILE.ZIP     Kurzbeschreibung"});

  // Blanks and tabs alone count as blank. The filled second line does not bring the long form
  // back, because the first line decides.
  job.LongDescLines[1] = " \t ";
  EXPECT_EQ(LogEntryText(job, config, kDate), expected);

  job.LongDescLines[1] = "Erste";
  // Now the first line is filled, but kind K rules the long form out by itself.
  config.Boxes[2].DescKind = "K";
  EXPECT_EQ(LogEntryText(job, config, kDate), expected);
}

}  // namespace
