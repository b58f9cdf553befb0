// The start-up clean-up of an outbound directory that ten boxes share, with
// copies hatched to several boxes, re-hatches, automatic TIC files, bad dates
// and a hatch log that mentions files in its descriptions: everything a box
// has not fetched stays, everything fetched goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/ticnumber.h"
#include "platform/platform.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/xpointlog.h"

namespace {

// Box 2's address begins with box 1's.
const char* const kAddresses[] = {"",        "2:901/1", "2:901/10", "2:903/1", "2:904/1", "2:905/1",
                                  "2:906/1", "2:907/1", "2:908/1",  "2:909/1", "2:910/1"};

// Calls that got the box nothing come after the contacts they must not replace.
const std::string kContacts =
    CallLine("05.02.26", "2:901/10") + CallLine("10.02.26", "2:901/1") +
    CallLine("12.02.26", "2:901/1", 0, 0, '!') + CallLine("31.02.26", "2:903/1") +  // no such day
    CallLine("10.02.26", "2:905/1") + CallLine("10.02.26", "2:906/1") +
    CallLine("10.02.26", "2:907/1") + CallLine("10.02.26", "2:908/1") +
    CallLine("10.02.26", "2:909/1") + CallLine("10.02.26", "2:910/1") +
    CallLine("01.02.26", "2:905/1", 300, 0, ' ', 'C') +  // box 5's last contact
    CallLine("11.02.26", "2:905/1", 4096, 0, '*') + CallLine("11.02.26", "2:901/10", 0, 0);

const char kHatchLog[] =
    "01.02.2026 2:901/1 A.ZIP        Neu, ersetzt I.ZIP\n"
    "                                und J.ZIP\n"
    "01.02.2026 2:901/1 B.ZIP        fuer zwei Boxen\n"
    "03.02.2026 2:904/1 B.ZIP        fuer zwei Boxen\n"
    "01.02.2026 2:901/10 C.ZIP       Box 2\n"
    "06.02.2026 2:901/10 D.ZIP       nach dem Anruf der Box\n"
    "01.02.2026 2:903/1 E.ZIP        Box mit falschem Datum\n"
    "01.02.2026 2:901/1 F.ZIP        erste Fassung\n"
    "11.02.2026 2:901/1 F.ZIP        neue Fassung\n"
    "01.02.2026 2:906/1 G.ZIP        drei Boxen\n"
    "01.02.2026 2:907/1 G.ZIP        drei Boxen\n"
    "01.02.2026 2:910/1 G.ZIP        drei Boxen\n"
    "01.02.2026 2:906/1 H.ZIP        ein TIC wartet noch\n"
    "31.02.2026 2:901/1 J.ZIP        falsches Datum\n"
    "01.02.2026 2:910/1 L.ISO        gross\n"
    "01.02.2026 2:999/1 M.ZIP        Box nicht mehr da\n"
    "01.02.2026 2:901/1 M.ZIP        Box nicht mehr da\n"
    "20.12.2026 2:901/1 01.02.2026 2:906/1 N.ZIP        zerrissen\n";

struct OutFile {
  std::string name;
  DosDateTime date;
  const char* ticFile;  // the File line of a TIC file
  bool kept;
};

const std::vector<OutFile> kFiles = {
    {"A.ZIP", {2026, 2, 1}, nullptr, false},  // box 1 called since
    {"B.ZIP", {2026, 2, 1}, nullptr, true},   // box 4 never called
    {"C.ZIP", {2026, 2, 1}, nullptr, false},  // box 2 called since
    {"D.ZIP", {2026, 2, 1}, nullptr, true},   // hatched after box 2's call
    {"E.ZIP", {2026, 2, 1}, nullptr, true},   // box 3's call has no valid date
    {"F.ZIP", {2026, 2, 1}, nullptr, true},   // re-hatched after box 1's call
    {"G.ZIP", {2026, 2, 1}, nullptr, false},  // all three boxes called since
    {"H.ZIP", {2026, 2, 1}, nullptr, true},   // box 4's TIC file hands it over
    {"I.ZIP", {2026, 2, 1}, nullptr, true},   // only named in a description
    {"J.ZIP", {2026, 2, 1}, nullptr, true},   // its entry has no valid date
    {"K.ZIP", {2026, 2, 1}, nullptr, true},   // never hatched
    {"L.ISO", {2026, 2, 1}, nullptr, false},  // 1.5 GB, fetched by box 10
    {"M.ZIP", {2026, 2, 1}, nullptr, true},   // a box no longer configured
    {"N.ZIP", {2026, 2, 1}, nullptr, true},   // its entry is torn
    {"TK112345.TIC", {2026, 2, 9}, "A.ZIP", false},
    {"TK112346.TIC", {2026, 2, 10}, "F.ZIP", true},  // written on the day of the call
    {"TK212345.TIC", {2026, 2, 4}, "C.ZIP", false},
    {"TK212346.TIC", {2026, 2, 6}, "D.ZIP", true},
    {"TK312345.TIC", {1997, 1, 1}, "E.ZIP", true},
    {"TK412345.TIC", {2026, 2, 1}, "H.ZIP", true},
    {"TK512345.TIC", {2026, 2, 5}, "X.ZIP", true},
    {"TK598765.TIC", {2026, 1, 20}, "X.ZIP", false},
    {"TK612345.TIC", {2026, 2, 5}, "Y.ZIP", false},
    {"TKX12345.TIC", {2026, 2, 1}, "G.ZIP", false},
    {"TKUT1.TIC", {2026, 1, 1}, "K.ZIP", true},  // an automatic file entry's
    {"KDFFFFFF.$$$", {2026, 2, 1}, nullptr, false},
};

class HostileOutbound : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;

  void Install(bool outboundLine) {
    std::string cfg = "INBOUND=C:\\FILES\\IN\n";
    if (outboundLine) cfg += "OUTBOUND=C:\\POINT\\OUTBOUND\n";
    cfg += "AUTOEXEC=C:\\POINT\\AUTOEXEC\\\nCOPY=TRUE\n";
    for (int n = 1; n <= 10; ++n) {
      std::string address = kAddresses[n];
      cfg += "Box" + std::to_string(n) + "@" + address + ",K\n";
      std::string net = address.substr(2, address.find('/') - 2);
      std::string node = address.substr(address.find('/') + 1);
      install.Write("POINT/" + std::string(4 - net.size(), '0') + net +
                        std::string(4 - node.size(), '0') + node + ".BFG",
                    "Pointname=7\n");
    }
    install.Write("KELDRIN.CFG", cfg);
    install.Write("POINT/XPOINT.CFG", "LogDir=C:\\POINT\\LOG\n");
    install.MakeDir("POINT/AUTOEXEC");
    install.MakeDir("FILES/IN");
    install.Write("POINT/LOG/XPOINT.LOG", kContacts);
    install.Write("POINT/LOG/KELDRIN.LOG", kHatchLog);
    install.Start();
    for (const OutFile& f : kFiles) {
      std::string body =
          f.ticFile ? "Area DEMO\nOrigin 2:901/1.7\nFile " + std::string(f.ticFile) + "\nDesc x\n"
                    : "Inhalt\n";
      install.Write("POINT/OUTBOUND/" + f.name, body);
    }
    std::filesystem::resize_file(install.Root() / "POINT/OUTBOUND/L.ISO", 1'500'000'000ull);
    // Box 4's unsent automatic TIC files, named as a directory entry names them.
    Config.OutboundDir = "C:\\POINT\\OUTBOUND\\";
    Job.BoxNo = 4;
    SeedTicNumbers(4);
    autoTics.clear();
    for (int i = 0; i < 60; ++i) {
      DrawAutoTicNumbers(Job, Config);
      std::string name = "TK" + Job.TicNumber.str() + ".TIC";
      install.Write("POINT/OUTBOUND/" + name, "Area DEMO\nFile LIESMICH.TXT\n");
      autoTics.push_back(name);
    }
    Config = HatchConfigRec{};
    for (const OutFile& f : kFiles)
      ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\" + f.name, PackDosTime(f.date)), kErrNone);
    for (const std::string& name : autoTics)
      ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\" + name, PackDosTime({2026, 2, 1})), kErrNone);
  }

  bool Kept(const std::string& name) const { return install.Exists("POINT/OUTBOUND/" + name); }

  ScratchInstall install;
  std::vector<std::string> autoTics;
};

TEST_F(HostileOutbound, KeepsWhatIsUnsentAndDeletesWhatWasFetched) {
  Install(true);
  ASSERT_EQ(LoadExitCode(Config, OpenInstallation), -1) << HeadlessStdout();
  for (const OutFile& f : kFiles) EXPECT_EQ(Kept(f.name), f.kept) << f.name;
  for (const std::string& name : autoTics) EXPECT_TRUE(Kept(name)) << name;
}

TEST_F(HostileOutbound, WithoutAnOutboundLineNothingIsDeleted) {
  Install(false);
  ASSERT_EQ(ChDir("C:\\POINT\\OUTBOUND"), kErrNone);
  ASSERT_EQ(LoadExitCode(Config, OpenInstallation), -1) << HeadlessStdout();
  for (const OutFile& f : kFiles) EXPECT_TRUE(Kept(f.name)) << f.name;
  for (const std::string& name : autoTics) EXPECT_TRUE(Kept(name)) << name;
}

}  // namespace
