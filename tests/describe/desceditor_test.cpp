// The description editor of kinds "K" and "M": the lines as one flowing
// text, the keys between fields, the imports and the assembled description.
#include "describe/desceditor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "describe/desclists.h"
#include "describe_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "tui/keyboard.h"
#include "tui/textutil.h"

namespace {

// Drives the description editor the way a user does: a case fills Job, queues keys with Type, Key
// and Ext, and then Run lets EditDescription consume them, so the keys must be queued before Run.
// Afterwards the lines in Job.DescLines, the assembled Job.Description, Job.Replaces, screen rows
// and the bell count are compared. The first cases call the flow and assembly functions directly,
// without keys. A second fixture adds archives packed by host tools, for the keys that read and
// write FILE_ID.DIZ. Lines and cursor positions count from 1.
std::string L(const HatchJobRec& job, int i) {
  return job.DescLines[i].str();
}

// n must not be negative: the cast to size_t would turn it into a huge length.
std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

TEST(DescFlow, PushedCharactersFlowDownAndLineFiveDropsThem) {
  HatchJobRec Job;
  Job.DescLines[2] = Repeat('b', 10);
  Job.DescLines[3] = "c";
  FlowDown(Job, 1, "X", 10);
  EXPECT_EQ(L(Job, 2), "X" + Repeat('b', 9));
  EXPECT_EQ(L(Job, 3), "bc") << "a short line takes the character and grows";
  EXPECT_EQ(L(Job, 4), "");
  for (int i = 2; i <= 5; ++i) Job.DescLines[i] = Repeat(static_cast<char>('0' + i), 10);
  FlowDown(Job, 1, "X", 10);
  EXPECT_EQ(L(Job, 2), "X222222222");
  EXPECT_EQ(L(Job, 5), "4555555555") << "the last 5 is dropped";
}

TEST(DescFlow, TextFlowsUpByOneCharacter) {
  HatchJobRec Job;
  Job.DescLines[1] = "abc       ";  // the field editor appended a blank
  Job.DescLines[2] = "defghijklm";
  Job.DescLines[3] = "no";
  FlowUp(Job, 1, 10);
  EXPECT_EQ(L(Job, 1), "abc      d");
  EXPECT_EQ(L(Job, 2), "efghijklmn");
  EXPECT_EQ(L(Job, 3), "o");
  Job.DescLines[4] = "";
  Job.DescLines[5] = "z";
  FlowUp(Job, 3, 10);
  EXPECT_EQ(L(Job, 3), "o") << "nothing below it is lost";
  EXPECT_EQ(L(Job, 4), "z");
  EXPECT_EQ(L(Job, 5), "");
}

TEST(DescFlow, SpreadDeleteAndAssemble) {
  HatchJobRec Job;
  SpreadImportText(Job, Repeat('i', 120), 50);
  EXPECT_EQ(L(Job, 1), Repeat('i', 50));
  EXPECT_EQ(L(Job, 2), Repeat('i', 50));
  EXPECT_EQ(L(Job, 3), Repeat('i', 20));
  EXPECT_EQ(L(Job, 4), "");
  // Lines of 50, 50 and 20 characters become 50 and 20: the lines below the deleted one move up
  // and the last one is left empty.
  DeleteDescLine(Job, 1);
  EXPECT_EQ(L(Job, 2), Repeat('i', 20));
  EXPECT_EQ(L(Job, 5), "");
  // Padding of five full-width lines cannot push the last words out.
  Job = HatchJobRec{};
  Job.Description = "Vorher";
  // Each line has 1 + 5 + 54 = 60 characters, 300 in all. With runs of blanks cut to one, the
  // result is only 6 + 5 * 6 = 36 long, and the text already in Description stays in front.
  for (int i = 1; i <= 5; ++i) Job.DescLines[i] = " Wort" + std::to_string(i) + Repeat(' ', 54);
  EXPECT_EQ(AssembleDescription(Job).str(), "Vorher Wort1 Wort2 Wort3 Wort4 Wort5");
}

// Base of the cases that run the whole editor. It has FOO.TXT ready in IN, keeps how the editor
// ended in Result, and reads back the rows where the lines are shown.
class EditorTest : public DescribeTest {
 protected:
  void SetUp() override {
    DescribeTest::SetUp();
    UseFile("FOO.TXT");
    WriteFile("IN/FOO.TXT", "text");
  }
  // Queued keys that do not end the editor make it leave by the exception instead of waiting.
  // ADD_FAILURE does not stop the case, so the checks after Run still run and then see what was
  // stored up to that point.
  void Run() {
    try {
      Result = EditDescription(Job, Config);
    } catch (const HeadlessOutOfKeys&) {
      ADD_FAILURE() << "the editor did not end";
    }
  }
  // Set by Run only when the editor returns; after an exception it keeps its earlier value.
  DescEditEnd Result;
  // The five-line layout of a FidoNet box starts its lines at column 20.
  std::string Shown(int line, int width = 50) const { return Row(8 + line, 20, width); }
};

TEST_F(EditorTest, ShortLineLayoutAndEnter) {
  Type("Hallo Welt\r");
  Run();
  EXPECT_EQ(Result.Ended.Char, 13);
  EXPECT_EQ(Job.Description.str(), "Hallo Welt");
  EXPECT_EQ(Row(8, 11, 41), "Bitte Beschreibung fuer FOO.TXT eingeben:");
  EXPECT_EQ(Row(9, 11, 19), "Zeile 1: Hallo Welt");
  EXPECT_EQ(Row(7, 49, 9), "Ersetzt: ");
  // Column 20 is the first one of the text: the label "Zeile 1: " starts at column 11 and is 9
  // wide.
  EXPECT_EQ(ScreenAttr(20, Top() + 9), kTestColours[4]);
  EXPECT_EQ(Row(10, 11, 9), std::string(9, ' ')) << "kind K shows one line";
}

TEST_F(EditorTest, UmlautsAreTypedAsTwoLetters) {
  Type("Gr"_cp);
  // The literal is split because a hex escape takes in each hex digit behind it: \xE1 followed
  // directly by the e would be read as \xE1e. The letters become oe, ss, ue and Ae.
  Type(
      "\x94\xE1"
      "e f\x81r \x8E"
      "rger");
  // Escape ends the editor but does not discard the text: Description is assembled as it is after
  // Enter.
  Key(27);
  Run();
  EXPECT_EQ(Result.Ended.Char, 27);
  EXPECT_EQ(Job.Description.str(), "Groesse fuer Aerger");
}

TEST_F(EditorTest, KindKTogglesBetweenLineAndReplaces) {
  Type("Neu");
  Ext(kKeyDown);
  Type("OLD.ZIP");
  // The way back puts the cursor on position 1, not behind "Neu", so in insert mode the new
  // letters land in front of it.
  Ext(kKeyUp);
  Type("e Version");
  Ext(kKeyUp);
  Key('\r');
  Run();
  EXPECT_EQ(Job.Replaces.str(), "OLD.ZIP");
  EXPECT_EQ(Job.Description.str(), "e VersionNeu") << "back on line 1 at position 1";
  EXPECT_EQ(Result.Ended.Char, 13) << "Enter in the Replaces field ends kind K";
}

TEST_F(EditorTest, FiveLinesMoveWithTabUpDownEnter) {
  UseBox("M");
  Type("eins\r");     // line 2, column kept
  Type("zwei");       // line 2
  Ext(kKeyDown);      // line 3
  Ext(kKeyDown);      // line 4
  Ext(kKeyDown);      // line 5
  Ext(kKeyDown);      // Replaces
  Type("ALT.ZIP\r");  // Enter in Replaces: line 1
  Ext(kKeyUp);        // Replaces again
  Key('\t');          // Tab: line 1
  Ext(kKeyShiftTab);  // Replaces
  Ext(kKeyUp);        // line 5
  Type("fuenf\r");    // Enter on line 5 ends
  Run();
  EXPECT_EQ(Result.Ended.Char, 13);
  EXPECT_EQ(Shown(1, 4), "eins");
  EXPECT_EQ(Shown(2, 9), "    zwei ") << "Enter keeps the column";
  EXPECT_EQ(TrimText(L(Job, 5), false).str(), "fuenf");
  EXPECT_EQ(Job.Replaces.str(), "ALT.ZIP");
  EXPECT_EQ(Job.Description.str(), "eins zwei fuenf");
  EXPECT_EQ(Row(10, 11, 9), "Zeile 2: ");
}

TEST_F(EditorTest, CtrlEnterEndsLikeEscape) {
  UseBox("M");
  Type("erste\rzweite");
  Key(10);
  Run();
  EXPECT_EQ(Result.Ended.Char, 10);
  EXPECT_EQ(Job.Description.str(), "erste zweite");
}

TEST_F(EditorTest, TypingIntoAMausLinePushesOneCharacterPerLine) {
  UseBox("M", true);
  for (int i = 1; i <= 5; ++i) Job.DescLines[i] = Repeat(static_cast<char>('0' + i), 59) + "#";
  Ext(kKeyDown);
  Type("x");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), Repeat('1', 59) + "#");
  EXPECT_EQ(L(Job, 2), "x" + Repeat('2', 59));
  EXPECT_EQ(L(Job, 3), "#" + Repeat('3', 59));
  EXPECT_EQ(L(Job, 4), "#" + Repeat('4', 59));
  EXPECT_EQ(L(Job, 5), "#" + Repeat('5', 59));
  EXPECT_EQ(Row(10, 11, 3), "x22") << "the Maus lines start at column 11, without labels";
  EXPECT_EQ(Row(10, 10, 1), " ");
}

TEST_F(EditorTest, TypingPastTheEndAdvancesToTheNextLine) {
  UseBox("M");
  Type(Repeat('a', 52));
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), Repeat('a', 50));
  EXPECT_EQ(L(Job, 2).substr(0, 2), "aa");
  EXPECT_EQ(Job.Description.str(), Repeat('a', 52));
}

// Typing past the end of the last line shown is refused with a beep: it never
// moves into the Replaces field, and nothing typed vanishes off the end.
TEST_F(EditorTest, TypingStopsAtTheEndOfTheLastLine) {
  std::string typed;
  // The alphabet repeats instead of one letter, so that a shifted or overwritten character shows:
  // position 50 must still hold the x (49 % 26 = 23), not a later letter. The last 15 of the 65
  // characters are refused.
  for (int i = 0; i < 65; ++i) typed += static_cast<char>('a' + i % 26);
  struct Case {
    const char* what;
    const char* kind;
    bool toLineFive;
    bool overwrite;
  } cases[] = {
      {"kind K, insert mode", "K", false, false},
      {"kind K, overwrite mode", "K", false, true},
      {"kind M line 5, insert mode", "M", true, false},
      {"kind M line 5, overwrite mode", "M", true, true},
  };
  for (const Case& c : cases) {
    Job = HatchJobRec{};
    UseBox(c.kind);
    UseFile("FOO.TXT");
    // Ins toggles the mode, so it means overwrite only when insert mode is on before it.
    SetInsertActive(true);
    // Bells and time add up over all cases of the loop, so each case compares with the values at
    // its own start.
    int bellsBefore = HeadlessBells();
    std::uint64_t timeBefore = HeadlessElapsedMs();
    HeadlessIdle();  // each case is a burst of its own
    if (c.toLineFive) {
      Ext(kKeyUp);  // Replaces
      Ext(kKeyUp);  // line 5
    }
    if (c.overwrite) Ext(kKeyIns);
    Type(typed);
    Key(27);
    Run();
    int row = c.toLineFive ? 5 : 1;
    EXPECT_EQ(L(Job, row), typed.substr(0, 50)) << c.what;
    EXPECT_EQ(Job.Replaces.str(), "") << c.what;
    EXPECT_EQ(Job.Description.str(), typed.substr(0, 50)) << c.what;
    EXPECT_EQ(HeadlessBells() - bellsBefore, 1) << c.what << ": one beep for the burst";
    EXPECT_EQ(HeadlessElapsedMs(), timeBefore) << c.what << ": no key waits for a beep";
  }
}

// The last position still takes a character when it is free, also after
// the cursor was moved there.
TEST_F(EditorTest, TheLastPositionTakesOneCharacter) {
  // End puts the cursor at position 5, and 45 of the 50 steps right bring it to position 50, where
  // the rest must keep it. The ! takes that free place (4 + 45 + 1 = 50), and the ? finds no place
  // left and beeps.
  Job.DescLines[1] = "Text";
  Ext(kKeyEnd);
  for (int i = 0; i < 50; ++i) Ext(kKeyRight);
  Type("!?");
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "Text" + Repeat(' ', 45) + "!");
  EXPECT_EQ(HeadlessBells(), 1);
}

// Kind K shows line 1 only: emptying it takes an import's hidden rest away.
TEST_F(EditorTest, EmptyingTheOnlyLineDropsTheHiddenLines) {
  std::string text = Repeat('x', 50) + Repeat('y', 50) + Repeat('z', 20);
  WriteFile("IN/FILES.BBS", CrLf({"FOO.TXT " + text}));
  struct Case {
    const char* what;
    std::uint8_t empty;  // the key that empties line 1
  } cases[] = {{"Del on the marked line", kKeyDel}, {"Alt-C", kKeyAltC}};
  for (const Case& c : cases) {
    Job = HatchJobRec{};
    UseFile("FOO.TXT");
    Ext(KeyAltLetter('f'));
    Ext(c.empty);
    Type("Neu");
    Key('\r');
    Run();
    EXPECT_EQ(Job.Description.str(), "Neu") << c.what;
    for (int i = 2; i <= 5; ++i)
      EXPECT_EQ(TrimText(L(Job, i), false).str(), "") << c.what << ", line " << i;
  }
}

// What kind K sends beyond its one line is counted below it, so the user
// knows that more goes out than the line shows.
TEST_F(EditorTest, KindKCountsWhatItSendsBeyondItsLine) {
  std::string text = Repeat('x', 50) + " " + Repeat('y', 49) + Repeat('z', 20);
  WriteFile("IN/FILES.BBS", CrLf({"FOO.TXT " + text}));
  std::string before, imported, emptied;
  std::uint8_t noteAttr = 0;
  // HeadlessDo takes its place among the queued keys, so each snapshot shows the screen as it is
  // between two keys and not after the editor has ended. The lambdas write to the local variables
  // during Run, which must therefore still exist then.
  HeadlessDo([&] { before = Row(10, 20, 50); });
  Ext(KeyAltLetter('f'));
  HeadlessDo([&] {
    imported = Row(10, 20, 50);
    noteAttr = ScreenAttr(20, Top() + 10);
  });
  Ext(kKeyDel);  // the whole marked line, and the hidden rest with it
  HeadlessDo([&] { emptied = Row(10, 20, 50); });
  Key(27);
  Run();
  EXPECT_EQ(before, Repeat(' ', 50));
  EXPECT_EQ(imported, "+ 70 weitere Zeichen werden mitgesendet" + Repeat(' ', 11));
  EXPECT_EQ(noteAttr, kTestColours[3]);
  EXPECT_EQ(emptied, Repeat(' ', 50));
}

TEST_F(EditorTest, CtrlYMovesTheHiddenLinesUp) {
  Job.DescLines[1] = "weg";
  Job.DescLines[2] = "versteckt";
  Key(25);
  Key(27);
  Run();
  EXPECT_EQ(TrimText(L(Job, 1), false).str(), "versteckt");
  EXPECT_EQ(Job.Description.str(), "versteckt");
}

TEST_F(EditorTest, DelEmptiesAMarkedFieldOtherwiseTheTextFlowsUp) {
  UseBox("M");
  Job.DescLines[1] = "Hallo";
  Job.DescLines[2] = "Welt";
  Ext(kKeyEnd);  // position 6, the field is no longer marked
  Ext(kKeyDel);
  Ext(kKeyDown);  // line 2 at column 6
  Ext(kKeyUp);    // line 1, column kept
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "Hallo" + Repeat(' ', 44) + "W");
  EXPECT_EQ(TrimText(L(Job, 2), false).str(), "elt");
  EXPECT_EQ(Job.Description.str(), "Hallo Welt");
}

TEST_F(EditorTest, DelOnTheMarkedStartEmptiesTheLine) {
  Job.DescLines[1] = "Alter Text";
  Ext(kKeyDel);
  Key(27);
  Run();
  EXPECT_EQ(Job.Description.str(), "");
}

TEST_F(EditorTest, DelAfterTypingDeletesOneCharacter) {
  Type("Hallo");
  // Home returns to position 1 but does not mark the field again; typing has ended the mark, so
  // Del takes only the H.
  Ext(kKeyHome);
  Ext(kKeyDel);
  Key(27);
  Run();
  EXPECT_EQ(Job.Description.str(), "allo");
}

TEST_F(EditorTest, BackspaceAtTheStartJoinsThePreviousLine) {
  UseBox("M");
  Job.DescLines[1] = "Hallo";
  Job.DescLines[2] = "Welt";
  Job.DescLines[3] = "drei";
  Ext(kKeyDown);  // line 2, position 1
  Key(8);         // before position 1: joins line 1
  Type("!");      // typed at position 50 of line 1
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "Hallo" + Repeat(' ', 44) + "!");
  EXPECT_EQ(TrimText(L(Job, 2), false).str(), "Welt");
  EXPECT_EQ(Job.Description.str(), "Hallo !Welt drei");
}

TEST_F(EditorTest, BackspaceAtTheStartOfLineFiveJoinsLineFourToo) {
  UseBox("M");
  Job.DescLines[4] = "vier" + Repeat(' ', 46);
  Job.DescLines[5] = "fuenf";
  Ext(kKeyUp);  // Replaces
  Ext(kKeyUp);  // line 5, position 1
  Key(8);
  Type("!");  // typed at position 50 of line 4
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 4), "vier" + Repeat(' ', 45) + "!");
  EXPECT_EQ(TrimText(L(Job, 5), false).str(), "fuenf");
  EXPECT_EQ(Job.Description.str(), "vier !fuenf");
}

TEST_F(EditorTest, BackspaceInsideALineFlowsTheTextBelowUp) {
  UseBox("M");
  Job.DescLines[1] = "abc";
  Job.DescLines[2] = "Welt";
  Ext(kKeyEnd);
  Key(8);
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), "ab" + Repeat(' ', 47) + "W");
  EXPECT_EQ(TrimText(L(Job, 2), false).str(), "elt");
}

TEST_F(EditorTest, ImportOf120CharactersFillsThreeLines) {
  UseBox("M");
  std::string text = Repeat('x', 50) + Repeat('y', 50) + Repeat('z', 20);
  WriteFile("IN/FILES.BBS", CrLf({"FOO.TXT " + text}));
  Job.DescLines[5] = "alt";
  Ext(KeyAltLetter('f'));
  Key(27);
  Run();
  EXPECT_EQ(L(Job, 1), Repeat('x', 50));
  EXPECT_EQ(L(Job, 2), Repeat('y', 50));
  EXPECT_EQ(L(Job, 3).substr(0, 21), Repeat('z', 20) + " ");
  EXPECT_EQ(TrimText(L(Job, 4), false).str(), "");
  EXPECT_EQ(TrimText(L(Job, 5), false).str(), "");
  EXPECT_EQ(Row(14, 48, 19), "- FILES.BBS -      ");
}

TEST_F(EditorTest, SourceLineShowsBothListsAndAltBWritesTheEntry) {
  WriteFile("IN/DESCRIPT.ION", CrLf({"foo.txt Aus DESCRIPT.ION"}));
  Ext(KeyAltLetter('d'));
  // FILES.BBS does not exist yet; Alt-B creates it, and the source line then names both lists.
  Ext(KeyAltLetter('b'));
  Key(27);
  Run();
  EXPECT_EQ(Row(14, 48, 18), "-F.BBS + DESC.ION-");
  // The text starts at column 31, after the 7 characters of the name and 23 blanks. The line is
  // written at its full width, 16 characters and 34 blanks, without trimming.
  EXPECT_EQ(ReadFile("IN/FILES.BBS"),
            CrLf({"FOO.TXT" + Repeat(' ', 23) + "Aus DESCRIPT.ION" + Repeat(' ', 34)}));
  EXPECT_EQ(Job.Description.str(), "Aus DESCRIPT.ION");
}

TEST_F(EditorTest, FailedListSearchShowsTheMessage) {
  WriteFile("IN/FILES.BBS", CrLf({"BAR.ZIP anderes"}));
  Type("bleibt");
  // The list exists but has no entry for FOO.TXT. The first Alt-F beeps and takes the list out of
  // the source line, so the second has no list to search; the typed text stays.
  Ext(KeyAltLetter('f'));
  Ext(KeyAltLetter('f'));
  Key(27);
  Run();
  EXPECT_EQ(Job.Description.str(), "bleibt");
  EXPECT_EQ(HeadlessBells(), 1) << "the second Alt-F does nothing";
  EXPECT_EQ(Row(14, 48, 13), std::string(13, ' ')) << "the indicator is gone";
}

TEST_F(EditorTest, HelpKeyOpensAndClosesTheHelp) {
  Type("Text");
  Ext(kKeyF1);
  Key('x');  // closes the help, is not typed
  Key(27);
  Run();
  EXPECT_EQ(Job.Description.str(), "Text");
}

// Adds a scratch directory and a packed archive. The ZIP cases depend on zip and unzip on the host
// and are skipped without them.
class EditorArchiveTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Config.ScratchDir = "C:\\TMP\\";
  }
  bool HaveZip() { return HaveProgram("zip") && HaveProgram("unzip"); }
  void MakeZip(const std::string& diz) {
    WriteFile("SRC/FILE_ID.DIZ", diz);
    WriteFile("SRC/TOOL.EXE", "MZ");
    // Changing into SRC first makes zip store the bare names; with the path given instead,
    // FILE_ID.DIZ would lie in a directory inside the archive.
    HostShell("cd '" + HostFile("SRC") + "' && zip -q '" + HostFile("IN/TOOL.ZIP") +
              "' FILE_ID.DIZ TOOL.EXE");
    UseFile("TOOL.ZIP");
  }
};

TEST_F(EditorArchiveTest, AltIImportsAndAltWWritesBack) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  MakeZip(CrLf({"  Ein Werkzeug", "  f\x81r alle"}));
  UseBox("M");
  Ext(KeyAltLetter('i'));
  Ext(kKeyEnd);
  Type(" und jeden");
  Ext(KeyAltLetter('w'));
  Key(27);
  Run();
  // The import trims both lines, joins them with one blank and spells the umlaut as two letters.
  // End and the typed words then add to that.
  EXPECT_EQ(Job.Description.str(), "Ein Werkzeug fuer alle und jeden");
  EXPECT_EQ(Row(14, 20, 28), "     - FILE_ID.DIZ -        ");
  HostShell("unzip -p '" + HostFile("IN/TOOL.ZIP") + "' FILE_ID.DIZ >'" + HostFile("out.txt") +
            "'");
  // Alt-W replaces the two lines in the archive by the edited text as one line. The check after
  // this one makes sure that the working copy is gone from the scratch directory.
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"Ein Werkzeug fuer alle und jeden"}));
  EXPECT_FALSE(FileThere("TMP/FILE_ID.DIZ"));
}

TEST_F(EditorArchiveTest, AltIWithoutExtractedFileReportsTheExtractor) {
  if (!HaveZip()) GTEST_SKIP() << "zip/unzip missing";
  // Listing still works with these settings; only EXTRACT names a program that does not exist, so
  // the message has to blame the extractor and not the archive.
  WriteFile("KELDRIN.CRU", CrLf({"EXTENSION ZIP", "VIEW unzip -l %A", "EXTRACT no-such-unzip %A",
                                 "END ARCHIVER"}));
  MakeZip(CrLf({"Beschreibung"}));
  Ext(KeyAltLetter('i'));
  Key(27);
  Run();
  EXPECT_EQ(Row(15, 11, 40), "- Entpacker nicht im Pfad !! -          ");
  EXPECT_EQ(HeadlessBells(), 1);
  EXPECT_EQ(Job.Description.str(), "");
}

// An archive whose FILE_ID.DIZ is a directory: the import says so, and the
// directory does not stay in TempDir.
TEST_F(EditorArchiveTest, AltIOnAFileIdDirectorySaysThereIsNone) {
  WriteFile("KELDRIN.CRU", CrLf({"EXTENSION TAR", "VIEW tar -tf %A", "EXTRACT tar -xf %A -C %P %F",
                                 "END ARCHIVER"}));
  MakeDir("SRC/FILE_ID.DIZ");
  // A file inside makes the directory non-empty, so removing it takes more than a plain rmdir.
  WriteFile("SRC/FILE_ID.DIZ/INNEN.TXT", "x");
  ASSERT_EQ(HostShell("cd '" + HostFile("SRC") + "' && tar -cf '" + HostFile("IN/ORDNER.TAR") +
                      "' FILE_ID.DIZ"),
            0);
  UseFile("ORDNER.TAR");
  Type("bleibt");
  Ext(KeyAltLetter('i'));
  Key(27);
  Run();
  EXPECT_EQ(Row(15, 11, 40), "Keine FILE_ID.DIZ im Archiv gefunden.   ");
  EXPECT_EQ(Job.Description.str(), "bleibt");
  EXPECT_EQ(HeadlessBells(), 1);
  // The status is 0 only when ls prints nothing, and -A lists hidden names as well.
  EXPECT_EQ(HostShell("cd '" + HostFile("TMP") + "' && test -z \"$(ls -A)\""), 0);
}

TEST_F(EditorArchiveTest, AltIOnAPictureDescribesIt) {
  // A GIF header stores sizes low byte first: 80 02 is 0x0280 = 640 wide, E0 01 is 0x01E0 = 480
  // high. The low three bits of F7 are 7, which gives 2^(7+1) = 256 colours. The bytes are added
  // as single characters so that the closing zero byte stays in the string.
  std::string gif = std::string("GIF89a") + '\x80' + '\x02' + '\xE0' + '\x01' + '\xF7' + '\0';
  WriteFile("IN/PIC.GIF", gif);
  UseFile("PIC.GIF");
  Ext(KeyAltLetter('i'));
  Key(27);
  Run();
  EXPECT_EQ(Job.Description.str(), "GIF89a: 480x640 256 Farben");
}

}  // namespace

// Ctrl-J and F12 end the editor from a line and from "Ersetzt:", in insert
// and in overwrite mode, as they end the long editor.
TEST_F(EditorTest, CtrlJAndF12FinishFromEveryField) {
  for (const char* kind : {"K", "M"})
    for (bool insert : {true, false})
      for (bool replaces : {false, true})
        for (bool f12 : {false, true}) {
          std::string what = std::string(kind) + (insert ? ", insert" : ", overwrite") +
                             (replaces ? ", Ersetzt" : ", line 1") + (f12 ? ", F12" : ", Ctrl-J");
          Job = HatchJobRec{};
          UseBox(kind);
          UseFile("FOO.TXT");
          if (!insert) Ext(kKeyIns);  // the editor starts in insert mode
          if (replaces) Ext(kKeyUp);  // line 1 to "Ersetzt:" in both kinds
          Type("abc");
          if (f12)
            Ext(KeyF(12));
          else
            Key(10);
          Run();
          // The ending key is the last one queued, so an empty queue shows that no earlier key
          // ended the editor.
          EXPECT_EQ(HeadlessKeysLeft(), 0u) << what;
          EXPECT_EQ(replaces ? Job.Replaces.str() : Job.Description.str(), "abc") << what;
        }
}

// "Ersetzt:" holds the name the TIC file's Replaces line gets: a typed or
// pasted \ or : ends a directory part and the name starts anew behind it.
TEST_F(EditorTest, APathTypedIntoErsetztLeavesItsName) {
  // In the first case the colon clears "C", the next backslash stands alone, and the one after
  // "ALT" clears that, which leaves the name. "VERYLONGDIR" has 11 characters, so its backslash
  // comes at position 12, the last one, and must still act there.
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {
      {"C:\\ALT\\LANGD1.ZIP", "LANGD1.ZIP"},
      {"C:\\VERYLONGDIR\\X.ZIP", "X.ZIP"},  // a backslash in the field's last position
      {"D:ALT.ZIP", "ALT.ZIP"},
      {"\\\\SERVER\\FILES\\OLD.LZH", "OLD.LZH"},
      {"ALT\\", ""},
      {"NUR.ZIP", "NUR.ZIP"},
  };
  for (const char* kind : {"K", "M"})
    for (bool insert : {true, false})
      for (const Case& c : cases) {
        std::string what = std::string(kind) + (insert ? ", insert, " : ", overwrite, ") + c.typed;
        Job = HatchJobRec{};
        UseBox(kind);
        UseFile("FOO.TXT");
        HeadlessIdle();
        if (!insert) Ext(kKeyIns);
        Ext(kKeyUp);  // "Ersetzt:"
        Type(c.typed);
        std::string shown;
        // Columns 58 to 69 are the whole field behind its label. The row is read before the ending
        // key, so it shows what the user sees while typing, with no rest of a cleared directory
        // part.
        HeadlessDo([&] { shown = Row(7, 58, 12); });
        Key(10);
        Run();
        EXPECT_EQ(Job.Replaces.str(), c.name) << what;
        // Names here may have at most 12 characters, since the unsigned subtraction would wrap
        // round for longer ones.
        EXPECT_EQ(shown, c.name + std::string(12 - std::strlen(c.name), ' ')) << what;
        // The longest path is longer than the field, yet no part between its separators overruns
        // it, so there is nothing to refuse.
        EXPECT_EQ(HeadlessBells(), 0) << what;
      }
}
