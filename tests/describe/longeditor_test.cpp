// The long description editor: the scrolling window over 24 lines, line
// splits and joins, palettes, and the short description.
#include "describe/longeditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describe_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "tui/keyboard.h"
#include "tui/textutil.h"

namespace {

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}
std::string L(const HatchJobRec& job, int i) {
  return TrimText(job.LongDescLines[i], false).str();
}

TEST(LongLines, OpenDeleteAndWidths) {
  HatchJobRec Job;
  for (int i = 1; i <= 24; ++i) Job.LongDescLines[i] = std::to_string(i);
  OpenLineAt(Job, 3);
  EXPECT_EQ(L(Job, 3), "3") << "the opened line keeps its text";
  EXPECT_EQ(L(Job, 4), "3");
  EXPECT_EQ(L(Job, 24), "23");
  DeleteLineAt(Job, 3);
  EXPECT_EQ(L(Job, 3), "3");
  EXPECT_EQ(L(Job, 4), "4");
  EXPECT_EQ(L(Job, 23), "23");
  EXPECT_EQ(L(Job, 24), "");
  EXPECT_EQ(LongWidthOfKind("L45"), 45);
  EXPECT_EQ(LongWidthOfKind("L20"), 20);
  EXPECT_EQ(LongWidthOfKind(""), 45);
  EXPECT_EQ(PaletteChar(2, 2), 0xB1);
  EXPECT_EQ(PaletteChar(3, 5), 0xC0);
  EXPECT_EQ(PaletteChar(8, 2), 0xE0);
  EXPECT_EQ(PaletteChar(10, 10), 0xFA);
}

class LongEditorTest : public DescribeTest {
 protected:
  void SetUp() override {
    DescribeTest::SetUp();
    UseBox("L30");
    UseFile("FOO.TXT");
    WriteFile("IN/FOO.TXT", "text");
  }
  void Run() {
    try {
      Result = EditLongDescription(Job, Config, Describe);
    } catch (const HeadlessOutOfKeys&) {
      ADD_FAILURE() << "the editor did not end";
    }
  }
  DescEditEnd Result;
  void Numbered() {
    for (int i = 1; i <= 24; ++i) Job.LongDescLines[i] = "Zeile " + std::to_string(i);
  }
  // Window row k (1..6) as shown.
  std::string Window(int k, int width = 30) const { return Row(8 + k, 22, width); }
};

TEST_F(LongEditorTest, LayoutPaletteLineAndShortDescFromLineOne) {
  Type("Erste lange Zeile");
  std::string palette;
  HeadlessDo([&] { palette = Row(15, 22, 45); });
  Key(10);
  Run();
  EXPECT_EQ(Result.Ended.Char, 10);
  EXPECT_EQ(Job.LongDescWidth, 30);
  EXPECT_EQ(Row(6, 11, 30), "Bitte Beschreibungen eingeben:");
  EXPECT_EQ(Row(4, 46, 9), "Ersetzt: ");
  EXPECT_EQ(Row(7, 11, 11), "ShortDesc: ");
  EXPECT_EQ(Row(9, 11, 10), "LongDesc: ");
  EXPECT_EQ(palette.substr(0, 10), " 2=\xB1  3=\xB2 ");
  EXPECT_EQ(palette.substr(40, 5), " 0=\xF9 ");
  EXPECT_EQ(Row(15, 22, 45), Repeat(' ', 45)) << "the palette goes with the editor";
  EXPECT_EQ(ScreenText(53, Top() + 14, 1), "\x19") << "more lines below the window";
  EXPECT_EQ(ScreenAttr(53, Top() + 14), kTestColours[5]);
  EXPECT_EQ(ScreenText(53, Top() + 9, 1), " ");
  EXPECT_EQ(Job.DescLines[1].str(), "Erste lange Zeile" + Repeat(' ', 13));
  EXPECT_EQ(Job.Description.str(), "Erste lange Zeile");
  EXPECT_EQ(Row(7, 22, 17), "Erste lange Zeile");
}

TEST_F(LongEditorTest, EnterSplitsTheLineAtTheCursor) {
  Numbered();
  Job.LongDescLines[3] = "links rechts";
  Ext(kKeyDown);
  Ext(kKeyDown);
  for (int i = 0; i < 6; ++i) Ext(kKeyRight);
  Key('\r');
  Type("neu ");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 3), "links");
  EXPECT_EQ(L(Job, 4), "neu rechts");
  EXPECT_EQ(L(Job, 5), "Zeile 4");
  EXPECT_EQ(L(Job, 24), "Zeile 23");
  EXPECT_EQ(Window(4, 10), "neu rechts");
}

TEST_F(LongEditorTest, CtrlNOpensAndCtrlYDeletesALine) {
  Numbered();
  Ext(kKeyDown);  // line 2
  Key(14);        // blank line 2
  Ext(kKeyDown);  // line 3 = old line 2
  Ext(kKeyDown);  // line 4 = old line 3
  Key(25);        // deleted
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "Zeile 1");
  EXPECT_EQ(L(Job, 2), "");
  EXPECT_EQ(L(Job, 3), "Zeile 2");
  EXPECT_EQ(L(Job, 4), "Zeile 4");
  EXPECT_EQ(L(Job, 23), "Zeile 23");
  EXPECT_EQ(L(Job, 24), "");
}

TEST_F(LongEditorTest, PagesAndTheScrollingWindow) {
  Numbered();
  Ext(kKeyCtrlPgDn);  // line 24, window row 6
  for (int i = 0; i < 4; ++i) Ext(kKeyUp);
  Ext(kKeyPgDn);  // from line 20 at window row 2
  Type("!");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 24), "Zeile 24!") << "Ctrl-PgDn puts the cursor behind the text";
  EXPECT_EQ(Window(1, 8), "Zeile 19");
  EXPECT_EQ(Window(6, 9), "Zeile 24!");
  EXPECT_EQ(ScreenText(53, Top() + 9, 1), "\x18");
  EXPECT_EQ(ScreenText(53, Top() + 14, 1), " ");
}

TEST_F(LongEditorTest, PageUpAndCtrlPageUp) {
  Numbered();
  for (int i = 0; i < 10; ++i) Ext(kKeyDown);  // line 11 at window row 6
  Ext(kKeyPgUp);                               // line 5, window from line 0: back to 1
  Type("a");
  Ext(kKeyPgDn);
  Ext(kKeyPgDn);  // line 13 at window row 1
  Type("b");
  Ext(kKeyCtrlPgUp);
  Type("c");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "caZeile 1");
  EXPECT_EQ(L(Job, 13), "Zbeile 13") << "the column is kept";
}

TEST_F(LongEditorTest, PalettesTypeSpecialCharactersAndStayForTheNextFile) {
  Ext(KeyF(2));
  Ext(KeyCtrlF(8));
  Ext(KeyF(2));
  Ext(KeyCtrlF(10));
  Ext(KeyF(10));
  Ext(kKeyUp);  // ShortDesc: the palette characters are not allowed there
  Ext(KeyF(3));
  Type("kurz");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "\xB1\xE0\xFA");
  EXPECT_EQ(TrimText(Job.DescLines[1], false).str(), "kurz");
  EXPECT_EQ(Describe.Palette, 10);
  Job = HatchJobRec{};
  Job.BoxNo = 1;
  UseFile("FOO.TXT");
  Ext(KeyF(2));
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "\xF2");
}

TEST_F(LongEditorTest, UpDownTabAndTheRememberedLine) {
  Numbered();
  for (int i = 0; i < 9; ++i) Ext(kKeyDown);  // line 10
  Key('\t');                                  // Replaces, line 10 remembered
  Type("ALT.ZIP");
  Ext(kKeyDown);  // ShortDesc
  Type("Kurz");
  Ext(kKeyDown);  // back to line 10
  Type("x");
  Ext(kKeyCtrlPgUp);
  Ext(kKeyUp);    // line 1 to ShortDesc remembers line 1
  Ext(kKeyDown);  // line 1
  Type("y");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 10), "Zeilxe 10") << "the column of ShortDesc is kept";
  EXPECT_EQ(L(Job, 1), "yZeile 1");
  EXPECT_EQ(Job.Replaces.str(), "ALT.ZIP");
  EXPECT_EQ(Job.Description.str(), "Kurz");
}

TEST_F(LongEditorTest, AFullLineRefusesTypingAndKeepsItsLastCharacter) {
  Job.LongDescLines[1] = Repeat('a', 29) + "Z";
  Job.LongDescLines[2] = Repeat('b', 29);
  Type("x");      // refused on the full line
  Ext(kKeyDown);  // line 2 at position 1
  Ext(kKeyEnd);
  Type("!");  // fills line 2 exactly and moves on
  Type("c");  // line 3
  Key(27);
  Run();
  EXPECT_EQ(Job.LongDescLines[1].str(), Repeat('a', 29) + "Z");
  EXPECT_EQ(HeadlessBells(), 1);
  EXPECT_EQ(Job.LongDescLines[2].str(), Repeat('b', 29) + "!");
  EXPECT_EQ(L(Job, 3), "c");
}

TEST_F(LongEditorTest, BackspaceAtTheStartJoinsOnlyWhenBothFit) {
  Job.LongDescLines[4] = "vier";
  Job.LongDescLines[5] = "fuenf";
  Job.LongDescLines[6] = Repeat('s', 28);
  Job.LongDescLines[7] = "sieben";
  for (int i = 0; i < 4; ++i) Ext(kKeyDown);  // line 5
  Key(8);                                     // joins line 4: "vierfuenf"
  Type("-");                                  // typed at the join
  Ext(kKeyDown);                              // line 5 = old line 6
  Ext(kKeyDown);                              // line 6 = old line 7
  Ext(kKeyHome);
  Key(8);  // 28 + 6 characters do not fit
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 4), "vier-fuenf");
  EXPECT_EQ(L(Job, 5), Repeat('s', 28));
  EXPECT_EQ(L(Job, 6), "sieben");
}

TEST_F(LongEditorTest, DelPullsUpAShortLineAndRemovesABlankOne) {
  Job.LongDescLines[1] = "oben";
  Job.LongDescLines[2] = "unten";
  Job.LongDescLines[4] = "vier";
  Ext(kKeyEnd);
  Ext(kKeyDel);  // at the end of line 1: line 2 joins
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "obenunten");
  EXPECT_EQ(L(Job, 2), "");
  EXPECT_EQ(L(Job, 3), "vier");

  Job.LongDescLines[2] = "";
  Job.LongDescLines[3] = "drei";
  Job.LongDescLines[4] = "";
  Ext(kKeyDown);  // line 2, blank
  Ext(kKeyDel);   // the next pass deletes it
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 2), "drei");
  EXPECT_EQ(L(Job, 1), "obenunten");
}

TEST_F(LongEditorTest, DelOnUnmovedLineEmptiesIt) {
  Job.LongDescLines[1] = "weg damit";
  Job.LongDescLines[2] = "bleibt";
  Ext(kKeyDel);
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "");
  EXPECT_EQ(L(Job, 2), "bleibt");
}

TEST_F(LongEditorTest, FilesBbsImportFromTheCurrentLine) {
  WriteFile("IN/FILES.BBS",
            CrLf({"FOO.TXT  [02] Ein Text, der ueber mehrere Zeilen laufen muss", "+ weiter"}));
  Ext(kKeyDown);
  Ext(KeyAltLetter('f'));
  Type(">");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), ">");
  EXPECT_EQ(L(Job, 2), "Ein Text, der ueber mehrere");
  EXPECT_EQ(L(Job, 3), "Zeilen laufen muss");
  EXPECT_EQ(L(Job, 4), "weiter");
  EXPECT_EQ(Job.Description.str(), ">") << "an empty ShortDesc takes line 1 on leaving";
}

// Lines wider than the long lines are wrapped at blanks into the following
// ones; control characters of the file never reach the lines.
TEST_F(LongEditorTest, AltIReadsFileIdIntoTheLines) {
  if (!HaveProgram("zip") || !HaveProgram("unzip")) GTEST_SKIP() << "zip/unzip missing";
  Config.ScratchDir = "C:\\TMP\\";
  UseBox("L20");
  WriteFile("SRC/FILE_ID.DIZ", CrLf({"\x9A"
                                     "ber das Werkzeug und mehr",
                                     "", "Zweite\tZeile\x1B\x07", "Einwortlaengeralszwanzig"}));
  HostShell("cd '" + HostFile("SRC") + "' && zip -q '" + HostFile("IN/TOOL.ZIP") + "' FILE_ID.DIZ");
  UseFile("TOOL.ZIP");
  Job.LongDescLines[8] = "bleibt";
  Ext(KeyAltLetter('i'));
  Key(27);
  Run();
  std::string expected[] = {
      "\x9A"
      "ber das Werkzeug",
      "und mehr",
      "",
      "Zweite Zeile",
      "Einwortlaengeralszwa",
      "nzig",
      "",
      "bleibt"};
  for (int i = 1; i <= 8; ++i) {
    std::string want = expected[i - 1];
    if (!want.empty() && i < 8) want.resize(20, ' ');
    EXPECT_EQ(Job.LongDescLines[i].str(), want) << "line " << i;
  }
  EXPECT_EQ(Job.Description.str(), "Ueber das Werkzeug");
  EXPECT_FALSE(FileThere("TMP/FILE_ID.DIZ"));
  EXPECT_EQ(Row(8, 24, 15), "- FILE_ID.DIZ -");
}

// An import that finds no plain FILE_ID.DIZ says so for a moment and leaves
// the lines and the palette line as they were.
TEST_F(LongEditorTest, AltIOnAFileIdDirectorySaysThereIsNone) {
  Config.ScratchDir = "C:\\TMP\\";
  WriteFile("KELDRIN.CRU", CrLf({"EXTENSION TAR", "VIEW tar -tf %A", "EXTRACT tar -xf %A -C %P %F",
                                 "END ARCHIVER"}));
  MakeDir("SRC/FILE_ID.DIZ");
  WriteFile("SRC/FILE_ID.DIZ/INNEN.TXT", "x");
  ASSERT_EQ(HostShell("cd '" + HostFile("SRC") + "' && tar -cf '" + HostFile("IN/ORDNER.TAR") +
                      "' FILE_ID.DIZ"),
            0);
  UseFile("ORDNER.TAR");
  Job.LongDescLines[1] = "bleibt";
  Ext(KeyAltLetter('i'));
  std::string messageRow, paletteRow;  // before the editor ends and takes its palette
  HeadlessDo([&] {
    messageRow = Row(15, 11, 11);
    paletteRow = Row(15, 22, 10);
  });
  Key(27);
  Run();
  EXPECT_EQ(HeadlessBells(), 1);
  bool shown = false;
  for (const std::string& frame : HeadlessFrames())
    shown = shown || frame.find("Keine FILE_ID.DIZ im Archiv gefunden.") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(TrimText(Job.LongDescLines[1], false).str(), "bleibt");
  EXPECT_EQ(messageRow, std::string(11, ' ')) << "the message is gone again";
  EXPECT_EQ(paletteRow, " 2=\xB1  3=\xB2 ");
  EXPECT_EQ(HostShell("cd '" + HostFile("TMP") + "' && test -z \"$(ls -A)\""), 0);
}

TEST_F(LongEditorTest, AltIOnAPictureWrapsItsLine) {
  UseBox("L20");
  std::string gif = std::string("GIF89a") + '\x80' + '\x02' + '\xE0' + '\x01' + '\xF7' + '\0';
  WriteFile("IN/PIC.GIF", gif);
  UseFile("PIC.GIF");
  Ext(KeyAltLetter('i'));
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "GIF89a: 480x640 256");
  EXPECT_EQ(L(Job, 2), "Farben");
  EXPECT_EQ(Job.Description.str(), "GIF89a: 480x640 256 Farben")
      << "the whole line fits the short description";
}

}  // namespace

// Ctrl-J (what Ctrl-Enter is where the terminal reports it) and F12 end the
// editor from every field, in insert and in overwrite mode: Ctrl-Enter alone
// never arrives from the Linux console or PuTTY.
TEST_F(LongEditorTest, CtrlJAndF12FinishFromEveryField) {
  struct Field {
    const char* what;
    std::vector<std::uint8_t> moves;
  } fields[] = {{"long line", {}}, {"ShortDesc", {kKeyUp}}, {"Replaces", {kKeyUp, kKeyUp}}};
  for (bool insert : {true, false})
    for (const Field& f : fields)
      for (bool f12 : {false, true}) {
        std::string what = std::string(f.what) + (insert ? ", insert" : ", overwrite") +
                           (f12 ? ", F12" : ", Ctrl-J");
        Job = HatchJobRec{};
        UseBox("L30");
        UseFile("FOO.TXT");
        SetInsertActive(insert);
        for (std::uint8_t m : f.moves) Ext(m);
        Type("abc");
        if (f12)
          Ext(KeyF(12));
        else
          Key(10);
        Run();
        EXPECT_EQ(HeadlessKeysLeft(), 0u) << what;
        std::string got = f.moves.empty()       ? L(Job, 1)
                          : f.moves.size() == 1 ? TrimText(Job.DescLines[1], false).str()
                                                : Job.Replaces.str();
        EXPECT_EQ(got, "abc") << what;
      }
}

// As in the short editor: "Ersetzt:" keeps the name behind a typed \ or :.
TEST_F(LongEditorTest, APathTypedIntoErsetztLeavesItsName) {
  for (bool insert : {true, false}) {
    Job = HatchJobRec{};
    UseBox("L30");
    UseFile("FOO.TXT");
    SetInsertActive(insert);
    Ext(kKeyUp);
    Ext(kKeyUp);  // "Ersetzt:"
    Type("C:\\ALT\\LANGD1.ZIP");
    std::string shown;
    HeadlessDo([&] { shown = Row(4, 55, 12); });
    Key(10);
    Run();
    EXPECT_EQ(Job.Replaces.str(), "LANGD1.ZIP") << insert;
    EXPECT_EQ(shown, "LANGD1.ZIP  ") << insert;
  }
}

// Typing (or pasting) past the end of a long line takes the word begun
// there on to the next line, in insert and in overwrite mode.
TEST_F(LongEditorTest, TypingPastTheEndWrapsTheWord) {
  for (bool insert : {true, false}) {
    Job = HatchJobRec{};
    UseBox("L30");
    UseFile("FOO.TXT");
    SetInsertActive(insert);
    Type("Das ist ein langer Satz mit vielen Woertern der umbrechen soll");
    Key(10);
    Run();
    EXPECT_EQ(L(Job, 1), "Das ist ein langer Satz mit") << insert;
    EXPECT_EQ(L(Job, 2), "vielen Woertern der umbrechen") << insert;
    EXPECT_EQ(L(Job, 3), "soll") << insert;
  }
  // A word that ends right at the end of the line stays there.
  for (const char* after : {"", " weiter"}) {
    Job = HatchJobRec{};
    UseBox("L30");
    UseFile("FOO.TXT");
    SetInsertActive(true);
    Type(std::string("Die Zeile ist genau voll: Ende") + after);
    Key(10);
    Run();
    EXPECT_EQ(L(Job, 1), "Die Zeile ist genau voll: Ende") << after;
    EXPECT_EQ(L(Job, 2), TrimText(after, false).str()) << after;
  }
  // A word longer than the line goes on in the next one, as before.
  Job = HatchJobRec{};
  UseBox("L30");
  UseFile("FOO.TXT");
  SetInsertActive(true);
  Type(Repeat('a', 32) + " und");
  Key(10);
  Run();
  EXPECT_EQ(L(Job, 1), Repeat('a', 30));
  EXPECT_EQ(L(Job, 2), "aa und");
}
