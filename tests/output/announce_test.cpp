/*
 * Compares the announcement texts for a hatched file with their expected bytes. A Fido box gets
 * two orders, one for the file and one for its TIC; a Maus box gets a ZConnect message with header
 * and body, plus a pair of lines for the kdr list. Both fixtures start from ResetHatchState, and
 * ZConnect then switches the job to the Maus box, so that order of calls matters.
 */
#include "output/announce.h"

#include <gtest/gtest.h>

#include <string>

#include "install/texts.h"
#include "output_test_util.h"
#include "tui/textutil.h"

namespace {

class AnnounceText : public ::testing::Test {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    ResetHatchState(job, config);
    job.FileName = "LONGNAME.ZIP";
    job.FilePath = "C:\\OUT\\LONGNAME.ZIP";
  }
};

TEST_F(AnnounceText, FidoOrdersAttachFileAndTic) {
  EXPECT_EQ(
      FileOrderText(job, config),
      CrLfLines({"Empfaenger: Fido Box", "Betreff:    LONGNAME.ZIP",
                 "Datei:      C:\\OUT\\LONGNAME.ZIP", "Server:     2:999/99", AttachNoteText}));
  // The TIC order builds its file name from TicNumber (212345) and its path from OutboundDir;
  // TicNumber2 does not appear in the text.
  EXPECT_EQ(
      TicOrderText(job, config),
      CrLfLines({"Empfaenger: Fido Box", "Betreff:    TK212345.TIC",
                 "Datei:      C:\\OUT\\TK212345.TIC", "Server:     2:999/99", AttachNoteText}));
}

class ZConnect : public ::testing::Test {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    ResetHatchState(job, config);
    UseMausBox(job);
  }
};

TEST_F(ZConnect, HeaderAndEmptyDescription) {
  job.Description = "";
  // LEN is 17 although the description is empty: the 9 characters of the name, 6 blanks that pad
  // it to 15, and CR LF. The MID joins P, the TIC number, the suffix handed in, and @ with the box
  // address.
  EXPECT_EQ(ZConnectText(job, config, {1998, 1, 2, 8, 4, 9}, ".19980102080409.00C0FFEE"),
            CrLfLines({"EMP: Karl Klammer/MS2", Cat({"ABS: ", ProgramTitleText}), "BET: SPIEL.LZH",
                       "ROT: MS2", "MID: P312345.19980102080409.00C0FFEE@MS2",
                       "EDA: 19980102080409W+0", "LEN: 17", "", "SPIEL.LZH      "}));
}

std::string Pattern(std::size_t n) {
  std::string s;
  // The letters repeat after 26, not 40, so a piece cut at the wrong place differs from the
  // expected one. Index 40 gives 40 % 26 = 14, the letter o.
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST_F(ZConnect, BodyIsCutAtFortyCharacterBoundaries) {
  const std::string indent(15, ' ');
  const std::string d255 = Pattern(255);
  struct Case {
    std::string desc;
    std::string body;
  } cases[] = {
      {Pattern(40), CrLfLines({"SPIEL.LZH      " + Pattern(40)})},
      {Pattern(41), CrLfLines({"SPIEL.LZH      " + Pattern(40), indent + "o"})},
      {d255, CrLfLines({"SPIEL.LZH      " + d255.substr(0, 40), indent + d255.substr(40, 40),
                        indent + d255.substr(80, 40), indent + d255.substr(120, 40),
                        indent + d255.substr(160, 40), indent + d255.substr(200, 40),
                        indent + d255.substr(240)})},
      // Only the first piece loses its blanks; a blank piece gives no line.
      {"  Erste" + std::string(33, ' ') + "  zweite" + std::string(32, ' ') + std::string(40, ' ') +
           "x",
       CrLfLines(
           {"SPIEL.LZH      Erste", indent + "  zweite" + std::string(32, ' '), indent + "x"})},
  };
  for (const Case& c : cases) {
    job.Description = c.desc;
    EXPECT_EQ(ZConnectBody(job), c.body) << c.desc;
    std::string text = ZConnectText(job, config, {1998, 1, 2, 8, 4, 9}, ".1");
    // LEN must equal the byte count of the body, line ends included, and the body must follow
    // directly after the blank line that closes the header.
    EXPECT_NE(text.find("\r\nLEN: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body),
              std::string::npos)
        << text;
  }
  EXPECT_EQ(CrLfLines({"SPIEL.LZH      " + Pattern(40)}).size(), 57u);
}

TEST_F(ZConnect, LenGrowsBy18ForTheFortyFirstCharacter) {
  job.Description = Pattern(40);
  std::size_t forty = ZConnectBody(job).size();
  job.Description = Pattern(41);
  // A 41st character opens a new line: 15 blanks of indent, the character itself, and CR LF.
  EXPECT_EQ(ZConnectBody(job).size(), forty + 18);
  job.Description = Pattern(255);
  // 255 characters make six full pieces of 40 and one of 15. A full line is 15 + 40 + 2 = 57
  // bytes, so the sum is 374.
  EXPECT_EQ(ZConnectBody(job).size(), 57u + 5 * 57 + (15 + 15 + 2));
}

TEST_F(ZConnect, KdrListNamesFileAndTic) {
  EXPECT_EQ(KdrListLines(job, config), CrLfLines({"C:\\IN\\SPIEL.LZH", "C:\\OUT\\TK312345.TIC"}));
}

}  // namespace
