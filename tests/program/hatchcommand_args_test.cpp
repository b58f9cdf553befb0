// The pure pieces of keldrin --hatch: its command line, the box and area it
// names, and the descriptions as the editors' fields would hold them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/config.h"
#include "platform/cp437.h"
#include "program/hatchcommand.h"

namespace {

using Args = std::vector<std::string>;

TEST(HatchCommandLine, TakesPositionalsAndOptionsInAnyOrder) {
  HatchCommand cmd;
  // The first two positionals become box and area and the rest are files, wherever options stand
  // between them. --criteria collects values up to the next option, here "1" and "Spiel" before
  // --dry-run. A bare "--" ends the options and is itself dropped, which is how --C.ZIP gets in as
  // a file name.
  ASSERT_FALSE(ParseHatchCommand({"1", "--desc", "Neu -DEL", "AREA", "A.ZIP", "-del", "B.ZIP",
                                  "--criteria", "1", "Spiel", "--dry-run", "--", "--C.ZIP"},
                                 cmd));
  EXPECT_EQ(cmd.Box, "1");
  EXPECT_EQ(cmd.Area, "AREA");
  EXPECT_EQ(cmd.Files, (Args{"A.ZIP", "B.ZIP", "--C.ZIP"}));
  // A switch inside a description is part of it, not a switch.
  EXPECT_EQ(cmd.Desc, "Neu -DEL");
  // Switches are held in upper case, whatever case they were typed in.
  EXPECT_EQ(cmd.Switches, "-DEL");
  EXPECT_EQ(cmd.Criteria, (Args{"1", "Spiel"}));
  EXPECT_TRUE(cmd.DryRun);
}

TEST(HatchCommandLine, RefusesWhatItCannotTake) {
  struct Case {
    Args In;
    const char* Says;
  };
  // An option is not taken as the value of the one before it, so "--desc --dry-run" fails like a
  // --desc at the very end.
  const Case cases[] = {
      {{"1", "AREA"}, "mindestens eine Datei"},
      {{"1", "AREA", "A", "--desc"}, "Nach --desc fehlt der Wert"},
      {{"1", "AREA", "A", "--desc", "--dry-run"}, "Nach --desc fehlt der Wert"},
      {{"1", "AREA", "A", "--desc", "x", "--desc", "y"}, "--desc steht zweimal"},
      {{"1", "AREA", "A", "--desc-from", "rar"}, "diz, bbs, ion und picture"},
      {{"1", "AREA", "A", "--desc", "x", "--desc-from", "diz"}, "schließen einander aus"},
      {{"1", "AREA", "A", "--long-desc-file", "f", "--desc-from", "bbs"}, "schließen einander aus"},
      {{"1", "AREA", "A", "-AUTO"}, "Unbekannte Angabe -AUTO"},
      {{"1", "AREA", "A", "--criteria"}, "Nach --criteria fehlt"},
  };
  for (const Case& c : cases) {
    HatchCommand cmd;
    HatchRefusal r = ParseHatchCommand(c.In, cmd);
    // These refusals share code 70, so the text alone tells them apart. It is searched for a
    // telling part rather than compared whole.
    EXPECT_EQ(r.Code, 70) << c.Says;
    EXPECT_NE(r.Line.find(c.Says), std::string::npos) << r.Line;
  }
}

// Boxes count from 1. Boxes 1 and 3 share an address on purpose, so that a search by address can
// be ambiguous, and the three kinds K, M and L30 give the description tests their different line
// widths.
HatchConfigRec Boxes() {
  HatchConfigRec c;
  c.BoxCount = 3;
  ParseBoxLine("Fido-Box@2:999/99,K", c.Boxes[1]);
  ParseBoxLine("Technik@2:2454/5,M", c.Boxes[2]);
  ParseBoxLine("Zweite Fido@2:999/99,L30", c.Boxes[3]);
  return c;
}

TEST(HatchBox, ByNumberAddressOrName) {
  const HatchConfigRec c = Boxes();
  struct Case {
    const char* Arg;
    int Box;
  };
  // "4" lies past BoxCount and "0" below the first box. A name joined to an address must match in
  // both parts: "Technik@x" finds nothing although the name alone would.
  const Case cases[] = {{"2", 2},           {"3", 3},        {"2:2454/5", 2},
                        {"fido-box", 1},    {"TECHNIK", 2},  {"Technik@2:2454/5", 2},
                        {"zweite fido", 3}, {"4", 0},        {"0", 0},
                        {"2:999/99", 0},    {"Technik@x", 0}};
  for (const Case& k : cases) {
    HatchRefusal r;
    EXPECT_EQ(FindBox(c, k.Arg, r), k.Box) << k.Arg;
    // A box that is found leaves the refusal's code at 0; a failed search returns 0 as the box and
    // sets 71.
    EXPECT_EQ(r.Code, k.Box ? 0 : 71) << k.Arg;
  }
  // Two boxes share the address: it names neither.
  HatchRefusal r;
  FindBox(c, "2:999/99", r);
  EXPECT_NE(r.Line.find("nicht eindeutig"), std::string::npos) << r.Line;
}

// The tag is what stands before the colon, or the whole entry without one, compared without its
// outer blanks. The entry comes back as it is held, blanks included. A part of a tag is no match:
// "DEMO" begins two entries and finds neither.
TEST(HatchArea, ByTagInAnyCase) {
  const std::vector<Str<79>> areas = {"DEMOUTIL:Utilities", "  DEMO TEXT :Texte", "FUNK"};
  EXPECT_EQ(FindArea(areas, "demoutil")->sv(), "DEMOUTIL:Utilities");
  EXPECT_EQ(FindArea(areas, "DEMO TEXT")->sv(), "  DEMO TEXT :Texte");
  EXPECT_EQ(FindArea(areas, "funk")->sv(), "FUNK");
  EXPECT_FALSE(FindArea(areas, "DEMO"));
  EXPECT_FALSE(FindArea(areas, "Utilities"));
}

TEST(HatchTyping, AsTheFieldEditorEntersIt) {
  std::size_t wanted = 0;
  // Umlauts a field does not take become two letters; what CP437 lacks goes.
  EXPECT_EQ(TypedText("Größe € ok", 28, 126, 80, wanted).sv(), "Groesse  ok");
  // The count is taken after the conversion: "Groesse" has 7 characters, then come the two blanks
  // left around the dropped sign and 2 for "ok", 11 in all.
  EXPECT_EQ(wanted, 11u);
  // A field that takes them keeps them as CP437.
  EXPECT_EQ(TypedText("Größe", 28, 254, 80, wanted).sv(),
            "Gr\x94\xE1"
            "e");
  // Control characters are no typing.
  EXPECT_EQ(TypedText("a\tb\x01", 28, 126, 80, wanted).sv(), "ab");
  // The wanted length goes on counting past the field's 250, which lets a caller tell a text that
  // was cut from one that fitted.
  TypedText(std::string(300, 'x'), 28, 126, 250, wanted);
  EXPECT_EQ(wanted, 300u);
}

TEST(HatchDescription, FillsTheLinesOfTheBoxKind) {
  HatchConfigRec c = Boxes();
  // Box 4 lies past BoxCount, which does no harm here because the cases index the array directly
  // instead of searching it.
  ParseBoxLine("Programme SAUG TAUSCH@HH2,M", c.Boxes[4]);
  struct Case {
    const char* Name;
    int Box;
    bool Maus;
    std::string Typed;
    int Code;
    std::vector<std::string> Lines;  // DescLines 1..n as held
    std::string Description;
  };
  const std::string fifty(50, 'a'), sixty(60, 'b');
  // The lines keep the blanks as typed and are padded to the field's width: "Neu  und   gut" has
  // 14 characters, so 36 blanks follow. The description folds runs of blanks into one. An empty
  // Lines means that only the description is checked. Kind L leaves the description empty at this
  // stage.
  const Case cases[] = {
      {"K: one line of 50",
       1,
       false,
       "Neu  und   gut",
       0,
       {"Neu  und   gut" + std::string(36, ' ')},
       "Neu und gut"},
      {"K: full", 1, false, fifty, 0, {fifty}, fifty},
      {"K: one over", 1, false, fifty + "x", 76, {}, ""},
      {"M: lines cut at 50",
       2,
       false,
       fifty + "cd",
       0,
       {fifty, "cd" + std::string(48, ' ')},
       fifty + "cd"},
      {"M: five lines full", 2, false, std::string(250, 'm'), 0, {}, std::string(250, 'm')},
      {"M: over five lines", 2, false, std::string(251, 'm'), 76, {}, ""},
      {"Maus: lines of 60",
       4,
       true,
       sixty + "c",
       0,
       {sixty, "c" + std::string(59, ' ')},
       sixty + "c"},
      // 300 characters fit the Maus lines; the description keeps its 255.
      {"Maus: cut to 255", 4, true, std::string(300, 'z'), 0, {}, std::string(255, 'z')},
      {"L: the short description", 3, false, "Kurz", 0, {"Kurz" + std::string(41, ' ')}, ""},
      {"L: over 45", 3, false, std::string(46, 'k'), 76, {}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    HatchJobRec job;
    job.IsMaus = k.Maus;
    HatchRefusal r = FillTypedDescription(job, c.Boxes[k.Box], k.Typed);
    EXPECT_EQ(r.Code, k.Code) << r.Line;
    if (r) continue;
    for (std::size_t i = 0; i < k.Lines.size(); ++i)
      EXPECT_EQ(job.DescLines[i + 1].sv(), k.Lines[i]) << i + 1;
    EXPECT_EQ(job.Description.sv(), k.Description);
  }
}

TEST(HatchDescription, LongLinesFromAFile) {
  const HatchConfigRec c = Boxes();  // box 3 is of kind L30
  HatchJobRec job;
  // Each line is padded to 30, the width in the box's kind. The carriage return goes, a tab
  // becomes one blank, and an empty line between others keeps its place so that the text below it
  // does not move up.
  ASSERT_FALSE(FillLongLines(job, c.Boxes[3], "Erste\r\n\n\tDritte   \nÄnderung\n\n\n"));
  EXPECT_EQ(job.LongDescWidth, 30);
  EXPECT_EQ(job.LongDescLines[1].sv(), "Erste" + std::string(25, ' '));
  EXPECT_EQ(job.LongDescLines[2].sv(), "");
  EXPECT_EQ(job.LongDescLines[3].sv(), " Dritte" + std::string(23, ' '));
  EXPECT_EQ(job.LongDescLines[4].sv(),
            "\x8E"
            "nderung" +
                std::string(22, ' '));
  EXPECT_EQ(job.LongDescLines[5].sv(), "");
  FinishLongDescription(job);
  // Without a short description the first long line stands for it.
  EXPECT_EQ(job.Description.sv(), "Erste");

  std::string lines;
  // 25 lines are more than a job takes, and the text is refused as a whole.
  for (int i = 0; i < 25; ++i) lines += "x\n";
  EXPECT_EQ(FillLongLines(job, c.Boxes[3], lines).Code, 76);
  // Trailing blanks do not count against the width, other characters do.
  EXPECT_FALSE(FillLongLines(job, c.Boxes[3], std::string(30, 'w') + "    \n"));
  EXPECT_EQ(FillLongLines(job, c.Boxes[3], std::string(31, 'w')).Code, 76);
}

TEST(HatchReplaces, TheNameAloneInTwelveCharacters) {
  const HatchConfigRec c = Boxes();
  HatchJobRec job;
  // Both kinds of slash end the directory part. The limit applies to what is left: TOOL-1.ZIP has
  // 10 characters, VIEL-ZU-LANG.ZIP has 16 and is refused.
  ASSERT_FALSE(FillReplaces(job, c.Boxes[1], "C:\\FILES\\ALT\\TOOL-1.ZIP"));
  EXPECT_EQ(job.Replaces.sv(), "TOOL-1.ZIP");
  ASSERT_FALSE(FillReplaces(job, c.Boxes[1], "/srv/alt/OLD.ZIP"));
  EXPECT_EQ(job.Replaces.sv(), "OLD.ZIP");
  EXPECT_EQ(FillReplaces(job, c.Boxes[1], "VIEL-ZU-LANG.ZIP").Code, 76);
}

TEST(HatchChoice, ByNumberNameOrLetter) {
  const std::vector<Str<57>> groups = {"DOS-Utilities", "Spiele", "Grafik", "Sonstiges"};
  // Numbers count from 1, so "5" is past the four groups. A name must be complete: "Spiel" is
  // longer than one letter and is not tried as a beginning. The last argument decides whether a
  // single letter may stand for an entry.
  EXPECT_EQ(FindChoice(groups, "2", true), 2);
  EXPECT_EQ(FindChoice(groups, "grafik", true), 3);
  // A letter leads to the first entry it begins, as the list's search does.
  EXPECT_EQ(FindChoice(groups, "s", true), 2);
  EXPECT_EQ(FindChoice(groups, "s", false), std::nullopt);
  EXPECT_EQ(FindChoice(groups, "5", true), std::nullopt);
  EXPECT_EQ(FindChoice(groups, "Spiel", true), std::nullopt);
}

}  // namespace
