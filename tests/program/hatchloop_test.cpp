// Whole runs of the program on a copy of the demo installation, driven by
// scripted keys: the hatch loop's screen and the files each hatch leaves.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/headless_fixture.h"
#include "support/xpointlog.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"
#include "tui/toolkit.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 4711;
constexpr DosDateTime kNow{2026, 12, 21, 9, 5, 3};
// CRC-32 check value of "123456789".
constexpr std::string_view kCheckText = "123456789";

constexpr std::string_view kAttachNote = "Datei mit keldrin gehatcht und angehängt."_cp;

std::string DosLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) out += std::string(line) + "\r\n";
  return out;
}

// The names a hatch will get: the box character and five digits for the TIC
// file and the first order, six digits for the second order.
struct HatchNumbers {
  std::string Tic, Order;
};
std::vector<HatchNumbers> NumbersOfHatches(std::string_view boxChar, int hatches) {
  SeedTicNumbers(kSeed);
  std::vector<HatchNumbers> out;
  for (int i = 0; i < hatches; ++i) {
    std::string tic = (std::string(boxChar) + std::string(RandomNumberText().sv())).substr(0, 6);
    out.push_back({tic, std::string(RandomNumberText().sv())});
  }
  SeedTicNumbers(kSeed);
  return out;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

void Ext(std::uint8_t keyExt) {
  HeadlessScan(ScanCodeOf(keyExt));
}
void Type(std::string_view keys) {
  HeadlessType(keys);
}

std::string ScreenDump() {
  std::string all;
  for (int y = 1; y <= 50 && !ScreenRow(y).empty(); ++y) all += ScreenRow(y) + "\n";
  return all;
}

class HatchLoop : public HeadlessTest {
 protected:
  ProgramState State;
  HatchConfigRec& Config = State.Installation;
  void SetUp() override {
    HeadlessTest::SetUp();
    fs::copy(fs::path(KELDRIN_SOURCE_DIR) / "demo", Host, fs::copy_options::recursive);
    for (std::string_view name : {"A.TXT", "B.TXT", "C.TXT"})
      WriteFile("FILES/INBOUND/" + std::string(name), kCheckText);
    Boot();
  }

  // The toolkit and the globals as a fresh program start finds them.
  void Boot() {
    State = ProgramState{};
    InitToolkit();
    StuffKeys("");  // the Escape an earlier run left for the next program
    HeadlessSetClock(kNow);
    SeedTicNumbers(kSeed);
  }

  void StartWithRows(int rows) {
    HeadlessOptions options = Options;
    options.Rows = rows;
    Restart(options);
    Boot();
  }

  int Top() const { return Config.TopRow; }
  std::uint8_t Colour(int slot) const { return Config.Colours[slot]; }

  // The program runs to its end and used exactly the scripted keys; EndCode
  // is the exit code it ends with.
  int EndCode = -1;
  void RunToEnd() {
    try {
      EndCode = ProgramMain(State);
    } catch (const HeadlessOutOfKeys&) {
      ADD_FAILURE() << "the program wanted more keys:\n" << ScreenDump();
    } catch (const ProgramExit& e) {
      ADD_FAILURE() << "exit code " << e.Code << "\n" << HeadlessStdout() << HeadlessAfterRestore();
    }
    EXPECT_EQ(HeadlessKeysLeft(), 0u) << ScreenDump();
  }
  // The program runs until it waits for a key the script no longer holds.
  void RunUntilWaiting() { EXPECT_THROW(ProgramMain(State), HeadlessOutOfKeys) << ScreenDump(); }

  // TIC files in OUTBOUND whose File line names the file.
  std::vector<std::string> TicsNaming(std::string_view file) const {
    std::vector<std::string> out;
    for (const std::string& name : HostNames("POINT/OUTBOUND"))
      if (name.starts_with("TK") &&
          ReadFile("POINT/OUTBOUND/" + name).find("\r\nFile " + std::string(file) + "\r\n") !=
              std::string::npos)
        out.push_back(name);
    return out;
  }
};

// Enter on the first box, the file A.TXT picked by its initial.
constexpr std::string_view kFidoBoxFileA = "\rA\r";

TEST_F(HatchLoop, FidoBoxHatchLeavesTicOrdersCopyAndLog) {
  const HatchNumbers n = NumbersOfHatches("1", 1)[0];
  Type(kFidoBoxFileA);
  Type("Neue Version\r");  // the one description line
  Type("\r");              // first area
  Type("\r");              // confirmation
  Type("\x1b");            // closing prompt
  RunToEnd();

  const std::string tic = "TK" + n.Tic + ".TIC";
  EXPECT_EQ(ReadFile("POINT/OUTBOUND/" + tic),
            DosLines({"Area DEMOUTIL", "Origin 2:999/99.7", "From 2:999/99.7", "File A.TXT",
                      "Desc Neue Version", "CRC CBF43926", "Created by keldrin 1.0",
                      "Path 2:999/99.7 @20261221.090503 keldrin 1.0", "Seenby 2:999/99.7",
                      "Seenby 2:999/99", "Pw FIDO99"}));
  EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT"), kCheckText);
  EXPECT_EQ(ReadFile("FILES/INBOUND/A.TXT"), kCheckText);
  EXPECT_EQ(HostNames("POINT/OUTBOUND"), Sorted({"A.TXT", tic}));

  const std::string fileOrder = "ma" + n.Tic + ".MSG", ticOrder = "mb" + n.Order + ".msg";
  EXPECT_EQ(HostNames("POINT/AUTOEXEC"), Sorted({fileOrder, ticOrder}));
  EXPECT_EQ(
      ReadFile("POINT/AUTOEXEC/" + fileOrder),
      DosLines({"Empfaenger: Fido-Box@2:999/99", "Betreff:    A.TXT",
                "Datei:      C:\\POINT\\OUTBOUND\\A.TXT", "Server:     2:999/99", kAttachNote}));
  EXPECT_EQ(
      ReadFile("POINT/AUTOEXEC/" + ticOrder),
      DosLines({"Empfaenger: Fido-Box@2:999/99", "Betreff:    " + tic,
                "Datei:      C:\\POINT\\OUTBOUND\\" + tic, "Server:     2:999/99", kAttachNote}));
  EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"),
            DosLines({"21.12.2026 2:999/99 A.TXT        Neue Version"}));

  // The program end: one Escape queued for the next program, ProgramDir current.
  EXPECT_EQ(KeyboardBufferContents(), "\x1b");
  EXPECT_EQ(GetCurDir().sv(), "C:\\");
}

// Without KELDRIN.CRU the editor cannot look into the file: the run ends on
// the message as the configuration's own messages end it, with 0 for an
// interactive start, the editor's layout still on the screen.
TEST_F(HatchLoop, MissingCruEndsTheRunWhenTheEditorOpens) {
  Must(DeleteFile("C:\\KELDRIN.CRU"));
  Type(kFidoBoxFileA);
  RunToEnd();
  EXPECT_NE((HeadlessStdout() + HeadlessAfterRestore())
                .find("Packer-Config KELDRIN.CRU nicht vorhanden !\n"),
            std::string::npos)
      << HeadlessStdout() << HeadlessAfterRestore();
  EXPECT_EQ(EndCode, 0);
  EXPECT_EQ(ScreenText(11, Top() + 8, 39), "Bitte Beschreibung fuer A.TXT eingeben:");
  EXPECT_TRUE(TicsNaming("A.TXT").empty());
  EXPECT_EQ(KeyboardBufferContents(), "") << "no Escape queued, as after any message that ends it";
}

// The command line's look reaches the windows of every layer: -3D takes the
// lit edge off the frames, -BLIND keeps the cursor visible and leaves it on
// the box list's bar.
TEST_F(HatchLoop, CommandLineLookReachesTheMainWindowAndTheBoxList) {
  struct Case {
    const char* tail;
    bool raised, blind;
  };
  for (const Case& c :
       {Case{"", true, false}, Case{"-3D", false, false}, Case{"-BLIND", true, true}}) {
    SCOPED_TRACE(c.tail);
    HeadlessOptions options = Options;
    options.CommandTail = c.tail;
    Restart(options);
    Boot();
    RunUntilWaiting();  // in the box list
    auto edge = [&](std::uint8_t frame) {
      return c.raised ? static_cast<std::uint8_t>((frame & 0xF0) + 0x0F) : frame;
    };
    EXPECT_EQ(ScreenAttr(8, Top()), edge(Colour(2)));
    int titleRow = 0;
    for (int y = 1; y <= 25 && titleRow == 0; ++y)
      if (ScreenRow(y).find("Bitte Box ausw\x84hlen:") != std::string::npos) titleRow = y;
    ASSERT_NE(titleRow, 0) << ScreenDump();
    const int left = static_cast<int>(ScreenRow(titleRow).find('\xC9')) + 1;
    EXPECT_EQ(ScreenAttr(left, titleRow), edge(Colour(7)));
    const int barRow = titleRow + 2;
    int barLeft = left + 1;
    while (barLeft < 80 && ScreenAttr(barLeft, barRow) != Colour(8)) ++barLeft;
    EXPECT_EQ(CursorShape(), c.blind ? kCursorUnderline : kCursorHidden);
    int x = 0, y = 0;
    GetHardwareCursor(x, y);
    if (c.blind) {
      EXPECT_EQ(std::pair(x, y), std::pair(barLeft, barRow));
    }
  }
}

TEST_F(HatchLoop, CancellingTheSecondOfThreeFilesHatchesTheOthers) {
  struct Case {
    const char* Name;
    const char* SecondFile;  // keys of the second file's dialog
  };
  const Case cases[] = {
      {"Escape at the confirmation", "Zweite\r\r\x1b"},
      {"Escape in the description", "Zweite\x1b"},
      // Escape in the area list goes back to the description.
      {"Escape in the area list, then in the description", "Zweite\r\x1b\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (std::string_view dir : {"POINT/OUTBOUND", "POINT/AUTOEXEC"})
      for (const std::string& name : HostNames(dir)) RemoveHostTree(HostFile(dir) + "/" + name);
    RemoveHostTree(HostFile("POINT/KELDRIN.LOG"));
    Boot();
    const std::vector<HatchNumbers> n = NumbersOfHatches("1", 2);
    Type("\rA   \r");  // A, B and C marked
    // Each file: its description line, the first area, the confirmation.
    Type("Erste\r\r\r");
    Type(c.SecondFile);
    Type("Dritte\r\r\r");
    Type("\x1b");
    RunToEnd();

    const std::string ticA = "TK" + n[0].Tic + ".TIC", ticC = "TK" + n[1].Tic + ".TIC";
    EXPECT_EQ(HostNames("POINT/OUTBOUND"), Sorted({"A.TXT", "C.TXT", ticA, ticC}));
    EXPECT_NE(ReadFile("POINT/OUTBOUND/" + ticA).find("\r\nFile A.TXT\r\nDesc Erste\r\n"),
              std::string::npos);
    EXPECT_NE(ReadFile("POINT/OUTBOUND/" + ticC).find("\r\nFile C.TXT\r\nDesc Dritte\r\n"),
              std::string::npos);
    EXPECT_EQ(HostNames("POINT/AUTOEXEC"),
              Sorted({"ma" + n[0].Tic + ".MSG", "ma" + n[1].Tic + ".MSG",
                      "mb" + n[0].Order + ".msg", "mb" + n[1].Order + ".msg"}));
    EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"), DosLines({"21.12.2026 2:999/99 A.TXT        Erste",
                                                       "21.12.2026 2:999/99 C.TXT        Dritte"}));
    // The last file was hatched, so the pass is not shown as cancelled.
    EXPECT_EQ(ScreenText(11, Top() + 4, 15), "Datei: C.TXT   ");
  }
}

// Escape in the area list leads back to the description; what is entered
// there the second time is the description, not added to the first one.
TEST_F(HatchLoop, AreaListLeftWithEscapeReturnsToTheDescription) {
  const HatchNumbers n = NumbersOfHatches("1", 1)[0];
  Type(kFidoBoxFileA);
  Type("Erster Text\r\x1b");  // description, then Escape in the area list
  Type("\r\r\r\x1b");         // the description kept, area, confirmation, end
  RunToEnd();
  EXPECT_NE(ReadFile("POINT/OUTBOUND/TK" + n.Tic + ".TIC").find("\r\nDesc Erster Text\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"),
            DosLines({"21.12.2026 2:999/99 A.TXT        Erster Text"}));
}

TEST_F(HatchLoop, PassLeftInTheBoxListOrTheSelectorHatchesNothing) {
  struct Case {
    const char* Name;
    const char* Keys;
  };
  const Case cases[] = {
      {"Escape in the box list", "\x1b"},
      {"Escape in the selector with a file marked", "\rA \x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Boot();
    Type(c.Keys);
    Type("\x1b");
    RunToEnd();
    EXPECT_EQ(HostNames("POINT/OUTBOUND"), std::vector<std::string>{});
    EXPECT_EQ(HostNames("POINT/AUTOEXEC"), std::vector<std::string>{});
    EXPECT_FALSE(FileThere("POINT/KELDRIN.LOG"));
    EXPECT_EQ(ScreenText(18, Top() + 4, 15), "- Abgebrochen -");
    EXPECT_EQ(ScreenAttr(18, Top() + 4), Colour(1));
    EXPECT_EQ(ScreenText(11, Top() + 16, 56),
              "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende");
    EXPECT_EQ(KeyboardBufferContents(), "\x1b");
  }
}

TEST_F(HatchLoop, ClosingPromptGoesOnWithAnyKeyButEscape) {
  struct Case {
    const char* Name;
    std::uint8_t Char, Scan;
  };
  const Case cases[] = {
      {"x", 'x', 0}, {"Enter", '\r', 0}, {"j", 'j', 0}, {"F1", 0, ScanCodeOf(KeyF(1))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Boot();
    Type(kFidoBoxFileA);
    Type("Eins\r\r\r");
    HeadlessKey(c.Char, c.Scan);
    // The second pass: the box list again, left with Escape, then the end.
    Type("\x1b\x1b");
    RunToEnd();
    // The hatched file left AreaNo set, so the second pass is not shown as
    // cancelled; the work area was cleared for it.
    EXPECT_EQ(ScreenText(9, Top() + 4, 64), std::string(64, ' '));
    EXPECT_EQ(ScreenText(9, Top() + 15, 64), std::string(64, ' '));
  }
}

// A pass through the automatic-sending editor is not a cancelled one, and
// the next pass left in the box list is not shown as cancelled either.
TEST_F(HatchLoop, PassesAfterTheAutoSendEditorAreNotShownAsCancelled) {
  for (int i = 0; i < 4; ++i) Ext(kKeyDown);  // past the four boxes
  Type("\r\x1b");                             // the editor, left at once
  HeadlessDo([&] { EXPECT_EQ(ScreenText(18, Top() + 4, 15), std::string(15, ' ')); });
  Type("\r\x1b\x1b");  // the next pass, left in the box list, then the end
  RunToEnd();
  EXPECT_EQ(ScreenText(9, Top() + 4, 64), std::string(64, ' '));
  EXPECT_EQ(ScreenText(11, Top() + 16, 56),
            "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende");
}

// Each field starts where its own caller puts it: the place the description
// editor left its cursor is no start for the automatic-sending editor's path.
TEST_F(HatchLoop, TheAutoSendPathStartsAtItsFirstColumnAfterADescription) {
  Type(kFidoBoxFileA);
  Type("Neue Version\r\r\r");  // description, first area, confirmation
  Type("\r");                  // closing prompt: another pass
  for (int i = 0; i < 4; ++i) Ext(kKeyDown);
  Type("\r");   // the automatic-sending editor
  Type("h\r");  // a new entry for the first box
  Type("A\r");  // of A.TXT
  Type("\r");   // in the first area; the options start at Monday
  Ext(kKeyUp);  // the area
  Ext(kKeyUp);  // the path
  int x = 0, y = 0;
  HeadlessDo([&] { GetHardwareCursor(x, y); });
  Type("\x1b\x1b\x1b");  // the entry, the editor, the closing prompt
  RunToEnd();
  EXPECT_EQ(y, Top() + 3);
  EXPECT_EQ(x, 40);
}

// A run started from the automatic-sending editor sends with the addresses
// its entry stores; the installation's own stay for every later pass.
TEST_F(HatchLoop, HatchAfterARunFromTheAutoSendEditorUsesTheOwnAddress) {
  const AutoSendEntryRec entry{.BoxName = "Fido-Box@2:999/99",
                               .BoxOwnAddress = "2:999/98",
                               .BoxPointNumber = "55",
                               .AreaText = "DEMOUTIL",
                               .DescKindLetter = 'K',
                               .Path = "C:\\FILES\\INBOUND\\B.TXT",
                               .Weekdays = 0xFE};
  std::string record(kAutoRecordSize, '\0');
  EncodeAutoSendEntry(entry, reinterpret_cast<std::uint8_t*>(record.data()));
  WriteFile("KELDRIN.AUT", record);

  for (int i = 0; i < 4; ++i) Ext(kKeyDown);  // past the four boxes
  Type("\ra");                                // the editor, its run
  HeadlessDo([&] { EXPECT_EQ(TicsNaming("B.TXT").size(), 1u) << ScreenDump(); });
  Type("\x1b");  // back in the editor, the key leaves it
  Type("\r");    // another pass
  Type(kFidoBoxFileA);
  Type("Neue Version\r\r\r\x1b");
  RunToEnd();

  ASSERT_EQ(TicsNaming("B.TXT").size(), 1u);
  const std::string sent = ReadFile("POINT/OUTBOUND/" + TicsNaming("B.TXT")[0]);
  EXPECT_NE(sent.find("\r\nOrigin 2:999/98\r\n"), std::string::npos) << sent;
  ASSERT_EQ(TicsNaming("A.TXT").size(), 1u);
  const std::string hatched = ReadFile("POINT/OUTBOUND/" + TicsNaming("A.TXT")[0]);
  for (std::string_view line :
       {"Origin 2:999/99.7", "From 2:999/99.7", "Path 2:999/99.7 @20261221.090503 keldrin 1.0",
        "Seenby 2:999/99.7"})
    EXPECT_NE(hatched.find("\r\n" + std::string(line) + "\r\n"), std::string::npos) << line << "\n"
                                                                                    << hatched;
  EXPECT_EQ(hatched.find("999/98"), std::string::npos) << hatched;
  EXPECT_EQ(hatched.find(".55"), std::string::npos) << hatched;
}

// A file hatched to a box of long descriptions leaves nothing of its lines
// or their width to the next pass: the hatch to a box of kind K is written as
// if it were the run's first.
TEST_F(HatchLoop, LongDescriptionOfOnePassStaysOutOfTheNext) {
  const std::vector<HatchNumbers> n = NumbersOfHatches("3", 1);
  Ext(kKeyDown);
  Ext(kKeyDown);
  Type("\rA\r");  // Bilder: long lines of 30
  Type(std::string(30, 'x') + "Ende");
  Ext(KeyF(12));
  Type("\r\r\r");  // the first area, confirmed; another pass
  Type("\rB\r");   // the Fido box, the file B.TXT
  Type("Neue Version\r\r\r\x1b");
  RunToEnd();

  ASSERT_EQ(TicsNaming("A.TXT").size(), 1u);
  EXPECT_NE(ReadFile("POINT/OUTBOUND/" + TicsNaming("A.TXT")[0]).find("\r\nLDesc "),
            std::string::npos);
  ASSERT_EQ(TicsNaming("B.TXT").size(), 1u);
  const std::string tic = ReadFile("POINT/OUTBOUND/" + TicsNaming("B.TXT")[0]);
  EXPECT_NE(tic.find("\r\nFile B.TXT\r\nDesc Neue Version\r\nCRC CBF43926\r\n"), std::string::npos)
      << tic;
  EXPECT_EQ(tic.find("LDesc"), std::string::npos) << tic;
  const std::string log = ReadFile("POINT/KELDRIN.LOG");
  EXPECT_TRUE(log.ends_with("\r\n21.12.2026 2:999/99 B.TXT        Neue Version\r\n")) << log;
}

TEST_F(HatchLoop, MainWindowRowsFollowTheTopRow) {
  for (auto [rows, top] : {std::pair{25, 3}, {43, 12}, {50, 15}}) {
    SCOPED_TRACE(rows);
    StartWithRows(rows);
    Type(kFidoBoxFileA);
    RunUntilWaiting();  // in the description editor
    ASSERT_EQ(Top(), top);
    EXPECT_EQ(ScreenText(11, top + 3, 24), "Node : Fido-Box@2:999/99");
    EXPECT_EQ(ScreenAttr(11, top + 3), Colour(3));
    EXPECT_EQ(ScreenAttr(18, top + 3), Colour(1));
    EXPECT_EQ(ScreenText(11, top + 4, 12), "Datei: A.TXT");
    EXPECT_EQ(ScreenAttr(11, top + 4), Colour(3));
    EXPECT_EQ(ScreenAttr(18, top + 4), Colour(1));
    EXPECT_EQ(ScreenText(34, top + 16, 10), "F1 = Hilfe");
    EXPECT_EQ(ScreenAttr(34, top + 16), Colour(3));
    EXPECT_EQ(ScreenText(46, top + 16, 20), "F12, CTRL-J = fertig");

    StartWithRows(rows);
    Type(kFidoBoxFileA);
    Type("Zeile\r\r");
    RunUntilWaiting();  // at the confirmation
    EXPECT_EQ(ScreenText(11, top + 5, 60),
              "Area : DEMOUTIL:Utilities und kleine Werkzeuge" + std::string(14, ' '));
    EXPECT_EQ(ScreenAttr(11, top + 5), Colour(3));
    EXPECT_EQ(ScreenAttr(18, top + 5), Colour(1));
    EXPECT_EQ(ScreenAttr(70, top + 5), Colour(1));
    EXPECT_EQ(ScreenText(11, top + 16, 56),
              "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen ")
        << "nothing of the editor's key line is left";
    EXPECT_EQ(ScreenAttr(11, top + 16), Colour(1));

    StartWithRows(rows);
    Type(kFidoBoxFileA);
    Type("Zeile\r\r\r\x1b");
    RunToEnd();
    EXPECT_EQ(ScreenText(20, top + 15, 40), "       -= A.TXT wurde gehatcht ! =-     ");
    EXPECT_EQ(ScreenAttr(20, top + 15), Colour(3));
    EXPECT_EQ(ScreenAttr(59, top + 15), Colour(3));
    EXPECT_EQ(ScreenText(11, top + 16, 56),
              "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende");
    EXPECT_EQ(ScreenAttr(11, top + 16), Colour(1));
    // The area row is cleared after the file, the name stays.
    EXPECT_EQ(ScreenText(11, top + 5, 60), std::string(60, ' '));
    EXPECT_EQ(ScreenText(11, top + 4, 12), "Datei: A.TXT");
    EXPECT_EQ(ScreenText(18, top + 4, 15), "A.TXT          ");
  }
}

TEST_F(HatchLoop, MausBoxShowsItsCriteriaInsteadOfAnArea) {
  Ext(kKeyDown);
  Ext(kKeyDown);
  Ext(kKeyDown);
  Type("\rA\r");
  Type("Maus\n");     // Ctrl-Enter ends the five-line editor
  Type("\r\r\r\r");   // the first value of each criterion
  Type("\r");         // no group or personal program part
  RunUntilWaiting();  // at the confirmation
  const char* labels[] = {"BetSys: ", "PrgTyp: ", "Source: ", "Cright: "};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ScreenText(10, Top() + 5 + i, 8), labels[i]);
    EXPECT_EQ(ScreenAttr(10, Top() + 5 + i), Colour(3));
    EXPECT_EQ(ScreenText(18, Top() + 5 + i, 3), " 0 ");
    EXPECT_EQ(ScreenAttr(18, Top() + 5 + i), Colour(1));
  }
  EXPECT_EQ(ScreenText(18, Top() + 5, 9), " 0 MS-DOS");
  EXPECT_EQ(ScreenRow(Top() + 5).find("Area :"), std::string::npos);
}

// After a Maus hatch to a group or to recipients nothing of the choice stays
// on the screen: the next file and the closing prompt show no recipient.
TEST_F(HatchLoop, MausRecipientsLeaveTheScreenAfterTheHatch) {
  struct Case {
    const char* what;
    std::string kind;  // the keys in the list of Maus hatches and behind it
  } cases[] = {
      {"group", std::string("\0", 1) + char(ScanCodeOf(kKeyDown)) + "\r\r"},
      {"recipients", std::string("\0", 1) + char(ScanCodeOf(kKeyDown)) + std::string("\0", 1) +
                         char(ScanCodeOf(kKeyDown)) + "\r\rj\rn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithRows(25);
    for (int i = 0; i < 3; ++i) Ext(kKeyDown);
    Type("\rA\r");
    Type("Maus\n");    // Ctrl-Enter ends the five-line editor
    Type("\r\r\r\r");  // the first value of each criterion
    for (std::size_t i = 0; i < c.kind.size(); ++i) {
      if (c.kind[i] == 0)
        HeadlessScan(static_cast<std::uint8_t>(c.kind[++i]));
      else
        HeadlessKey(static_cast<std::uint8_t>(c.kind[i]));
    }
    std::string atConfirmation;
    HeadlessDo([&] { atConfirmation = ScreenText(49, Top() + 3, 11); });
    Type("\r\x1b");
    RunToEnd();
    EXPECT_EQ(atConfirmation, "Empf\x84nger: ");
    EXPECT_EQ(ScreenText(11, Top() + 3, 62),
              "Node : Programme SAUG TAUSCH@HH2" + std::string(30, ' '))
        << ScreenDump();
    for (int row = 4; row <= 6; ++row)
      EXPECT_EQ(ScreenText(49, Top() + row, 24), std::string(24, ' ')) << row << ScreenDump();
  }
}

// The long editor's palette row is its own: the result of the hatch stands
// there alone, not over what is left of the palette.
TEST_F(HatchLoop, TheResultOfALongDescriptionHatchStandsAlone) {
  Ext(kKeyDown);
  Ext(kKeyDown);
  Type("\rA\r");  // Bilder: long lines of 30
  Type("Bild");
  Ext(KeyF(12));
  Type("\r\r\x1b");  // the first area, confirmed
  RunToEnd();
  EXPECT_EQ(ScreenText(11, Top() + 15, 62),
            std::string(9, ' ') + "       -= A.TXT wurde gehatcht ! =-     " + std::string(13, ' '))
      << ScreenDump();
}

TEST_F(HatchLoop, BoxTenHatchesUnderX) {
  std::string cfg =
      "INBOUND=C:\\FILES\\INBOUND\r\nOUTBOUND=C:\\POINT\\OUTBOUND\r\nAUTOEXEC=C:"
      "\\POINT\\AUTOEXEC\r\nCOPY=FALSE\r\n";
  for (int n = 1; n <= 10; ++n) {
    std::string node = std::to_string(n);
    cfg += "Box" + node + "@2:999/" + node + ",K\r\n";
    WriteFile("POINT/0999" + std::string(4 - node.size(), '0') + node + ".BFG",
              "Pointname=5\r\nFilePasswd=ZEHN\r\n");
  }
  cfg += "[10]\r\nZEHN:Die zehnte Box\r\n";
  WriteFile("KELDRIN.CFG", cfg);
  const HatchNumbers n = NumbersOfHatches("X", 1)[0];
  for (int i = 1; i <= 9; ++i) Ext(kKeyDown);
  // The only area of the box is taken without a list.
  Type("\rA\rZehn\r\r\x1b");
  RunToEnd();

  ASSERT_EQ(n.Tic[0], 'X');
  const std::string tic = "TK" + n.Tic + ".TIC";
  EXPECT_EQ(HostNames("POINT/OUTBOUND"), std::vector<std::string>{tic});
  const std::string text = ReadFile("POINT/OUTBOUND/" + tic);
  EXPECT_EQ(text.substr(0, text.find("Created")),
            DosLines({"Area ZEHN", "Origin 2:999/10.5", "From 2:999/10.5", "File A.TXT",
                      "Desc Zehn", "CRC CBF43926"}));
  // Without a copy the order attaches the file where it lies.
  EXPECT_NE(ReadFile("POINT/AUTOEXEC/ma" + n.Tic + ".MSG")
                .find("Datei:      C:\\FILES\\INBOUND\\A.TXT\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"), DosLines({"21.12.2026 2:999/10 A.TXT        Zehn"}));
}

// A file below the outbound directory already lies where the box fetches it:
// no second copy beside it, and the order attaches it where it lies.
TEST_F(HatchLoop, FileInsideTheOutboundDirectoryIsNotCopied) {
  std::string cfg = ReadFile("KELDRIN.CFG");
  const std::string inbound = "INBOUND=C:\\FILES\\INBOUND";
  cfg.replace(cfg.find(inbound), inbound.size(), "INBOUND=C:\\POINT\\OUTBOUND\\NEU");
  WriteFile("KELDRIN.CFG", cfg);
  WriteFile("POINT/OUTBOUND/NEU/A.TXT", kCheckText);
  const HatchNumbers n = NumbersOfHatches("1", 1)[0];
  Type(kFidoBoxFileA);
  Type("Neu\r\r\r\x1b");
  RunToEnd();

  const std::string tic = "TK" + n.Tic + ".TIC";
  EXPECT_EQ(HostNames("POINT/OUTBOUND"), Sorted({"NEU", tic}));
  EXPECT_NE(ReadFile("POINT/OUTBOUND/" + tic).find("\r\nFile A.TXT\r\n"), std::string::npos);
  EXPECT_NE(ReadFile("POINT/AUTOEXEC/ma" + n.Tic + ".MSG")
                .find("\r\nDatei:      C:\\POINT\\OUTBOUND\\NEU\\A.TXT\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile("POINT/OUTBOUND/NEU/A.TXT"), kCheckText);
}

// Hatches on two days, a contact of box 1 between them, then a new start.
// Only what box 1 fetched goes: not the copy of A.TXT, whose name is part of
// DATA.TXT, nor the TIC file of box 2:999/9, whose address is part of 2:999/99.
TEST_F(HatchLoop, NextStartDeletesOnlyWhatTheBoxFetched) {
  std::string cfg = ReadFile("KELDRIN.CFG");
  const std::string mausLine = "Programme SAUG TAUSCH@HH2,M\r\n";
  cfg.insert(cfg.find(mausLine) + mausLine.size(), "Nachbar@2:999/9,K\r\n");
  WriteFile("KELDRIN.CFG", cfg + "[5]\r\nNACHBAR:Die Nachbar-Box\r\n");
  WriteFile("POINT/09990009.BFG", "Pointname=4\r\n");
  WriteFile("FILES/INBOUND/DATA.TXT", kCheckText);

  HeadlessSetClock({2026, 12, 1, 10, 0, 0});
  Type("\rD\rDaten\r\r\r\x1b");
  RunToEnd();
  // The call of the 4th never logged in: the box fetched nothing then.
  WriteFile("POINT/XPOINT.LOG",
            CallLine("02.12.26", "2:999/99") + CallLine("04.12.26", "2:999/99", 0, 0, '!'));

  Boot();
  HeadlessSetClock({2026, 12, 3, 10, 0, 0});
  Type("\rA\rEins\r\r\rx");
  for (int i = 1; i <= 4; ++i) Ext(kKeyDown);
  Type("\rB\rZwei\r\r\x1b");  // the box's only area is taken at once
  RunToEnd();

  // The TIC file of each copy, stamped as if written on the day before the
  // contact (DATA.TXT, and B.TXT of the other box) or after it (A.TXT).
  auto ticOf = [&](std::string_view file) {
    for (const std::string& name : HostNames("POINT/OUTBOUND"))
      if (name.starts_with("TK") &&
          ReadFile("POINT/OUTBOUND/" + name).find("\r\nFile " + std::string(file) + "\r\n") !=
              std::string::npos)
        return name;
    return std::string();
  };
  const std::string ticData = ticOf("DATA.TXT"), ticA = ticOf("A.TXT"), ticB = ticOf("B.TXT");
  ASSERT_EQ(ticData.substr(0, 3), "TK1");
  ASSERT_EQ(ticA.substr(0, 3), "TK1");
  ASSERT_EQ(ticB.substr(0, 3), "TK5");
  for (auto [name, day] : {std::pair{ticData, 1}, {ticA, 3}, {ticB, 1}})
    ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\" + name, PackDosTime({2026, 12, day, 10})),
              kErrNone);

  Boot();
  Type("\x1b\x1b");
  RunToEnd();
  EXPECT_EQ(HostNames("POINT/OUTBOUND"), Sorted({"A.TXT", "B.TXT", ticA, ticB}));
}

// A new version of a file hatched after the box's contact: its copy waits for
// the next contact, although an older hatch of the same name was fetched.
TEST_F(HatchLoop, NewerHatchOfAFetchedFileKeepsItsCopy) {
  HeadlessSetClock({2026, 12, 1, 10, 0, 0});
  Type("\rA\rVersion 1\r\r\r\x1b");
  RunToEnd();
  const std::vector<std::string> first = TicsNaming("A.TXT");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\" + first[0], PackDosTime({2026, 12, 1, 10})),
            kErrNone);
  WriteFile("POINT/XPOINT.LOG", CallLine("02.12.26", "2:999/99"));

  // The start cleans up what the box fetched, so nothing waits for A.TXT.
  WriteFile("FILES/INBOUND/A.TXT", "Version 2");
  Boot();
  HeadlessSetClock({2026, 12, 3, 10, 0, 0});
  Type("\rA\rVersion 2\r\r\r\x1b");
  RunToEnd();
  const std::vector<std::string> second = TicsNaming("A.TXT");
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\" + second[0], PackDosTime({2026, 12, 3, 10})),
            kErrNone);

  Boot();
  Type("\x1b\x1b");
  RunToEnd();
  EXPECT_EQ(HostNames("POINT/OUTBOUND"), Sorted({"A.TXT", second[0]}));
  EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT"), "Version 2");
}

// A second A.TXT of other content while the first waits: the user is asked
// whether the waiting hatch gives way; No skips A.TXT and B.TXT still goes.
TEST_F(HatchLoop, SecondFileOfAWaitingNameIsHatchedOnlyInItsPlace) {
  struct Case {
    const char* Name;
    const char* Answer;
    bool Replaced;
  } cases[] = {{"yes", "j", true}, {"no", "n", false}, {"upper-case J is no", "J", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (std::string_view dir : {"POINT/OUTBOUND", "POINT/AUTOEXEC"})
      for (const std::string& name : HostNames(dir)) RemoveHostTree(HostFile(dir) + "/" + name);
    RemoveHostTree(HostFile("POINT/KELDRIN.LOG"));
    WriteFile("FILES/INBOUND/A.TXT", kCheckText);
    Boot();
    Type("\rA\rErste\r\r\r\x1b");
    RunToEnd();
    const std::vector<std::string> first = TicsNaming("A.TXT");
    ASSERT_EQ(first.size(), 1u);
    const std::vector<std::string> firstOrders = HostNames("POINT/AUTOEXEC");

    WriteFile("FILES/INBOUND/A.TXT", "anders");
    Boot();
    Type("\rA  \r");       // A and B marked
    Type("Zweite\r\r\r");  // A: description, area, confirmation
    std::string info, question;
    HeadlessDo([&] {
      info = ScreenText(11, Top() + 15, 53);
      question = ScreenText(11, Top() + 16, 52);
    });
    Type(c.Answer);
    std::vector<std::string> afterAnswer;
    HeadlessDo([&] { afterAnswer = HostNames("POINT/OUTBOUND"); });
    Type("Bee\r\r\r\x1b");
    RunToEnd();
    EXPECT_EQ(info, first[0] + " wartet noch mit einem anderen A.TXT.    ");
    EXPECT_EQ(question, "Wartenden Hatch zurückziehen und ersetzen (J/N) ?   "_cp);

    const std::vector<std::string> nowA = TicsNaming("A.TXT");
    ASSERT_EQ(nowA.size(), 1u);
    ASSERT_EQ(TicsNaming("B.TXT").size(), 1u);
    const std::string tic = ReadFile("POINT/OUTBOUND/" + nowA[0]);
    EXPECT_EQ(HostNames("POINT/AUTOEXEC").size(), 4u);  // two orders for each waiting TIC
    if (c.Replaced) {
      EXPECT_NE(tic.find("\r\nDesc Zweite\r\nCRC 7A35E61D\r\n"), std::string::npos) << tic;
      EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT"), "anders");
      EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"), DosLines({"21.12.2026 2:999/99 A.TXT        Erste",
                                                         "21.12.2026 2:999/99 A.TXT        Zweite",
                                                         "21.12.2026 2:999/99 B.TXT        Bee"}));
    } else {
      EXPECT_EQ(nowA, first);
      EXPECT_NE(tic.find("\r\nDesc Erste\r\nCRC CBF43926\r\n"), std::string::npos) << tic;
      EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT"), kCheckText);
      for (const std::string& order : firstOrders)
        EXPECT_TRUE(FileThere("POINT/AUTOEXEC/" + order)) << order;
      EXPECT_EQ(ReadFile("POINT/KELDRIN.LOG"), DosLines({"21.12.2026 2:999/99 A.TXT        Erste",
                                                         "21.12.2026 2:999/99 B.TXT        Bee"}));
    }
    // The copy made beside A.TXT went into its place or, for No, away.
    for (const std::string& name : afterAnswer) EXPECT_FALSE(name.ends_with(".$$$")) << name;
    // Every order attaches a file or TIC file that is there.
    for (const std::string& order : HostNames("POINT/AUTOEXEC")) {
      std::string text = ReadFile("POINT/AUTOEXEC/" + order);
      const std::string_view prefix = "Datei:      C:\\POINT\\OUTBOUND\\";
      std::size_t at = text.find(prefix);
      ASSERT_NE(at, std::string::npos) << order;
      at += prefix.size();
      EXPECT_TRUE(FileThere("POINT/OUTBOUND/" + text.substr(at, text.find('\r', at) - at)))
          << order;
    }
  }
}

// A Maus TIC carries no CRC: the copy it hands over in OUTBOUND tells.
TEST_F(HatchLoop, MausHatchOfAWaitingNameAsksAsWell) {
  auto mausHatch = [&](std::string_view answer) {
    for (int i = 0; i < 3; ++i) Ext(kKeyDown);
    Type("\rA\rMaus\n\r\r\r\r\r\r");  // description, criteria, no group, confirmation
    std::string info;
    HeadlessDo([&] { info = ScreenText(11, Top() + 15, 60); });
    Type(answer);
    Type("\x1b");
    RunToEnd();
    return info;
  };
  mausHatch("");
  const std::vector<std::string> first = TicsNaming("A.TXT");
  ASSERT_EQ(first.size(), 1u);

  Boot();
  mausHatch("");  // the same file: no question, a second TIC
  EXPECT_EQ(TicsNaming("A.TXT").size(), 2u);

  WriteFile("FILES/INBOUND/A.TXT", "anders");
  Boot();
  EXPECT_NE(mausHatch("jj").find(" wartet noch mit einem anderen A.TXT."), std::string::npos);
  Boot();
  // Both earlier ones were withdrawn, one question each.
  EXPECT_EQ(TicsNaming("A.TXT").size(), 1u);
  EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT"), "anders");
  const std::string list = ReadFile("POINT/kdr.lst");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2);  // the new hatch's two lines
}

// The same file again, or a file of another name: no question.
TEST_F(HatchLoop, SameContentOrOtherNameHatchesWithoutAQuestion) {
  Type("\rA\rErste\r\r\rx");
  Type("\rA\rNochmal\r\r\rx");  // the same A.TXT a second time
  Type("\rB\rBee\r\r\r\x1b");
  RunToEnd();
  EXPECT_EQ(TicsNaming("A.TXT").size(), 2u);
  EXPECT_EQ(TicsNaming("B.TXT").size(), 1u);
}

// The screen reaches the terminal before the CRC and the copy begin, and a
// long one shows how far it has come. A file copied into the outbound
// directory has its CRC taken while it is copied, in the one pass.
TEST_F(HatchLoop, LongWorkIsShownWhileItRuns) {
  const std::string data = std::string(40u << 20, 'a') + "Ende";
  const std::string crc =
      HexLong(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                               static_cast<uInt>(data.size()))))
          .str();
  const std::string config = ReadFile("KELDRIN.CFG");
  struct Case {
    bool Copy;
    const char* Shown;     // with the percentage
    const char* NotShown;  // without one
  } cases[] = {{true, "File wird kopiert....", "Einen Moment bitte...."},
               {false, "Einen Moment bitte....", "File wird kopiert...."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    std::string cfg = config;
    if (!c.Copy) cfg.replace(cfg.find("COPY=TRUE"), 9, "COPY=FALSE");
    WriteFile("KELDRIN.CFG", cfg);
    WriteFile("FILES/INBOUND/A.TXT", data);
    Boot();
    State.Progress.IntervalMs = 0;  // every piece of the work is reported
    const std::size_t before = HeadlessFrames().size();
    Type(kFidoBoxFileA);
    Type("Neue Version\r\r\r\x1b");
    RunToEnd();
    std::regex withPercent(std::string(c.Shown) + " +([0-9]+)%");
    std::vector<int> percents;
    const std::vector<std::string> frames = HeadlessFrames();
    for (std::size_t i = before; i < frames.size(); ++i) {
      const std::string& frame = frames[i];
      std::smatch m;
      if (std::regex_search(frame, m, withPercent)) percents.push_back(std::stoi(m[1]));
      EXPECT_FALSE(std::regex_search(frame, std::regex(std::string(c.NotShown) + " +[0-9]+%")));
    }
    ASSERT_GE(percents.size(), 2u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(ReadFile("POINT/OUTBOUND/A.TXT") == data, c.Copy);
    bool crcLine = false;
    for (const std::string& tic : HostNames("POINT/OUTBOUND"))
      if (tic.ends_with(".TIC"))
        crcLine = crcLine || ReadFile("POINT/OUTBOUND/" + tic).find("\r\nCRC " + crc + "\r\n") !=
                                 std::string::npos;
    EXPECT_TRUE(crcLine) << "no TIC file with CRC " << crc;
    for (const std::string& name : HostNames("POINT/OUTBOUND"))
      fs::remove(HostFile("POINT/OUTBOUND/" + name));
  }
}

TEST_F(HatchLoop, ShortWorkShowsNoPercentage) {
  Type(kFidoBoxFileA);
  Type("Neue Version\r\r\r\x1b");
  RunToEnd();
  bool shown = false;
  for (const std::string& frame : HeadlessFrames()) {
    // The copy takes the CRC with it (COPY=TRUE).
    if (frame.find("File wird kopiert....") != std::string::npos) shown = true;
    EXPECT_EQ(frame.find('%'), std::string::npos);
  }
  EXPECT_TRUE(shown);
}

}  // namespace
