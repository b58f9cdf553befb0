/*
 * Checks how a line of the hatch log is read back. ReadLogLine sorts a line into head,
 * continuation or unreadable and, for a head, fills a LogHead with box number, file name and date.
 * NameWords cuts a line into upper-cased words that may be file names. The fixture supplies the
 * boxes whose addresses the heads are matched against.
 */
#include "outbound/hatchlogline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/config.h"

namespace {

class HatchLogLine : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  void SetUp() override {
    Config = HatchConfigRec{};
    Config.BoxCount = 3;
    // This address is the beginning of the next one, so a comparison that stopped at the shorter
    // length would give box 1 for a line with 2:999/99.
    Config.Boxes[1].Address = "2:999/9";
    Config.Boxes[2].Address = "2:999/99";
    Config.Boxes[3].Address = "HH2";
  }
};

TEST_F(HatchLogLine, HeadsContinuationsAndWhatCannotBeRead) {
  using K = LogLineKind;
  struct {
    const char* line;
    LogLineKind kind;
    // Boxes count from 1; 0 marks a head whose address belongs to no box, and such a line is still
    // a head.
    int box = 0;
    const char* file = "";
    // Year * 10000 + month * 100 + day, so 12.06.1997 gives 19970612.
    long date = 0;
  } cases[] = {
      {"12.06.1997 2:999/99 FILE.ZIP     Neue Version", K::Head, 2, "FILE.ZIP", 19970612},
      {"12.06.1997 2:999/9 file.zip", K::Head, 1, "FILE.ZIP", 19970612},
      {"12.06.1997 HH2 PROG.EXE     Maus", K::Head, 3, "PROG.EXE", 19970612},
      {"12.06.1997 2:998/1 A.B   eine Box, die es nicht mehr gibt", K::Head, 0, "A.B", 19970612},
      {"12.06.1997 2:999/99 README       ab 01.07.1997 neu", K::Head, 2, "README", 19970612},
      {"                             weiter im Text", K::Continuation},
      {"", K::Continuation},
      {"   ", K::Continuation},
      // Torn: the rest of the entry never written, the next one glued on.
      {"10.12.2026 2:999/99 11.12.2026 2:999/99 FILE.ZIP  x", K::Unreadable},
      {"10.12.2026 2:999/99 FILE.ZIP     Neue Ver11.12.2026 HH2 B.ZIP  y", K::Unreadable},
      {"                             weiter11.12.2026 2:999/9 B.ZIP  y", K::Unreadable},
      {"10.12.2026\t2:999/99 FILE.ZIP", K::Unreadable},
      {"10.12.2026  2:999/99 FILE.ZIP", K::Unreadable},
      {"10.12.2026 2:999/99 ", K::Unreadable},
      {"10.12.2026 2:999/99", K::Unreadable},
      {"10.12.2026 2:999/99 LANGERNAME.ZIP", K::Unreadable},
      {"10.12.2026 2:999/99 A.ZIPX", K::Unreadable},
      {"10.12.2026 2:999/99 A*.ZIP", K::Unreadable},
      {"31.02.2026 2:999/99 FILE.ZIP", K::Unreadable},
      {"1.12.2026 2:999/99 FILE.ZIP", K::Unreadable},
      {"\tFILE.ZIP eingerueckt mit Tab", K::Unreadable},
      {"Notiz: FILE.ZIP", K::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LogHead head;
    ASSERT_EQ(ReadLogLine(Config, c.line, head), c.kind);
    if (c.kind != K::Head) continue;
    EXPECT_EQ(head.BoxNo, c.box);
    EXPECT_EQ(head.FileName, c.file);
    EXPECT_EQ(head.Date, c.date);
  }
}

TEST_F(HatchLogLine, WordsThatMayBeFileNames) {
  // Tab, comma, colon and slash separate words as a blank does, so 2:999/99 falls into three. A
  // dot stays inside a word but is dropped at its end, as after PROG.EXE, and brackets stay.
  EXPECT_EQ(NameWords("10.12.2026 2:999/99 11.12.2026\tfile.zip,(neu) PROG.EXE. A.B.C"),
            (std::vector<std::string>{"10.12.2026", "2", "999", "99", "11.12.2026", "FILE.ZIP",
                                      "(NEU)", "PROG.EXE", "A.B.C"}));
  EXPECT_TRUE(NameWords("  ,;: ").empty());
}

}  // namespace
