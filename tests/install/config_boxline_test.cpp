#include <gtest/gtest.h>

#include "install/config.h"

namespace {

struct BoxLineCase {
  const char* line;
  const char* name;
  const char* address;
  const char* descKind;
  const char* boxFile;
  const char* ownAddress;
};

TEST(BoxLine, FieldsOfTheLine) {
  const BoxLineCase cases[] = {
      {"Fido-Box@2:999/99,L30>2:999/99.7", "Fido-Box@2:999/99", "2:999/99", "L30", "09990099.bfg",
       "2:999/99.7"},
      {"B@2:2454/5,K L", "B@2:2454/5", "2:2454/5", "L45", "24540005.bfg", ""},
      {"B@2:2454/5,L99", "B@2:2454/5", "2:2454/5", "L45", "24540005.bfg", ""},
      {"B@2:2454/5,L05", "B@2:2454/5", "2:2454/5", "L20", "24540005.bfg", ""},
      {"B@2:2454/5,l25", "B@2:2454/5", "2:2454/5", "L25", "24540005.bfg", ""},
      {"B@2:2454/5,M", "B@2:2454/5", "2:2454/5", "M", "24540005.bfg", ""},
      {"B@2:2454/5,k", "B@2:2454/5", "2:2454/5", "K", "24540005.bfg", ""},
      // One digit after L is no width: the full width.
      {"B@2:2454/5,L3", "B@2:2454/5", "2:2454/5", "L45", "24540005.bfg", ""},
      {"B@2:2454/5,L3 ", "B@2:2454/5", "2:2454/5", "L45", "24540005.bfg", ""},
      {"B@2:2454/5,L", "B@2:2454/5", "2:2454/5", "L45", "24540005.bfg", ""},
      // The last letter wins, also inside the own address; a K resets the width.
      {"B@2:2454/5,L30 K", "B@2:2454/5", "2:2454/5", "K", "24540005.bfg", ""},
      {"B@2:2454/5,K>Punkt eins", "B@2:2454/5", "2:2454/5", "K", "24540005.bfg", "Punkt eins"},
      {"B@2:2454/5,K>Heim", "B@2:2454/5", "2:2454/5", "M", "24540005.bfg", "Heim"},
      // No letter after the comma: no kind.
      {"B@2:2454/5,  ", "B@2:2454/5", "2:2454/5", "", "24540005.bfg", ""},
      // Letters before the comma do not count.
      {"Linux-Box@2:999/1,", "Linux-Box@2:999/1", "2:999/1", "", "09990001.bfg", ""},
      // The own address: 20 characters after ">", trimmed and collapsed.
      {"B@2:999/99,K>  2:999/99.7 \t  point x y", "B@2:999/99", "2:999/99", "K", "09990099.bfg",
       "2:999/99.7 poin"},
      // Zone-less address and a node of more than four digits.
      {"B@999/12345,K", "B@999/12345", "999/12345", "K", "09991234.bfg", ""},
      // Maus boxes: the name in any case; the box file is the address.
      {"Programme saug tausch@HAMBURG2,K", "Programme saug tausch@HAMBURG2", "HAMBURG2", "M",
       "HAMBURG2.bfg", ""},
      {"Software SAUG TAUSCH@MUENSTERLAND,L30", "Software SAUG TAUSCH@MUENSTERLAND", "MUENSTERLAND",
       "M", "MUENSTER.bfg", ""},
  };
  for (const BoxLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    BoxEntry box;
    ASSERT_TRUE(ParseBoxLine(c.line, box));
    EXPECT_EQ(box.Name.sv(), c.name);
    EXPECT_EQ(box.Address.sv(), c.address);
    EXPECT_EQ(box.DescKind.sv(), c.descKind);
    EXPECT_EQ(box.BoxFile.sv(), c.boxFile);
    EXPECT_EQ(box.OwnAddress.sv(), c.ownAddress);
  }
}

TEST(BoxLine, LongNetStaysWholeInTheBoxFileName) {
  BoxEntry box;
  ASSERT_TRUE(ParseBoxLine("B@2:24540/5,K", box));
  // Eight digits and the extension do not fit the 12-character field.
  EXPECT_EQ(box.BoxFile.sv(), "245400005.bf");
}

TEST(BoxLine, WithoutCommaThereIsNoDescriptionKind) {
  BoxEntry box;
  EXPECT_FALSE(ParseBoxLine("Fido@2:999/99 K", box));
}

TEST(BoxLine, MausBoxNames) {
  EXPECT_TRUE(IsMausBoxName("Programme Saug Tausch@X"));
  EXPECT_FALSE(IsMausBoxName("Programme SAUGTAUSCH@X"));
}

TEST(ConfigValues, DirectoryValue) {
  EXPECT_EQ(DirectoryValue("INBOUND=C:\\FILES\\NEU").sv(), "C:\\FILES\\NEU\\");
  EXPECT_EQ(DirectoryValue("INBOUND =\t C:\\X\\ \t").sv(), "C:\\X\\");
  EXPECT_EQ(DirectoryValue("OUTBOUND=C:\\A=B").sv(), "C:\\A=B\\");
}

TEST(ConfigValues, ColourLine) {
  struct {
    const char* line;
    std::uint8_t colours[9];
  } cases[] = {
      {"Dialog=112 112 126  30  47   0  48   7  62 ", {112, 112, 126, 30, 47, 0, 48, 7, 62}},
      // A digit followed by blanks, a letter, a number above 255, a short line.
      {"Dialog=1   112 x12 300  47", {0, 112, 0, 44, 47, 0, 0, 0, 0}},
      {"Dialog=", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::uint8_t colours[10] = {};
    SetDefaultColours(colours);
    ParseColourLine(c.line, colours);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(colours[i], c.colours[i - 1]) << "entry " << i;
  }
}

TEST(ConfigValues, DecimalValue) {
  long v = 0;
  EXPECT_TRUE(DecimalValue("  42", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(DecimalValue("-1", v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(DecimalValue("42 ", v));
  EXPECT_FALSE(DecimalValue("", v));
  EXPECT_FALSE(DecimalValue("4x", v));
  EXPECT_FALSE(DecimalValue("99999999999", v));
}

}  // namespace
