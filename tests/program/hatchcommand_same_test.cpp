// keldrin --hatch writes what the interactive hatch writes for the same
// choices: the same file hatched both ways, on fresh copies of the demo
// installation, leaves the same files with the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "install/config.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "program/hatchcommand.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/toolkit.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 4711;
constexpr DosDateTime kNow{2026, 12, 21, 9, 5, 3};

// Every file of the installation by its path, with what differs between two
// hatches of the same file by nature alone made equal: the TIC and order
// numbers (drawn at random), the message id and the times in the texts.
// KELDRIN.LST is the dialogs' compiled area list, which the command reads
// from KELDRIN.CFG without compiling it; KELDRIN.LCK is the run lock.
using Tree = std::map<std::string, std::string>;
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
    if (std::regex_match(name, m, kNumbered))
      numbers.emplace_back(m[1].str(), "#" + std::to_string(numbers.size()));
  }
  auto normal = [&numbers](std::string text) {
    for (const auto& [number, mark] : numbers)
      for (std::size_t at; (at = text.find(number)) != std::string::npos;)
        text.replace(at, number.size(), mark);
    text = std::regex_replace(text, std::regex("MID: [^\r]*"), "MID: #");
    text = std::regex_replace(text, std::regex("EDA: [0-9]+"), "EDA: #");
    return std::regex_replace(text, std::regex("@[0-9]{8}\\.[0-9]{6}"), "@#");
  };
  Tree out;
  for (const auto& [path, bytes] : raw) out[normal(path)] = normal(bytes);
  return out;
}

class HatchBothWays : public HeadlessTest {
 protected:
  void Fresh() {
    for (const auto& e : fs::directory_iterator(Host)) fs::remove_all(e.path());
    fs::copy(fs::path(KELDRIN_SOURCE_DIR) / "demo", Host, fs::copy_options::recursive);
    WriteFile("FILES/INBOUND/A.TXT", "123456789");
    WriteFile("FILES/INBOUND/B.TXT", "Zweite Datei");
    Restart(Options);
    ResetProgramState();
    InitToolkit();
    HeadlessSetClock(kNow);
    SeedTicNumbers(kSeed);
  }

  Tree Interactive(const std::function<void()>& keys) {
    Fresh();
    keys();
    try {
      ProgramMain();
    } catch (const HeadlessOutOfKeys&) {
      ADD_FAILURE() << "the dialogs wanted more keys";
    }
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
    return Snapshot(Host);
  }

  Tree Command(const std::vector<std::string>& args) {
    Fresh();
    EXPECT_EQ(HatchCommandMain(args), 0);
    return Snapshot(Host);
  }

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

  void ExpectWritten(const Tree& tree, std::initializer_list<std::string> paths) {
    for (const std::string& p : paths) EXPECT_TRUE(tree.count(p)) << p;
  }
};

void Ext(std::uint8_t keyExt) {
  HeadlessScan(ScanCodeOf(keyExt));
}

TEST_F(HatchBothWays, FidoBoxOfKindKWithCopyOrdersAndLog) {
  const Tree dialogs = Interactive([] {
    HeadlessType("\rA\r");  // box 1, A.TXT
    // An umlaut typed is entered as its two letters; Tab leads to "Ersetzt:".
    HeadlessType("Neue Version für alle\tALT.TXT\r"_cp);
    HeadlessType("\r\r\x1b");  // the first area, the confirmation, the end
  });
  const Tree command = Command({"1", "demoutil", "C:\\FILES\\INBOUND\\A.TXT", "--desc",
                                "Neue Version für alle", "--replaces", "C:\\ALT\\ALT.TXT"});
  ExpectWritten(command, {"POINT/OUTBOUND/A.TXT", "POINT/OUTBOUND/TK#0.TIC",
                          "POINT/AUTOEXEC/ma#0.MSG", "POINT/KELDRIN.LOG"});
  ExpectSame(dialogs, command);
}

TEST_F(HatchBothWays, SeveralFilesAreOneHatchEachInOrder) {
  const Tree dialogs = Interactive([] {
    HeadlessType("\rA  \r");  // A.TXT and B.TXT marked
    HeadlessType("Gleich\r");
    Ext(kKeyDown);
    HeadlessType("\r\r");  // the second area, the confirmation
    HeadlessType("Gleich\r");
    Ext(kKeyDown);
    HeadlessType("\r\r\x1b");
  });
  // Box by name, a host path relative to the working directory and a DOS
  // path in lower case.
  const Tree command = Command({"Fido-Box", "DEMOTEXT", "FILES/INBOUND/A.TXT",
                                "c:\\files\\inbound\\b.txt", "--desc", "Gleich"});
  ExpectWritten(command,
                {"POINT/OUTBOUND/A.TXT", "POINT/OUTBOUND/B.TXT", "POINT/OUTBOUND/TK#1.TIC"});
  ExpectSame(dialogs, command);
}

TEST_F(HatchBothWays, FidoBoxOfKindLWithShortAndLongDescription) {
  WriteHostFile(Host + ".long", "Erste Zeile\nZweite Zeile\n");
  const Tree dialogs = Interactive([] {
    Ext(kKeyDown);
    Ext(kKeyDown);
    HeadlessType("\rA\r");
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
  const Tree command = Command({"HH2", "-", "C:\\FILES\\INBOUND\\A.TXT", "--desc",
                                "Ein Spiel für die Maus", "--criteria", "1", "--group", "2"});
  ExpectWritten(command, {"POINT/OUTBOUND/TK#0.TIC", "POINT/AUTOEXEC/ma#0.ZER", "POINT/kdr.lst",
                          "POINT/KELDRIN.LOG"});
  ExpectSame(dialogs, command);
}

}  // namespace
