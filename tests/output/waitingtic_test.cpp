// What the TIC files waiting in the outbound directory announce, which of
// them a new hatch would spoil, and withdrawing one of them.
#include "output/waitingtic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "output/announce.h"
#include "output/ticfile.h"
#include "output_test_util.h"
#include "support/headless_fixture.h"
#include "support/heap_use.h"

namespace {

const DosDateTime kNow{2026, 12, 21, 9, 5, 3};

WaitingTic Tic(const char* name, const char* file, bool hasCrc, std::uint32_t crc,
               const char* area = "UTIL_DOS", const char* origin = "2:999/99.7") {
  WaitingTic t;
  t.Name = name;
  t.File = file;
  t.Area = area;
  t.Origin = origin;
  t.HasCrc = hasCrc;
  t.Crc = crc;
  return t;
}

TEST(WaitingTicParse, ReadsWhatTheWritersWrite) {
  HatchJobRec job;
  HatchConfigRec config;
  ResetHatchState(job, config);
  job.CrcText = "0A1B2C3D";
  WaitingTic fido = ParseWaitingTic("TK212345.TIC", TicFileText(job, config, kNow));
  EXPECT_EQ(fido.Name.sv(), "TK212345.TIC");
  EXPECT_EQ(fido.File, "TOOLS.ZIP");
  EXPECT_EQ(fido.Area, "UTIL_DOS");
  EXPECT_EQ(fido.Origin, "2:999/99.7");
  EXPECT_TRUE(fido.HasCrc);
  EXPECT_EQ(fido.Crc, 0x0A1B2C3Du);

  UseMausBox(job);
  WaitingTic maus = ParseWaitingTic("TK312345.TIC", TicFileText(job, config, kNow));
  EXPECT_EQ(maus.File, "SPIEL.LZH");
  EXPECT_EQ(maus.Area, "ROVOVUZU MS2");
  EXPECT_EQ(maus.Origin, "KARL KLAMMER @ MS2");
  EXPECT_FALSE(maus.HasCrc);
}

TEST(WaitingTicParse, OtherWritersSpellings) {
  struct Case {
    const char* text;
    const char* file;
    bool hasCrc;
    std::uint32_t crc;
  } cases[] = {
      {"area X\nfile info.txt\ncrc cbf43926\n", "INFO.TXT", true, 0xCBF43926u},  // LF, lower case
      {"File   INFO.TXT  \r\nCRC\t1\r\n", "INFO.TXT", true, 1},
      {"File A.TXT\r\nFile B.TXT\r\nCRC 2\r\nCRC 3\r\n", "A.TXT", true, 2},  // the first counts
      {"File A.TXT\r\nCRC nichthex\r\n", "A.TXT", false, 0},
      {"File A.TXT\r\nCRC 123456789\r\n", "A.TXT", false, 0},  // more than 32 bits
      {"Desc File B.TXT\r\nFiles C.TXT\r\n", "", false, 0},    // no File line
      {"", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WaitingTic t = ParseWaitingTic("TK1.TIC", c.text);
    EXPECT_EQ(t.File, c.file);
    EXPECT_EQ(t.HasCrc, c.hasCrc);
    EXPECT_EQ(t.Crc, c.crc);
  }
}

TEST(WaitingTicConflict, SameNameWithAnotherCrcOnly) {
  const std::vector<WaitingTic> tics = {
      Tic("TK111111.TIC", "INFO.TXT", true, 0x1111),
      Tic("TKUT3.TIC", "README.TXT", true, 0x3333),
      Tic("TK222222.TIC", "MAUS.LZH", false, 0),
  };
  struct Case {
    const char* file;
    std::uint32_t crc;
    const char* own;
    const char* conflict;  // "" for none
    bool crcDecides;
  } cases[] = {
      {"INFO.TXT", 0x2222, "", "TK111111.TIC", true},
      {"info.txt", 0x2222, "", "TK111111.TIC", true},  // file names have no case
      {"INFO.TXT", 0x1111, "", "", true},              // the same content waits
      {"INFO.ZIP", 0x2222, "", "", false},
      {"README.TXT", 0x4444, "TKUT3.TIC", "", false},  // its own earlier TIC, replaced now
      {"README.TXT", 0x4444, "tkut3.tic", "", false},
      {"README.TXT", 0x4444, "TKUT4.TIC", "TKUT3.TIC", true},
      {"MAUS.LZH", 0x5555, "", "", false},  // no CRC: nothing known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.own);
    const WaitingTic* found = ConflictingTic(tics, c.file, c.crc, c.own);
    EXPECT_EQ(found ? std::string(found->Name.sv()) : "", c.conflict);
    EXPECT_EQ(CrcDecides(tics, c.file, c.own), c.crcDecides);
  }
}

TEST(WaitingTicAnnouncement, SameFileBoxAreaAndCrc) {
  const std::vector<WaitingTic> tics = {
      Tic("TK111111.TIC", "INFO.TXT", true, 0x1111),
      Tic("TK122222.TIC", "INFO.TXT", true, 0x2222),
      Tic("TK133333.TIC", "INFO.TXT", true, 0x3333, "ANDERE"),
      Tic("TK144444.TIC", "NOCRC.TXT", false, 0),
  };
  const WaitingTic hatch = Tic("", "INFO.TXT", true, 0);
  const WaitingTic* same = SameAnnouncement(tics, hatch, 0x2222);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Name.sv(), "TK122222.TIC");
  EXPECT_EQ(SameAnnouncement(tics, hatch, 0x3333), nullptr);  // another area
  EXPECT_EQ(SameAnnouncement(tics, Tic("", "INFO.TXT", true, 0, "UTIL_DOS", "2:999/99.8"), 0x2222),
            nullptr);  // another box
  EXPECT_EQ(SameAnnouncement(tics, Tic("", "NOCRC.TXT", true, 0), 0), nullptr);

  std::vector<const WaitingTic*> earlier = EarlierAnnouncements(tics, hatch, 0x2222);
  ASSERT_EQ(earlier.size(), 1u);
  EXPECT_EQ(earlier[0]->Name.sv(), "TK111111.TIC");
}

class WithdrawTest : public HeadlessTest {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    HeadlessTest::SetUp();
    ResetHatchState(job, config);
    for (const char* dir : {"OUT", "XP/AUTOEXEC", "LOG", "IN"}) MakeDir(dir);
    HeadlessSetClock(kNow);
  }
  void Hatch(const char* file, const char* tic, const char* order) {
    job.FileName = file;
    job.FilePath = std::string("C:\\IN\\") + file;
    job.TicNumber = tic;
    job.TicNumber2 = order;
    WriteTicFile(job, config);
    WriteAnnouncement(job, config);
  }
};

TEST_F(WithdrawTest, FidoHatchLosesItsTicAndBothOrdersOnly) {
  Hatch("EINS.ZIP", "211111", "911111");
  Hatch("ZWEI.ZIP", "222222", "922222");
  // An order written by hand that attaches the same TIC file goes as well.
  WriteFile("XP/AUTOEXEC/mb933333.msg", "Datei:      c:\\out\\tk211111.tic\r\n");
  EXPECT_EQ(HatchedPathOf(config, "TK211111.TIC").sv(), "C:\\IN\\EINS.ZIP");

  std::vector<WaitingTic> tics = ReadWaitingTics(config);
  ASSERT_EQ(tics.size(), 2u);

  WithdrawHatch(config, "TK211111.TIC");
  EXPECT_EQ(HostNames("OUT"), (std::vector<std::string>{"TK222222.TIC"}));
  EXPECT_EQ(HostNames("XP/AUTOEXEC"), (std::vector<std::string>{"ma222222.MSG", "mb922222.msg"}));
  EXPECT_EQ(HatchedPathOf(config, "TK211111.TIC").sv(), "");
}

TEST_F(WithdrawTest, MausHatchLosesItsMessageAndItsListLines) {
  UseMausBox(job);
  Hatch("EINS.LZH", "311111", "");
  Hatch("ZWEI.LZH", "322222", "");
  Hatch("DREI.LZH", "333333", "");
  EXPECT_EQ(HatchedPathOf(config, "TK322222.TIC").sv(), "C:\\IN\\ZWEI.LZH");

  WithdrawHatch(config, "TK322222.TIC");
  EXPECT_EQ(HostNames("OUT"), (std::vector<std::string>{"TK311111.TIC", "TK333333.TIC"}));
  EXPECT_EQ(HostNames("XP/AUTOEXEC"), (std::vector<std::string>{"ma311111.ZER", "ma333333.ZER"}));
  EXPECT_EQ(ReadFile("XP/kdr.lst"), CrLfLines({"C:\\IN\\EINS.LZH", "C:\\OUT\\TK311111.TIC",
                                               "C:\\IN\\DREI.LZH", "C:\\OUT\\TK333333.TIC"}));
}

TEST_F(WithdrawTest, EveryListPairOfTheTicGoesADoubledOneToo) {
  UseMausBox(job);
  Hatch("EINS.LZH", "311111", "");
  Hatch("ZWEI.LZH", "322222", "");
  // A second pair handing over the same TIC file, as an older list may hold.
  WriteFile("XP/kdr.lst",
            ReadFile("XP/kdr.lst") + CrLfLines({"C:\\IN\\EINS.LZH", "c:\\out\\tk311111.tic"}));

  WithdrawHatch(config, "TK311111.TIC");
  EXPECT_EQ(ReadFile("XP/kdr.lst"), CrLfLines({"C:\\IN\\ZWEI.LZH", "C:\\OUT\\TK322222.TIC"}));
}

}  // namespace

// 3000 orders that attach TIC files: the list of them takes a few bytes
// an order, and what an order says when asked decides, in any case.
TEST_F(WithdrawTest, TheOrdersOfTicFilesTakeAFewBytesAnOrderAndAreReadAgain) {
  constexpr int kOrders = 3000;
  char name[32], tic[32];
  for (int i = 0; i < kOrders; ++i) {
    std::snprintf(name, sizeof name, "XP/AUTOEXEC/mb9%05d.msg", i);
    std::snprintf(tic, sizeof tic, "C:\\OUT\\TK2%05d.TIC", i);
    WriteFile(name, std::string("Empfaenger: 2:999/99\r\nDatei:      ") + tic + "\r\n");
  }
  WriteFile("XP/AUTOEXEC/MB8.MSG", "Datei:      c:\\out\\tk200007.tic\r\n");
  WriteFile("XP/AUTOEXEC/mb7.msg", "Datei:      C:\\OUT\\TK200007.TIC\r\n");
  const HeapWatch heap;
  TicOrders orders = ReadTicOrders(config);
  const std::size_t held = heap.Held();
  // Eight bytes an order, and the names of AUTOEXEC that a search of names
  // in lower case needs (five bytes a name); a map took 400 bytes an order.
  EXPECT_LT(held, 20u * kOrders) << "bytes the orders take";
  // A list of them would take over 8 bytes an order more.
  EXPECT_LT(heap.Peak(), held + 8u * 1024) << "bytes held while they were read";

  auto of = [&](const char* ticPath) {
    std::vector<std::string> out;
    for (const Text& order : orders.Of(ticPath)) out.emplace_back(order.sv());
    return out;
  };
  EXPECT_EQ(of("C:\\OUT\\TK200007.TIC"),
            (std::vector<std::string>{"C:\\XP\\AUTOEXEC\\mb7.msg", "C:\\XP\\AUTOEXEC\\mb8.msg",
                                      "C:\\XP\\AUTOEXEC\\mb900007.msg"}));
  EXPECT_TRUE(of("C:\\OUT\\TK209999.TIC").empty());
  // Rewritten for another TIC file, gone, or written anew: as the text says now.
  WriteFile("XP/AUTOEXEC/mb900007.msg", "Datei:      C:\\OUT\\TK299999.TIC\r\n");
  std::filesystem::remove(HostFile("XP/AUTOEXEC/mb7.msg"));
  WriteFile("XP/AUTOEXEC/mb6.msg", "Datei:      C:\\OUT\\TK200007.TIC\r\n");
  orders.Put("C:\\OUT\\TK200007.TIC", "mb6.msg");
  EXPECT_EQ(of("c:\\out\\tk200007.tic"),
            (std::vector<std::string>{"C:\\XP\\AUTOEXEC\\mb6.msg", "C:\\XP\\AUTOEXEC\\mb8.msg"}));
}
