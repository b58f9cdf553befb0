/*
 * Compares the text of a TIC file with its expected bytes, line by line. TicFileText takes the
 * job, the installation and a time, and writes one of two forms: the Fido form with addresses,
 * path and password, or the Maus form with a description block, group and criteria. Long
 * description lines and Replaces are handled alike in both. The tests change single fields after
 * ResetHatchState, and UseMausBox switches the job to the other form.
 */
#include "output/ticfile.h"

#include <gtest/gtest.h>

#include <string>

#include "install/texts.h"
#include "output/outtext.h"
#include "output_test_util.h"
#include "platform/cp437.h"

namespace {

// A fixed time handed in as an argument makes the Path line predictable without setting a clock.
const DosDateTime kJune12{1997, 6, 12, 9, 30, 5};

std::string Creator() {
  return Cat({CreatorText, " ", EditionText});
}
std::string Signature() {
  return Cat({ProgramTitleText, " ", EditionText});
}

class TicText : public ::testing::Test {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override { ResetHatchState(job, config); }
};

TEST_F(TicText, FidoFormWithPointAddress) {
  job.CrcText = "0A1B2C3D";
  // With no OwnAddress the sender is the box address plus the point number, 2:999/99 and 7 giving
  // 2:999/99.7. The box's address then gets a Seenby line of its own after the sender's.
  EXPECT_EQ(TicFileText(job, config, kJune12),
            CrLfLines({"Area UTIL_DOS", "Origin 2:999/99.7", "From 2:999/99.7", "File TOOLS.ZIP",
                       "Desc Neue Werkzeuge", "CRC 0A1B2C3D", Creator(),
                       "Path 2:999/99.7 @19970612.093005 " + Signature(), "Seenby 2:999/99.7",
                       "Seenby 2:999/99", "Pw GEHEIM"}));
}

TEST_F(TicText, FidoFormWithOwnAddress) {
  // An own address is used as it stands, without the point number, and leaves a single Seenby
  // line. Desc and Pw are written even when their values are empty, unlike CRC and Replaces.
  config.Boxes[2].OwnAddress = "2:2454/500.12";
  config.Boxes[2].TicPassword = "";
  job.Replaces = "TOOLS1.ZIP";
  job.Description = "";
  EXPECT_EQ(TicFileText(job, config, kJune12),
            CrLfLines({"Area UTIL_DOS", "Origin 2:2454/500.12", "From 2:2454/500.12",
                       "File TOOLS.ZIP", "Desc ", "Replaces TOOLS1.ZIP", Creator(),
                       "Path 2:2454/500.12 @19970612.093005 " + Signature(), "Seenby 2:2454/500.12",
                       "Pw "}));
}

TEST_F(TicText, LongDescriptionLinesArePaddedAndHardSpaced) {
  job.LongDescLines[1] = "Abcd";
  job.LongDescLines[2] = "Ein Text mit  vierzig Zeichen, so lang!!";  // 40
  job.LongDescLines[3] = "   ";
  job.LongDescLines[4] = "\t";
  job.LongDescLines[5] = "x y";
  // The gap from 6 to 23 shows that a blank line is skipped and does not end the search for
  // further ones.
  job.LongDescLines[24] = " Letzte";
  ASSERT_EQ(job.LongDescLines[2].size(), 40u);

  std::string text = TicFileText(job, config, kJune12);

  // Each blank becomes the byte 0xFF, and short lines are filled with it up to the width of 30:
  // Abcd gets 26. The line of 40 is not cut here, although the log cuts such a line to 30.
  std::string ldesc = CrLfLines({
      "LDesc Abcd" + HardSpaces(26),
      "LDesc Ein\xFFText\xFFmit\xFF\xFFvierzig\xFFZeichen,\xFFso\xFFlang!!",
      "LDesc x\xFFy" + HardSpaces(27),
      "LDesc \xFFLetzte" + HardSpaces(23),
  });
  EXPECT_NE(text.find("Desc Neue Werkzeuge\r\n" + ldesc + Creator()), std::string::npos) << text;
  // The hatch fills the job's lines the same way, so the log written later sees them so.
  PadLongDescLines(job, HatchBox(job, config));
  EXPECT_EQ(job.LongDescLines[1].str(), "Abcd" + std::string(26, ' '));
  EXPECT_EQ(job.LongDescLines[2].size(), 40u);
  EXPECT_EQ(job.LongDescLines[3].str(), "   ");
}

TEST_F(TicText, NoLongDescriptionForShortKinds) {
  for (const char* kind : {"K", "M", ""}) {
    config.Boxes[2].DescKind = kind;
    job.LongDescLines[1] = "Gefuellt";
    EXPECT_EQ(TicFileText(job, config, kJune12).find("LDesc"), std::string::npos) << kind;
  }
}

TEST_F(TicText, BlankReplacesAndEmptyCrcGiveNoLines) {
  job.Replaces = "  \t ";
  std::string text = TicFileText(job, config, kJune12);
  EXPECT_EQ(text.find("Replaces"), std::string::npos);
  EXPECT_EQ(text.find("CRC"), std::string::npos);

  job.Replaces = " ALT.ZIP ";
  // Trimming only decides whether the line is written. The value keeps its own blanks, hence two
  // after the keyword: the separator and the leading one.
  EXPECT_NE(TicFileText(job, config, kJune12).find("\r\nReplaces  ALT.ZIP \r\n"),
            std::string::npos);
}

// TIC processors refuse a Replaces name with a directory in it.
TEST_F(TicText, ReplacesCarriesTheNameOnly) {
  // The name starts after the last backslash, slash or colon. A wildcard passes unchanged, and a
  // path that ends in a separator leaves no name and so no line.
  struct {
    const char* replaces;
    const char* line;  // nullptr: no Replaces line
  } cases[] = {
      {"C:\\ALT.TXT", "Replaces ALT.TXT"},
      {"C:\\FILES\\ALT\\TOOLS1.ZIP", "Replaces TOOLS1.ZIP"},
      {"D:TOOLS1.ZIP", "Replaces TOOLS1.ZIP"},
      {"alt/tools1.zip", "Replaces tools1.zip"},
      {"TOOLS?.ZIP", "Replaces TOOLS?.ZIP"},
      {"C:\\FILES\\", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaces);
    job.Replaces = c.replaces;
    for (bool maus : {false, true}) {
      if (maus) UseMausBox(job);
      std::string text = TicFileText(job, config, kJune12);
      if (c.line)
        EXPECT_NE(text.find("\r\n" + std::string(c.line) + "\r\n"), std::string::npos) << text;
      else
        EXPECT_EQ(text.find("Replaces"), std::string::npos) << text;
    }
    // UseMausBox has changed the job, so without this the next case would run its first round in
    // the Maus form too and never test the Fido one.
    ResetHatchState(job, config);
  }
}

TEST_F(TicText, FullDescriptionIsNotCut) {
  std::string desc(255, 'd');
  job.Description = desc;
  // All 255 characters stay on one line; the log, by contrast, stops after 251.
  EXPECT_NE(TicFileText(job, config, kJune12).find("\r\nDesc " + desc + "\r\n"), std::string::npos);
}

TEST_F(TicText, PathStampHasLeadingZeros) {
  struct Case {
    DosDateTime now;
    const char* stamp;
  } cases[] = {
      {{1997, 3, 7, 9, 5, 3}, " @19970307.090503 "},
      {{2026, 12, 31, 23, 59, 58}, " @20261231.235958 "},
      {{2000, 1, 1, 0, 0, 0}, " @20000101.000000 "},
  };
  for (const Case& c : cases) {
    // The blanks on both sides of the stamp fix its length, so an unpadded 9 or 5 in the time
    // would make the search fail.
    EXPECT_NE(TicFileText(job, config, c.now).find("\r\nPath 2:999/99.7" + std::string(c.stamp)),
              std::string::npos)
        << c.stamp;
  }
}

TEST(FidoAreaTag, TagBeforeColonTrimmedAndCollapsed) {
  struct Case {
    const char* area;
    const char* tag;
  } cases[] = {
      {"UTIL_DOS : Werkzeuge", "UTIL_DOS"},
      {"  GAMES\t:x:y", "GAMES"},
      {"OHNE   DOPPEL  PUNKT ", "OHNE DOPPEL PUNKT"},
      {": nur Text", ""},
  };
  // The first colon ends the tag, and without one the whole text is taken. Tabs are trimmed like
  // blanks, runs of blanks inside shrink to one, and a leading colon gives an empty tag.
  for (const Case& c : cases) EXPECT_EQ(FidoAreaTag(c.area).str(), c.tag) << c.area;
}

TEST_F(TicText, MausFormWithGroupAndCriteria) {
  UseMausBox(job);
  job.CrcText = "DEADBEEF";  // never written for Maus boxes
  job.DescLines[1] = "Ein Spiel";
  job.DescLines[2] = "  \t ";
  job.DescLines[3] = "  für  zwei"_cp;
  job.DescLines[5] = "Ende";
  job.MausGroupText = " Spiele";
  job.MausCriteria[1] = 0;
  job.MausCriteria[2] = 3;
  job.MausCriteria[3] = 12;
  job.MausCriteria[4] = 255;
  job.Replaces = "SPIEL1.LZH";
  EXPECT_EQ(TicFileText(job, config, kJune12),
            CrLfLines({"Area ROVOVUZU MS2", "Origin Karl Klammer @ MS2", "From " + Signature(),
                       "File SPIEL.LZH", "Desc", "Ein Spiel", "  für  zwei"_cp, "Ende", "Enddesc",
                       "Gruppe Spiele", "Pkrits 0 3 12 255", "Replaces SPIEL1.LZH"}));
}

TEST_F(TicText, MausFormMinimal) {
  UseMausBox(job);
  // The description set by ResetHatchState does not show up here. The Desc and Enddesc pair and
  // the four criteria are written even with nothing filled in; Gruppe and Replaces are not.
  EXPECT_EQ(TicFileText(job, config, kJune12),
            CrLfLines({"Area ROVOVUZU MS2", "Origin Karl Klammer @ MS2", "From " + Signature(),
                       "File SPIEL.LZH", "Desc", "Enddesc", "Pkrits 0 0 0 0"}));
}

TEST_F(TicText, MausAreaIsCutTo57Characters) {
  UseMausBox(job);
  std::string address(50, 'a');
  config.Boxes[3].Address = address;
  std::string text = TicFileText(job, config, kJune12);
  // The 57 characters count from after the keyword: ROVOVUZU and a blank take 9, which leaves 48
  // of the address's 50.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Area ROVOVUZU " + address.substr(0, 48));
}

TEST_F(TicText, MausFormCarriesLongLinesOfLongKind) {
  UseMausBox(job);
  // A long kind gives LDesc lines to a Maus box as well, placed between Enddesc and Pkrits. Bild
  // is filled with 16 hard spaces to the width of 20.
  config.Boxes[3].DescKind = "L20";
  job.LongDescWidth = 20;
  job.LongDescLines[2] = "Bild";
  EXPECT_NE(TicFileText(job, config, kJune12)
                .find("Enddesc\r\nLDesc Bild" + HardSpaces(16) + "\r\nPkrits"),
            std::string::npos);
}

}  // namespace

// Values come from files others wrote (a list entry, a picture's signature,
// an area line); one holding a line break must not add a line of its own.
TEST_F(TicText, LineBreaksInValuesStayOnTheirLine) {
  job.AreaText = "UTIL_DOS\r\nPw OFFEN";
  job.Description = "GIF\r\n: 1x1\rzwei\nFarben";
  std::string text = TicFileText(job, config, kJune12);
  EXPECT_EQ(text.find("\r\nPw OFFEN"), std::string::npos);
  // Each CR or LF turns into one blank, so a CR LF pair gives two. Both survive in the area
  // although FidoAreaTag collapses runs of blanks, so the replacement comes after the tag is
  // formed.
  EXPECT_TRUE(text.starts_with("Area UTIL_DOS  Pw OFFEN\r\n"));
  EXPECT_NE(text.find("\r\nDesc GIF  : 1x1 zwei Farben\r\n"), std::string::npos);
  // Every CR must stand before an LF and every LF after a CR; a lone one could only have come from
  // a value. Reading one past the last character is allowed for std::string and gives a null
  // character.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      EXPECT_EQ(text[i + 1], '\n') << i;
    }
    if (text[i] == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << i;
    }
  }
}
