// keldrin --hatch on copies of the demo installation: it writes what the
// interactive hatch writes for the same choices (the same file hatched both
// ways leaves the same files with the same bytes), refuses what it cannot
// hatch before it writes anything, and waits for another run as -AUTO does.
#include "program/hatchcommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "install/config.h"
#include "install/runlock.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/headless_fixture.h"
#include "support/host_limits.h"
#include "tui/keyboard.h"
#include "tui/toolkit.h"

namespace {

namespace fs = std::filesystem;

// Both ways of hatching start from this seed. One test below also names TK130050.TIC outright, so
// another seed means another name there.
constexpr std::uint64_t kSeed = 4711;
// The clean-up test dates its old file and log entry before this day; moving the clock back past
// 01.12.2026 would turn that order round.
constexpr DosDateTime kNow{2026, 12, 21, 9, 5, 3};

// Every file of the installation by its path, with what differs between two
// hatches of the same file by nature alone made equal: the TIC and order
// numbers (drawn at random), the message id and the times in the texts.
// KELDRIN.LST is the dialogs' compiled area list, which the command reads
// from KELDRIN.CFG without compiling it; KELDRIN.LCK is the run lock.
using Tree = std::map<std::string, std::string>;
// Works in two passes, because a number is learned from a file name but also stands inside other
// files, such as the log, which may be read earlier. The first pass collects bytes and numbers,
// the second replaces them.
Tree Snapshot(const std::string& root) {
  Tree raw;
  std::vector<std::pair<std::string, std::string>> numbers;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), root).string();
    std::string name = e.path().filename().string();
    if (name == "KELDRIN.LST" || name == "KELDRIN.LCK") continue;
    raw[rel] = ReadHostFile(e.path().string());
    std::smatch m;
    static const std::regex kNumbered("(?:TK|ma|mb)([0-9A-Z]+)\\.(?:TIC|MSG|msg|ZER)");
    // The number alone is captured, without its prefix. A TIC file and an order that carry the
    // same number both add an entry; the first entry's mark then replaces it everywhere and the
    // second finds nothing left. That is why the tests can expect TK#0.TIC beside ma#0.MSG.
    if (std::regex_match(name, m, kNumbered))
      numbers.emplace_back(m[1].str(), "#" + std::to_string(numbers.size()));
  }
  auto normal = [&numbers](std::string text) {
    for (const auto& [number, mark] : numbers)
      for (std::size_t at; (at = text.find(number)) != std::string::npos;)
        text.replace(at, number.size(), mark);
    // The match stops at the carriage return, so whatever follows the message id is still
    // compared.
    text = std::regex_replace(text, std::regex("MID: [^\r]*"), "MID: #");
    text = std::regex_replace(text, std::regex("EDA: [0-9]+"), "EDA: #");
    // A stamp such as @20261221.090503 becomes "@#".
    return std::regex_replace(text, std::regex("@[0-9]{8}\\.[0-9]{6}"), "@#");
  };
  Tree out;
  // Paths are normalised like the contents; otherwise the same TIC file would stand under two
  // different keys in the two trees.
  for (const auto& [path, bytes] : raw) out[normal(path)] = normal(bytes);
  return out;
}

// Runs one hatch through the dialogs and one through the command, each on its own fresh
// installation, and compares the two normalised trees. Since both runs begin with Fresh, neither
// sees what the other wrote.
class HatchBothWays : public HeadlessTest {
 protected:
  ProgramState State;
  // This refers to a member of State, so State must be declared first. It stays valid when Fresh
  // assigns a new ProgramState, because the assignment changes the contents and not the object.
  HatchConfigRec& Config = State.Installation;
  void Fresh() {
    // Only what lies inside Host is removed. A file beside it, such as the Host + ".long" of a
    // test below, outlasts both runs.
    for (const auto& e : fs::directory_iterator(Host)) fs::remove_all(e.path());
    fs::copy(fs::path(KELDRIN_SOURCE_DIR) / "demo", Host, fs::copy_options::recursive);
    // These nine digits are the usual check text for CRC-32, whose result is CBF43926. Tests below
    // expect that value in TIC files, so the content must not change without them.
    WriteFile("FILES/INBOUND/A.TXT", "123456789");
    WriteFile("FILES/INBOUND/B.TXT", "Zweite Datei");
    Restart(Options);
    State = ProgramState{};
    InitToolkit();
    HeadlessSetClock(kNow);
    SeedTicNumbers(kSeed);
  }

  // setup: what the installation holds beyond the demo's files.
  std::function<void()> Setup = [] {};

  // All keys are queued before the program starts. Too few of them end in the exception, too many
  // are found by the count afterwards; either way the test fails instead of comparing a run that
  // went astray.
  Tree Interactive(const std::function<void()>& keys) {
    Fresh();
    Setup();
    keys();
    try {
      ProgramMain(State);
    } catch (const HeadlessOutOfKeys&) {
      ADD_FAILURE() << "the dialogs wanted more keys";
    }
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
    return Snapshot(Host);
  }

  Tree Command(const std::vector<std::string>& args) {
    Fresh();
    Setup();
    // Exit code 0 is demanded here so that a refused hatch shows up as such and not just as a list
    // of missing files.
    EXPECT_EQ(HatchCommandMain(State, args), 0);
    return Snapshot(Host);
  }

  // Compares in both directions: the first loop finds files that are missing or differ, the second
  // those that the command alone wrote.
  void ExpectSame(const Tree& dialogs, const Tree& command) {
    for (const auto& [path, bytes] : dialogs) {
      auto it = command.find(path);
      if (it == command.end()) {
        ADD_FAILURE() << path << " written only by the dialogs:\n" << bytes;
        continue;
      }
      EXPECT_EQ(it->second, bytes) << path;
    }
    for (const auto& [path, bytes] : command)
      if (!dialogs.count(path)) ADD_FAILURE() << path << " written only by --hatch:\n" << bytes;
  }

  // ExpectSame is also content with two runs that both wrote nothing. Naming a few paths that must
  // exist rules that out.
  void ExpectWritten(const Tree& tree, std::initializer_list<std::string> paths) {
    for (const std::string& p : paths) EXPECT_TRUE(tree.count(p)) << p;
  }
};

// For keys without a character, such as the arrows, which HeadlessType cannot express in a string.
void Ext(std::uint8_t keyExt) {
  HeadlessScan(ScanCodeOf(keyExt));
}

TEST_F(HatchBothWays, FidoBoxOfKindKWithCopyOrdersAndLog) {
  // The dialogs get the bare name ALT.TXT while the command gets a path to it. Equal trees show
  // that the command drops the directory.
  const Tree dialogs = Interactive([] {
    HeadlessType("\rA\r");  // box 1, A.TXT
    // An umlaut typed is entered as its two letters; Tab leads to "Ersetzt:".
    HeadlessType("Neue Version für alle\tALT.TXT\r"_cp);
    HeadlessType("\r\r\x1b");  // the first area, the confirmation, the end
  });
  // A DOS path in any case.
  const Tree command = Command({"1", "demoutil", "c:\\files\\inbound\\a.txt", "--desc",
                                "Neue Version für alle", "--replaces", "C:\\ALT\\ALT.TXT"});
  ExpectWritten(command, {"POINT/OUTBOUND/A.TXT", "POINT/OUTBOUND/TK#0.TIC",
                          "POINT/AUTOEXEC/ma#0.MSG", "POINT/KELDRIN.LOG"});
  ExpectSame(dialogs, command);
}

TEST_F(HatchBothWays, SeveralFilesAreOneHatchEachInOrder) {
  // The dialogs ask for description and area once per marked file, so the keys come twice. The
  // command applies its single --desc and area to both files.
  const Tree dialogs = Interactive([] {
    HeadlessType("\rA  \r");  // A.TXT and B.TXT marked
    HeadlessType("Gleich\r");
    Ext(kKeyDown);
    HeadlessType("\r\r");  // the second area, the confirmation
    HeadlessType("Gleich\r");
    Ext(kKeyDown);
    HeadlessType("\r\r\x1b");
  });
  // Box by name, host paths relative to the working directory at start (the
  // first file's directory becomes the current one meanwhile).
  const Tree command = Command(
      {"Fido-Box", "DEMOTEXT", "FILES/INBOUND/A.TXT", "FILES/INBOUND/B.TXT", "--desc", "Gleich"});
  // TK#1.TIC exists only if the second file drew a number of its own.
  ExpectWritten(command,
                {"POINT/OUTBOUND/A.TXT", "POINT/OUTBOUND/B.TXT", "POINT/OUTBOUND/TK#1.TIC"});
  ExpectSame(dialogs, command);
}

TEST_F(HatchBothWays, FidoBoxOfKindLWithShortAndLongDescription) {
  // The file lies beside the installation, not in it: Fresh does not wipe it before the command
  // reads it, and the snapshots do not contain it.
  WriteHostFile(Host + ".long", "Erste Zeile\nZweite Zeile\n");
  const Tree dialogs = Interactive([] {
    Ext(kKeyDown);
    Ext(kKeyDown);
    HeadlessType("\rA\r");
    // Typing starts in the long lines. From the second of them, two steps up lead to the short
    // description, and Home puts the cursor at its start.
    HeadlessType("Erste Zeile\rZweite Zeile");
    Ext(kKeyUp);
    Ext(kKeyUp);
    Ext(kKeyHome);
    HeadlessType("Kurz\n");  // the short description, Ctrl-Enter
    HeadlessType("\r\r\x1b");
  });
  const Tree command = Command({"2:240/1234", "BILDER", "C:\\FILES\\INBOUND\\A.TXT", "--desc",
                                "Kurz", "--long-desc-file", Host + ".long"});
  fs::remove(Host + ".long");
  ExpectSame(dialogs, command);
}

TEST_F(HatchBothWays, MausBoxWithCriteriaAndGroup) {
  const Tree dialogs = Interactive([] {
    for (int i = 0; i < 3; ++i) Ext(kKeyDown);
    HeadlessType("\rA\r");
    HeadlessType("Ein Spiel für die Maus\n"_cp);
    Ext(kKeyDown);
    HeadlessType("\r\r\r\r");  // the second value of BetSys, then the first ones
    Ext(kKeyDown);
    HeadlessType("\r");  // Gruppenprogrammteil-Hatch
    Ext(kKeyDown);
    HeadlessType("\r");  // the second group
    HeadlessType("\r\x1b");
  });
  // The dash fills the place of the area for a Maus box. Both --criteria 1 and --group 2 stand for
  // one step down in their lists, so the two numbers are not counted alike. Criteria left out take
  // their first value, as the plain Enter keys do.
  const Tree command = Command({"HH2", "-", "C:\\FILES\\INBOUND\\A.TXT", "--desc",
                                "Ein Spiel für die Maus", "--criteria", "1", "--group", "2"});
  ExpectWritten(command, {"POINT/OUTBOUND/TK#0.TIC", "POINT/AUTOEXEC/ma#0.ZER", "POINT/kdr.lst",
                          "POINT/KELDRIN.LOG"});
  ExpectSame(dialogs, command);
}

// The tree as it stands, byte for byte, the lock file aside.
Tree Exact(const std::string& root) {
  Tree out;
  // Symbolic links are left out because one test links a file to /proc/self/mem, which must not be
  // read here. Numbers and times stay as they are, since the trees compared come from the same
  // installation before and after a call.
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_symlink() && e.is_regular_file() && e.path().filename() != "KELDRIN.LCK")
      out[fs::relative(e.path(), root).string()] = ReadHostFile(e.path().string());
  return out;
}

// The imports give what the editors' keys give: Alt-F on a box of kind K,
// the picture header (Alt-I) on a box of kind L, Alt-D on a Maus box.
TEST_F(HatchBothWays, ImportsAsTheEditorsKeys) {
  {
    SCOPED_TRACE("FILES.BBS, kind K");
    const Tree dialogs = Interactive([] {
      HeadlessType("\rL\r");  // LIESMICH.TXT
      Ext(KeyAltLetter('f'));
      HeadlessType("\r\r\r\x1b");
    });
    const Tree command =
        Command({"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\LIESMICH.TXT", "--desc-from", "bbs"});
    // Looks for text that the import has to supply. Without this, two runs that both found no
    // description would pass as equal.
    EXPECT_NE(command.at("POINT/KELDRIN.LOG").find("Hinweise zur Demo-Installation"),
              std::string::npos);
    ExpectSame(dialogs, command);
  }
  {
    SCOPED_TRACE("picture, kind L");
    const Tree dialogs = Interactive([] {
      Ext(kKeyDown);
      Ext(kKeyDown);
      HeadlessType("\rLO\r");  // LOGO.GIF
      Ext(KeyAltLetter('i'));
      HeadlessType("\n\r\r\x1b");
    });
    const Tree command =
        Command({"3", "BILDER", "C:\\FILES\\INBOUND\\LOGO.GIF", "--desc-from", "picture"});
    EXPECT_NE(command.at("POINT/KELDRIN.LOG").find("GIF89a"), std::string::npos);
    ExpectSame(dialogs, command);
  }
  {
    SCOPED_TRACE("DESCRIPT.ION, Maus");
    // Set for this block alone, after the other two are done. It runs after Fresh in both ways, as
    // Fresh would wipe the file. The entry names "a.txt" in lower case and must still be found for
    // A.TXT.
    Setup = [this] {
      WriteFile("FILES/INBOUND/DESCRIPT.ION",
                "\"a.txt\" Eine Datei mit Beschreibung aus DESCRIPT.ION\r\n");
    };
    const Tree dialogs = Interactive([] {
      for (int i = 0; i < 3; ++i) Ext(kKeyDown);
      HeadlessType("\rA\r");
      Ext(KeyAltLetter('d'));
      HeadlessType("\n\r\r\r\r\r\r\x1b");  // first criteria, no group, confirmed
    });
    const Tree command = Command({"HH2", "-", "C:\\FILES\\INBOUND\\A.TXT", "--desc-from", "ion"});
    EXPECT_NE(command.at("POINT/KELDRIN.LOG").find("Eine Datei mit"), std::string::npos);
    ExpectSame(dialogs, command);
  }
}

// The paths whose bytes differ, or that only one of the trees holds.
std::vector<std::string> Changed(const Tree& before, const Tree& after) {
  std::vector<std::string> paths;
  // New and altered files are found from the later tree, deleted ones from the earlier tree in the
  // second loop. An empty result therefore means that nothing was written, changed or removed.
  for (const auto& [path, bytes] : after) {
    auto it = before.find(path);
    if (it == before.end() || it->second != bytes) paths.push_back(path);
  }
  for (const auto& entry : before)
    if (!after.count(entry.first)) paths.push_back(entry.first);
  return paths;
}

// Adds nothing to the fixture; these tests call Fresh themselves and mostly compare an
// installation with its own earlier state, not with the dialogs.
class HatchRefusals : public HatchBothWays {};

TEST_F(HatchRefusals, EachRefusalIsOneLineWithItsCodeAndNothingIsWritten) {
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    int Code;
    const char* Line;  // what the line names
  };
  const std::string a = "C:\\FILES\\INBOUND\\A.TXT";
  // The process id keeps test runs at the same time from sharing the file. It lies outside the
  // installation, so it is written once for all cases.
  const std::string longFile = "/tmp/keldrin-hatch-long-" + std::to_string(getpid());
  std::string many;
  for (int i = 1; i <= 25; ++i) many += "Zeile " + std::to_string(i) + "\n";
  WriteHostFile(longFile, many);
  // Some cases sit just over a limit: 49 characters and an umlaut make 51 for a field of 50, and
  // ZUVIELE1.ZIP2 has 13 for a field of 12. Where a second file is at fault, the first one is
  // good, which shows that all files are checked before any is hatched. The 25 long lines serve
  // twice: kind K refuses the option itself with 70, kind L their number with 76.
  const Case cases[] = {
      {"no file", {"1", "DEMOUTIL"}, 70, "BOX, AREA und mindestens eine Datei"},
      {"option without value", {"1", "DEMOUTIL", a, "--desc"}, 70, "Nach --desc fehlt"},
      {"unknown option", {"1", "DEMOUTIL", a, "--schnell"}, 70, "Unbekannte Angabe --schnell"},
      {"unknown source", {"1", "DEMOUTIL", a, "--desc-from", "zip"}, 70, "diz, bbs, ion"},
      {"group on a FidoNet box", {"1", "DEMOUTIL", a, "--group", "1"}, 70, "nur für Maus-Boxen"},
      {"long lines on a box of kind K",
       {"1", "DEMOUTIL", a, "--long-desc-file", longFile},
       70,
       "Art L20 bis L45"},
      {"box number", {"7", "DEMOUTIL", a}, 71, "Box 7 steht nicht in KELDRIN.CFG"},
      {"box address", {"2:999/98", "DEMOUTIL", a}, 71, "Box 2:999/98"},
      {"area", {"Technik", "DEMOUTIL", a}, 72, "TECHNIK, FUNK"},
      {"file missing",
       {"1", "DEMOUTIL", a, "C:\\FILES\\INBOUND\\NIX.TXT"},
       73,
       "NIX.TXT gibt es nicht"},
      {"directory missing", {"1", "DEMOUTIL", "FILES/WEG/A.TXT"}, 73, "gibt es nicht"},
      {"file unreadable",
       {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\KAPUTT.ZIP"},
       74,
       "ist nicht lesbar"},
      {"outside the drive map", {"1", "DEMOUTIL", "/etc/hostname"}, 75, "KELDRIN_DRIVES"},
      {"description of kind K",
       {"1", "DEMOUTIL", a, "--desc", std::string(51, 'x')},
       76,
       "51 Zeichen, das Feld nimmt 50"},
      {"umlauts count twice",
       {"1", "DEMOUTIL", a, "--desc", std::string(49, 'x') + "ä"},
       76,
       "51 Zeichen"},
      {"short description of kind L",
       {"3", "BILDER", a, "--desc", std::string(46, 'x')},
       76,
       "nimmt 45"},
      {"too many long lines", {"3", "BILDER", a, "--long-desc-file", longFile}, 76, "25 Zeilen"},
      {"replaces", {"1", "DEMOUTIL", a, "--replaces", "ZUVIELE1.ZIP2"}, 76, "nimmt 12"},
      {"long lines unreadable",
       {"3", "BILDER", a, "--long-desc-file", longFile + ".weg"},
       77,
       "nicht lesbar"},
      {"same name twice",
       {"1", "DEMOUTIL", a, "C:\\FILES\\ANDERS\\A.TXT"},
       78,
       "eine andere Datei A.TXT"},
      {"a waiting hatch of the same name",
       {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\B.TXT"},
       78,
       "TK1WAIT.TIC wartet noch mit einer anderen Datei B.TXT"},
      {"criterion", {"HH2", "-", a, "--criteria", "Amiga"}, 79, "BetSys Amiga gibt es nicht"},
      {"group", {"HH2", "-", a, "--group", "Musik"}, 79, "Gruppe Musik"},
      {"nothing to import", {"1", "DEMOUTIL", a, "--desc-from", "bbs"}, 80, "keine Beschreibung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    WriteFile("FILES/ANDERS/A.TXT", "anders");
    // The link can be opened, but reading from its start fails. Unlike a file without read
    // permission, this also holds when the tests run as root.
    ASSERT_EQ(symlink("/proc/self/mem", HostFile("FILES/INBOUND/KAPUTT.ZIP").c_str()), 0);
    // Present in every case, but only the hatch of B.TXT meets it: same name, other CRC.
    WriteFile("POINT/OUTBOUND/TK1WAIT.TIC", "Area DEMOUTIL\r\nFile B.TXT\r\nCRC 12345678\r\n");
    // Taken after the preparations above, so that these do not count as changes.
    const Tree before = Exact(Host);
    testing::internal::CaptureStderr();
    const int code = HatchCommandMain(State, c.Args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.Code);
    EXPECT_NE(err.find(c.Line), std::string::npos) << err;
    // A single line break in all means one line, with no further message before or after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Changed(before, Exact(Host)), std::vector<std::string>{});
  }
  fs::remove(longFile);
}

TEST_F(HatchRefusals, ASecondRunWaitsAsTheAutomaticOneAndGivesUp) {
  Fresh();
  // The test holds the lock itself until the end of its scope, so the command cannot get it
  // however long it waits.
  HostLock other(HostFile("KELDRIN.LCK"));
  ASSERT_TRUE(other.Held());
  const Tree before = Exact(Host);
  EXPECT_EQ(HatchCommandMain(State, {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\A.TXT"}), 32);
  // The full waiting time must have passed on the headless clock; giving up early would fail here
  // even with the right code and text.
  EXPECT_GE(HeadlessElapsedMs(), kAutoLockWaitMs);
  EXPECT_EQ(HeadlessStdout(),
            "Ein anderes keldrin arbeitet in dieser Installation.\n"
            "Der Hatch wartet bis zu 5 Minuten darauf...\n"
            "Das andere keldrin ist nach 5 Minuten nicht fertig: Hatch abgebrochen.\n");
  EXPECT_EQ(Changed(before, Exact(Host)), std::vector<std::string>{});
}

TEST_F(HatchRefusals, DryRunNamesTheFilesAndShowsTheTicButWritesNothing) {
  Fresh();
  const Tree before = Exact(Host);
  // The dry run's listing is read from the process's own standard output, not from HeadlessStdout
  // as the waiting messages are.
  testing::internal::CaptureStdout();
  EXPECT_EQ(HatchCommandMain(State, {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\A.TXT", "--desc",
                                     "Probe", "--dry-run"}),
            0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Changed(before, Exact(Host)), std::vector<std::string>{});
  // The names of the TIC file and the order are given only up to their first digit, leaving the
  // rest of the number open. The CRC shows that the file was read although nothing is copied.
  for (const char* piece : {"C:\\POINT\\OUTBOUND\\A.TXT (Kopie)", "C:\\POINT\\OUTBOUND\\TK1",
                            "C:\\POINT\\AUTOEXEC\\ma1", "C:\\POINT\\KELDRIN.LOG",
                            "    Area DEMOUTIL\n", "    Desc Probe\n", "    CRC CBF43926\n"})
    EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
}

// A configuration message ends it as it ends -AUTO: the line on standard
// output, the message's own code, nothing written.
TEST_F(HatchRefusals, ConfigurationMessagesEndItWithTheirCodes) {
  struct Case {
    const char* Name;
    const char* Remove;
    std::vector<std::string> Args;
    int Code;
    const char* Line;
  };
  const Case cases[] = {
      {"no KELDRIN.CFG",
       "KELDRIN.CFG",
       {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\A.TXT"},
       40,
       "File KELDRIN.CFG nicht vorhanden..."},
      {"no KELDRIN.CRU for an archive",
       "KELDRIN.CRU",
       {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\KDRDEMO.ZIP", "--desc-from", "diz"},
       47,
       "Packer-Config KELDRIN.CRU nicht vorhanden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    // Removed before the first tree is taken, so the missing file is part of the starting state.
    // KELDRIN.CRU matters only to the second case, which has to look into an archive for its
    // description.
    fs::remove(HostFile(c.Remove));
    const Tree before = Exact(Host);
    EXPECT_EQ(HatchCommandMain(State, c.Args), c.Code);
    EXPECT_NE(HeadlessStdout().find(c.Line), std::string::npos) << HeadlessStdout();
    EXPECT_EQ(Changed(before, Exact(Host)), std::vector<std::string>{});
  }
}

// The rule holds for other content only: the same file again is hatched.
TEST_F(HatchRefusals, TheSameFileBesideAWaitingHatchOfItIsHatched) {
  Fresh();
  // Carries the CRC of A.TXT as Fresh writes it. The area differs from the one hatched below, so
  // name and content decide, not the area.
  WriteFile("POINT/OUTBOUND/TK1WAIT.TIC", "Area DEMOUTIL\r\nFile A.TXT\r\nCRC CBF43926\r\n");
  EXPECT_EQ(HatchCommandMain(State, {"1", "DEMOTEXT", "C:\\FILES\\INBOUND\\A.TXT"}), 0);
  // Both TIC files must stand afterwards: the waiting one is not replaced, the new one gets its
  // own number.
  EXPECT_TRUE(FileThere("POINT/OUTBOUND/TK1WAIT.TIC"));
  EXPECT_TRUE(FileThere("POINT/OUTBOUND/TK130050.TIC"));
}

// The start-up clean-up runs as at every start; -DEL keeps the copies.
TEST_F(HatchRefusals, TheCleanUpRunsAsAtAStartAndDelKeepsCopies) {
  // Each round starts from a fresh installation, so the deletion in the first cannot influence the
  // second.
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "-DEL" : "without -DEL");
    Fresh();
    WriteFile("POINT/OUTBOUND/ALT.TXT", "alt");
    WriteFile("POINT/KELDRIN.LOG", "01.12.2026 2:999/99 ALT.TXT      Alt\r\n");
    // A file just written bears the time of writing. The stamp is set back to the day of its log
    // entry, so that the copy is as old as its hatch.
    ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\ALT.TXT", PackDosTime({2026, 12, 1})), kErrNone);
    std::vector<std::string> args = {"1", "DEMOUTIL", "C:\\FILES\\INBOUND\\A.TXT"};
    if (keep) args.push_back("-del");
    EXPECT_EQ(HatchCommandMain(State, args), 0);
    // One check serves both rounds: the old copy is there exactly when -del was given.
    EXPECT_EQ(FileThere("POINT/OUTBOUND/ALT.TXT"), keep);
    // The file hatched in this very run has to survive the clean-up in both rounds.
    EXPECT_TRUE(FileThere("POINT/OUTBOUND/A.TXT"));
  }
}

}  // namespace
