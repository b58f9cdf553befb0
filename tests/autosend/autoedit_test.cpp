// The automatic-sending editor driven by keys on the demo installation.
#include "autosend/autoedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "autosend/autorun.h"
#include "autosend/autosendstate.h"
#include "autosend/records.h"
#include "autosend_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

constexpr int T = 3;  // TopRow on 25 rows

class AutoEditTest : public HeadlessTest {
 protected:
  // KELDRIN.AUT as the test writes it, and what a run leaves.
  AutoSendList List;
  AutoSendState AutoSend;
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::copy(std::string(KELDRIN_SOURCE_DIR) + "/demo", Host,
                          std::filesystem::copy_options::recursive);
    InitToolkit();
    ASSERT_FALSE(LoadConfiguration(Config));
    ASSERT_EQ(Config.TopRow, T);
    Directory = Config.InboundDir;
  }

  static void Key(std::uint8_t keyExt) { HeadlessScan(ScanCodeOf(keyExt)); }
  static void Keys(std::uint8_t keyExt, int times) {
    for (int i = 0; i < times; ++i) Key(keyExt);
  }

  // Runs the editor until the scripted keys are used up; false when it
  // returned by itself.
  bool RunUntilOutOfKeys() {
    try {
      EXPECT_EQ(AutoSendEditor(Config, Directory), HatchStep::GoOn);
      return false;
    } catch (const HeadlessOutOfKeys&) {
      return true;
    }
  }
  void RunToEnd() { ASSERT_FALSE(RunUntilOutOfKeys()); }

  // The file selector's directory, as the hatch loop keeps it.
  Text Directory;

  // Entries C:\A\E1.ZIP .. (short enough to be listed unshortened).
  void WriteEntries(int count, const std::string& dir = "C:\\A\\") {
    OpenAutoSendFile(List);
    for (int i = 1; i <= count; ++i) {
      List.Entry = AutoSendEntryRec{};
      List.Entry.BoxName = "Fido-Box@2:999/99";
      List.Entry.Path = dir + "E" + std::to_string(i) + ".ZIP";
      List.Entry.AreaText = "DEMOUTIL:Utilities";
      List.Entry.Weekdays = 0xFE;
      SeekAutoSendEnd(List);
      WriteAutoSendEntry(List);
    }
    CloseAutoSendFile(List);
  }

  // Decodes the record from the file, so the checks see what was saved and not what the editor
  // holds in memory.
  AutoSendEntryRec Stored(int index) { return StoredAutoEntry(ReadFile("KELDRIN.AUT"), index); }
  std::size_t StoredCount() { return ReadFile("KELDRIN.AUT").size() / kAutoRecordSize; }

  static std::string ListRow(int offset) { return ScreenText(9, T + offset, 20); }
  // The text must not be longer than n, because the unsigned difference would wrap round to a huge
  // count.
  static std::string Padded(const std::string& s, std::size_t n = 20) {
    return s + std::string(n - s.size(), ' ');
  }
};

TEST_F(AutoEditTest, AddThroughNodeFileAndAreaChoices) {
  HeadlessType("h");
  HeadlessType("\r");   // first box: Fido-Box
  HeadlessType("K\r");  // KDRDEMO.ZIP in the inbound directory
  Key(kKeyDown);
  HeadlessType("\r");  // second area
  HeadlessType(" ");   // Monday
  Keys(kKeyDown, 2);
  HeadlessType(" ");   // Wednesday
  HeadlessType("\n");  // Ctrl-Enter saves
  HeadlessType("\x1b");
  RunToEnd();

  ASSERT_EQ(StoredCount(), 1u);
  AutoSendEntryRec e = Stored(0);
  EXPECT_EQ(e.BoxName.sv(), "Fido-Box@2:999/99");
  EXPECT_EQ(e.BoxPointNumber.sv(), "7");
  EXPECT_EQ(e.DescKindLetter, 'K');
  EXPECT_EQ(e.Path.sv(), "C:\\FILES\\INBOUND\\KDRDEMO.ZIP");
  EXPECT_FALSE(e.IsDirectoryEntry);
  EXPECT_EQ(e.AreaText.sv(), "DEMOTEXT:Texte, Anleitungen und");
  EXPECT_EQ(e.Weekdays, 0x0A);
  EXPECT_EQ(e.TicName.sv(), "UT1");
  EXPECT_FALSE(e.CrcCheck || e.AutoDiz || e.SendOnChange);
}

// KELDRIN.AUT has no field for a Maus group: the criteria are all that is
// asked (the demo has kdrmaus.gpt and kdrmaus.ppt), the screen says that the
// automatic hatch sends without a group, and it does.
TEST_F(AutoEditTest, AddForAMausBoxStoresNameAndCriteriaAndAsksNoGroup) {
  HeadlessSetClock({2026, 12, 21, 8, 0, 0});  // a Monday
  const std::string note = "Maus-Hatch: Kein GPT- oder PPT-Hatch";
  std::string afterCriteria;
  HeadlessType("h");
  Keys(kKeyDown, 3);
  HeadlessType("\r");   // Programme SAUG TAUSCH@HH2
  HeadlessType("L\r");  // LIESMICH.TXT
  Key(kKeyDown);
  HeadlessType("\r\r\r\r");  // second value of BetSys, first of the others
  HeadlessDo([&] {
    for (int y = 1; y <= 25; ++y) afterCriteria += ScreenRow(y) + "\n";
  });
  HeadlessType(" ");  // Monday
  HeadlessType("\n");
  HeadlessType("a\x1b");
  RunToEnd();

  EXPECT_EQ(afterCriteria.find("Maus-Hatch:\n"), std::string::npos) << afterCriteria;
  EXPECT_EQ(afterCriteria.find("Gruppenprogrammteil"), std::string::npos) << afterCriteria;
  EXPECT_NE(afterCriteria.find(note), std::string::npos) << afterCriteria;
  AutoSendEntryRec e = Stored(0);
  EXPECT_EQ(e.BoxName.sv(), "Programme SAUG TAUSCH@HH2");
  EXPECT_EQ(e.DescKindLetter, 'M');
  EXPECT_EQ(e.MausName.sv(), "Max Muster");
  EXPECT_EQ(e.MausCriteria[1], 1);
  EXPECT_EQ(e.MausCriteria[2], 0);
  EXPECT_EQ(e.AreaText.sv(), "1 0 0 0 ");
  EXPECT_EQ(e.Weekdays, 0x02);
  const std::string tic = ReadFile("POINT/OUTBOUND/TKUT1.TIC");
  EXPECT_NE(tic.find("Pkrits 1 0 0 0\r\n"), std::string::npos) << tic;
  EXPECT_EQ(tic.find("Gruppe"), std::string::npos) << tic;
}

TEST_F(AutoEditTest, OnlyMausEntriesShowWhichGroupIsSent) {
  WriteEntries(1);
  OpenAutoSendFile(List);
  List.Entry = AutoSendEntryRec{};
  List.Entry.BoxName = "Programme SAUG TAUSCH@HH2";
  List.Entry.Path = "C:\\A\\M.ZIP";
  List.Entry.AreaText = "0 0 0 0 ";
  SeekAutoSendEnd(List);
  WriteAutoSendEntry(List);
  CloseAutoSendFile(List);
  std::string rows[2];
  HeadlessDo([&] { rows[0] = ScreenText(33, T + 5, 40); });
  Key(kKeyDown);
  HeadlessDo([&] { rows[1] = ScreenText(33, T + 5, 40); });
  HeadlessType("\x1b");
  RunToEnd();
  EXPECT_EQ(rows[0], std::string(40, ' '));
  EXPECT_EQ(rows[1], "Maus-Hatch: Kein GPT- oder PPT-Hatch    ");
}

TEST_F(AutoEditTest, EscapeInTheFileSelectorWritesNothing) {
  HeadlessType("h\r\x1b");
  HeadlessType("\x1b");
  RunToEnd();
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
}

TEST_F(AutoEditTest, TabOnAnEmptyListStartsAdding) {
  HeadlessType("\t");
  // The script stops while the box selection is waiting for a key, so the prompt is still on the
  // screen.
  ASSERT_TRUE(RunUntilOutOfKeys());
  bool shown = false;
  for (int y = 1; y <= 25; ++y)
    shown = shown || ScreenRow(y).find("Bitte Box ausw\x84hlen:") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(AutoEditTest, EnterThroughEveryFieldSavesTheEntry) {
  WriteEntries(1);
  HeadlessType("e");
  HeadlessType("\r");              // Node
  Key(kKeyDown);                   // File is left with Down
  HeadlessType("\r");              // Area
  // Enter moves on without changing a field, so these seven keys pass the weekdays and leave them
  // as they were.
  HeadlessType("\r\r\r\r\r\r\r");  // Monday .. Sunday
  HeadlessType(" \r");             // CRC-Check on
  HeadlessType("\r");              // Bei Änderung
  HeadlessType("\r");              // Auto-DIZ: the last Enter saves
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_TRUE(Stored(0).CrcCheck);
  EXPECT_EQ(ScreenText(46, T + 9, 1), "x");
  // The window that has the keyboard is drawn with a double frame, whose corner is 0xC9; the other
  // has a single one with the corner 0xDA.
  EXPECT_EQ(ScreenText(7, T + 1, 1), "\xC9");  // the list has the keyboard again
}

TEST_F(AutoEditTest, CtrlEnterSavesAtOnceAndEscDiscards) {
  WriteEntries(1);
  std::string before = ReadFile("KELDRIN.AUT");
  HeadlessType("e");
  // Up on the first field wraps round to the last one.
  Key(kKeyUp);           // from Node up to Auto-DIZ
  HeadlessType(" ");     // on
  HeadlessType("\x1b");  // discarded
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_EQ(ReadFile("KELDRIN.AUT"), before);
  EXPECT_EQ(ScreenText(46, T + 11, 1), " ");

  HeadlessType("e");
  Key(kKeyUp);
  HeadlessType(" \n");
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_TRUE(Stored(0).AutoDiz);
}

TEST_F(AutoEditTest, EditedPathIsStoredTrimmed) {
  WriteEntries(1);
  HeadlessType("e");
  Key(kKeyDown);  // to File
  // Alt-C empties the field; without it the new text would be mixed with the old path.
  HeadlessKey(0, ScanCodeOf(kKeyAltC));
  HeadlessType("  C:\\FILES\\INBOUND\\LOGO.GIF");
  HeadlessType("\n");
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_EQ(Stored(0).Path.sv(), "C:\\FILES\\INBOUND\\LOGO.GIF");
  // The full path has 25 characters and the list column only 20, so the directories in the middle
  // are shown as "..".
  EXPECT_EQ(ListRow(6), Padded("C:\\..\\LOGO.GIF"));
}

TEST_F(AutoEditTest, FileEntryWithAWildcardIsRefused) {
  WriteEntries(1);
  HeadlessType("e");
  Key(kKeyDown);  // to File
  HeadlessKey(0, ScanCodeOf(kKeyAltC));
  HeadlessType("C:\\FILES\\INBOUND\\*.ZIP");
  HeadlessType("\n");  // refused: the File field stays open
  HeadlessIdle();      // the user reads the field again: the next refusal rings anew
  HeadlessKey(0, ScanCodeOf(kKeyAltC));
  HeadlessType("C:\\FILES\\INBOUND\\KDRDEMO.ZI?");
  Key(kKeyDown);
  HeadlessType("\r\r\r\r\r\r\r\r\r\r\r");  // Enter through to the last field: refused again
  HeadlessKey(0, ScanCodeOf(kKeyAltC));
  HeadlessType("C:\\FILES\\INBOUND\\KDRDEMO.ZIP");
  HeadlessType("\n\x1b");
  RunToEnd();
  EXPECT_EQ(HeadlessBells(), 2);
  ASSERT_EQ(StoredCount(), 1u);
  EXPECT_EQ(Stored(0).Path.sv(), "C:\\FILES\\INBOUND\\KDRDEMO.ZIP");
}

TEST_F(AutoEditTest, AreaChoiceIsOfTheBoxWithExactlyThatName) {
  // Box 1's name holds box 2's name: the entry of box 2 must get box 2's areas.
  Config.Boxes[1].Name = "Fido-Box@2:999/990";
  Config.Boxes[2].Name = "Fido-Box@2:999/99";
  WriteEntries(1);
  HeadlessType("e");
  Keys(kKeyDown, 2);  // to Area
  HeadlessKey(0, ScanCodeOf(KeyF(2)));
  HeadlessType("\r");  // first area of the list
  HeadlessType("\n\x1b");
  RunToEnd();
  EXPECT_EQ(Stored(0).AreaText.sv(), "TECHNIK:Technik und Elektronik");
}

TEST_F(AutoEditTest, DirectoryEntryCannotReachBeiAenderung) {
  auto script = [] {
    HeadlessType("h\r");
    HeadlessType("\t\r");  // the drive window: the directory itself
    HeadlessType("\r");    // first area
    Keys(kKeyDown, 8);     // Monday .. CRC-Check, then past Bei Änderung
    HeadlessType(" ");     // Auto-DIZ
    Key(kKeyUp);           // past Bei Änderung again
    HeadlessType(" ");     // CRC-Check
  };
  script();
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_EQ(ScreenText(33, T + 3, 5), "Dir :");
  EXPECT_EQ(ScreenText(31, T + 1, 1), "\xC9");  // the options have the keyboard
  EXPECT_EQ(ScreenText(7, T + 1, 1), "\xDA");

  script();
  HeadlessType("\n\x1b");
  RunToEnd();
  AutoSendEntryRec e = Stored(0);
  EXPECT_TRUE(e.IsDirectoryEntry);
  EXPECT_EQ(e.Path.sv(), "C:\\FILES\\INBOUND\\");
  EXPECT_TRUE(e.TicName.empty());
  EXPECT_TRUE(e.AutoDiz);
  EXPECT_TRUE(e.CrcCheck);
  EXPECT_FALSE(e.SendOnChange);
}

TEST_F(AutoEditTest, BeiAenderungStoresTheFileTimeSoTheNextRunSendsNothing) {
  HeadlessType("h\rK\r\r");
  Keys(kKeyDown, 8);  // Bei Änderung
  HeadlessType(" ");
  Keys(kKeyUp, 8);  // Monday
  HeadlessType(" ");
  for (int day = 2; day <= 7; ++day) {
    Key(kKeyDown);
    HeadlessType(" ");
  }
  HeadlessType("\n\x1b");
  RunToEnd();
  AutoSendEntryRec e = Stored(0);
  EXPECT_TRUE(e.SendOnChange);
  std::uint32_t stamp = 0;
  ASSERT_EQ(GetFileStamp("C:\\FILES\\INBOUND\\KDRDEMO.ZIP", stamp), 0);
  EXPECT_EQ(e.FileTime, stamp);
  EXPECT_EQ(e.Weekdays, 0xFE);

  RunAutoSend(AutoSend, Config);
  EXPECT_FALSE(FileThere("POINT/OUTBOUND/TKUT1.TIC"));
}

TEST_F(AutoEditTest, BeiAenderungForAFileThatCannotBeOpenedStoresZero) {
  WriteEntries(1);  // E1.ZIP does not exist
  HeadlessType("e");
  Keys(kKeyUp, 2);  // Auto-DIZ, Bei Änderung
  HeadlessType(" \n\x1b");
  RunToEnd();
  AutoSendEntryRec e = Stored(0);
  EXPECT_TRUE(e.SendOnChange);
  // The entry is saved although its file has no time to read; zero takes the place of the stamp.
  EXPECT_EQ(e.FileTime, 0u);
}

TEST_F(AutoEditTest, DeleteTheLastEntryThenTheOnlyOne) {
  WriteEntries(3);
  Keys(kKeyDown, 2);
  HeadlessType("l");
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_EQ(StoredCount(), 2u);
  EXPECT_EQ(ListRow(6), Padded("C:\\A\\E2.ZIP"));
  EXPECT_EQ(ListRow(5), Padded("C:\\A\\E1.ZIP"));
  EXPECT_EQ(ListRow(7), Padded(""));
  EXPECT_EQ(ScreenAttr(9, T + 6), Config.Colours[3]);

  HeadlessType("ll");
  ASSERT_TRUE(RunUntilOutOfKeys());
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
  EXPECT_EQ(ScreenText(16, T + 4, 5), "Keine");
  EXPECT_EQ(ScreenText(10, T + 6, 17), "Autoversand-Daten");
  EXPECT_EQ(ScreenText(14, T + 8, 9), "vorhanden");
  EXPECT_EQ(ScreenText(39, T + 2, 33), std::string(33, ' '));
}

TEST_F(AutoEditTest, DeleteTheFirstRenumbersTheRest) {
  WriteEntries(3);
  HeadlessType("l\x1b");
  RunToEnd();
  ASSERT_EQ(StoredCount(), 2u);
  // The TIC names follow the position in the file: E2.ZIP moves up to the first place and takes
  // over UT1.
  EXPECT_EQ(Stored(0).TicName.sv(), "UT1");
  EXPECT_EQ(Stored(0).Path.sv(), "C:\\A\\E2.ZIP");
  EXPECT_EQ(Stored(1).TicName.sv(), "UT2");
}

TEST_F(AutoEditTest, ListOfElevenEntriesWithTheLastCurrent) {
  WriteEntries(11);
  Keys(kKeyDown, 12);  // one more than needed: current stays at 11
  ASSERT_TRUE(RunUntilOutOfKeys());
  for (int i = 7; i <= 11; ++i)
    EXPECT_EQ(ListRow(i - 5), Padded("C:\\A\\E" + std::to_string(i) + ".ZIP")) << i;
  for (int row = 7; row <= 11; ++row) EXPECT_EQ(ListRow(row), Padded("")) << row;
  EXPECT_EQ(ScreenAttr(9, T + 6), Config.Colours[3]);
  EXPECT_EQ(ScreenAttr(9, T + 5), Config.Colours[7]);
  EXPECT_EQ(ScreenText(40, T + 3, 17), "C:\\A\\E11.ZIP     ");
}

TEST_F(AutoEditTest, ScreenLayoutOfAnEntry) {
  WriteEntries(1);
  OpenAutoSendFile(List);
  ReadAutoSendEntry(List, 0);
  List.Entry.CrcCheck = true;
  List.Entry.Weekdays = 0;
  SetBit(List.Entry.Weekdays, 1);
  SetBit(List.Entry.Weekdays, 7);
  SeekAutoSendEntry(List, 0);
  WriteAutoSendEntry(List);
  CloseAutoSendFile(List);
  ASSERT_TRUE(RunUntilOutOfKeys());

  EXPECT_EQ(ScreenText(10, T + 14, 62),
            "Hinzuf\x81gen       L\x94schen        Edit       Autoversand starten");
  EXPECT_EQ(ScreenAttr(10, T + 14), Config.Colours[3]);
  EXPECT_EQ(ScreenAttr(11, T + 14), Config.Colours[2]);
  EXPECT_EQ(ScreenText(33, T + 2, 40), "Node:  Fido-Box@2:999/99" + std::string(15, ' ') + "\x19");
  EXPECT_EQ(ScreenText(33, T + 6, 38), "     Tage:  Mo  Di  Mi  Do  Fr  Sa  So");
  EXPECT_EQ(ScreenText(44, T + 7, 29), " [x] [ ] [ ] [ ] [ ] [ ] [x] ");
  EXPECT_EQ(ScreenText(33, T + 9, 40), "CRC-Check   [x]       Bei \x8enderung  [ ] ");
  EXPECT_EQ(ScreenText(33, T + 11, 16), "Auto-DIZ    [ ] ");
  EXPECT_EQ(ScreenAttr(46, T + 7), Config.Colours[9]);
  EXPECT_EQ(ScreenText(7, T + 1, 1), "\xC9");   // list window: double line
  EXPECT_EQ(ScreenText(31, T + 1, 1), "\xDA");  // options window: single line
  EXPECT_NE(ScreenRow(T + 1).find(" Datei/Verzeichnis: "), std::string::npos);
  EXPECT_NE(ScreenRow(T + 1).find(" Autoversand-Optionen: "), std::string::npos);
}

TEST_F(AutoEditTest, RunFromTheEditorThenLeaveRestoresTheScreen) {
  WriteEntries(1, "C:\\FILES\\INBOUND\\");
  WriteFile("FILES/INBOUND/E1.ZIP", "x");
  ScreenBuffer before;
  WriteAt(1, 1, 0x4E, "vorher");
  SaveScreen(before);
  HeadlessType("a");
  HeadlessType("\x1b");  // the key that ends the wait is the next command
  RunToEnd();
  // While the log waits for that key, it says so below the log window.
  const std::string prompt =
      "Zur\x81"
      "ck zum Autoversand-Editor mit einer Taste";
  bool said = false;
  for (const std::string& frame : HeadlessFrames()) {
    const std::string row = frame.substr(static_cast<std::size_t>(Config.TopRow + 15) * 80, 80);
    said = said || row.find(prompt) == 10;
  }
  EXPECT_TRUE(said);
  EXPECT_TRUE(FileThere("POINT/OUTBOUND/TKUT1.TIC"));
  ScreenBuffer after;
  SaveScreen(after);
  EXPECT_EQ(std::memcmp(before.Bytes, after.Bytes, 25 * 160), 0);
}

// A run from the editor that finds no KELDRIN.CRU for an Auto-DIZ entry ends
// the editor at once with the message: nothing is hatched, no prompt and no
// editor screen after it.
TEST_F(AutoEditTest, RunFromTheEditorWithoutCruEndsTheEditorOnTheMessage) {
  WriteEntries(1, "C:\\FILES\\INBOUND\\");
  WriteFile("FILES/INBOUND/E1.ZIP", "x");
  OpenAutoSendFile(List);
  ReadAutoSendEntry(List, 0);
  List.Entry.AutoDiz = true;
  SeekAutoSendEntry(List, 0);
  WriteAutoSendEntry(List);
  CloseAutoSendFile(List);
  Must(DeleteFile("C:\\KELDRIN.CRU"));
  HeadlessType("a");
  HatchStep step = HatchStep::GoOn;
  ASSERT_NO_THROW(step = AutoSendEditor(Config, Directory));
  EXPECT_EQ(step, HatchStep::EndRun);
  EXPECT_NE((HeadlessStdout() + HeadlessAfterRestore())
                .find("Packer-Config KELDRIN.CRU nicht vorhanden !\n"),
            std::string::npos);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_FALSE(FileThere("POINT/OUTBOUND/TKUT1.TIC"));
  EXPECT_EQ(ScreenText(11, T + 16, 20), std::string(20, ' '));
  EXPECT_EQ(ScreenRow(T + 1).find(" Autoversand-Optionen: "), std::string::npos);
}

// A host name in UTF-8 and one in raw CP437 bytes are offered under their
// CP437 names; the chosen one is stored and sent under its CP437 name.
TEST_F(AutoEditTest, AnUmlautFileIsOfferedStoredAndSentUnderItsCp437Name) {
  WriteFile("FILES/INBOUND/grüße.txt", "Hallo");
  WriteFile("FILES/INBOUND/\x8EPFEL.ZIP", "raw");
  HeadlessSetClock({2026, 12, 21, 8, 0, 0});  // a Monday
  std::string selector;
  HeadlessType("h");
  HeadlessType("\r");  // Fido-Box
  HeadlessDo([&] {
    for (int y = 1; y <= 25; ++y) selector += ScreenRow(y) + "\n";
  });
  HeadlessType("G\r");  // GRÜßE.TXT
  HeadlessType("\r");   // the first area
  HeadlessType(" ");    // Monday
  HeadlessType("\n");   // Ctrl-Enter saves
  HeadlessType("a");
  HeadlessType("\x1b");
  RunToEnd();

  EXPECT_NE(selector.find("GRÜßE.TXT"_cp), std::string::npos) << cp437::ToUtf8(selector);
  EXPECT_NE(selector.find("ÄPFEL.ZIP"_cp), std::string::npos) << cp437::ToUtf8(selector);
  EXPECT_EQ(Stored(0).Path.sv(), "C:\\FILES\\INBOUND\\GRÜßE.TXT"_cp);
  const std::string tic = ReadFile("POINT/OUTBOUND/TKUT1.TIC");
  EXPECT_NE(tic.find("\r\nFile GRÜßE.TXT\r\n"_cp), std::string::npos) << cp437::ToUtf8(tic);
  // The announcement names the file where it lies, by its DOS path.
  bool named = false;
  for (const auto& e : std::filesystem::directory_iterator(Host + "/POINT/AUTOEXEC"))
    named = named ||
            ReadHostFile(e.path()).find("C:\\FILES\\INBOUND\\GRÜßE.TXT"_cp) != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
