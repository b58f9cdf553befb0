// The compact index of waiting TICs: names whose hashes clash stay apart,
// and the index keeps up with many TICs put in, replaced and removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "output/waitingtic.h"
#include "output_test_util.h"
#include "support/headless_fixture.h"
#include "support/heap_use.h"
#include "tui/textutil.h"

namespace {

// Two file names with the same hash of the index.
constexpr const char* kOne = "N0549599.ZIP";
constexpr const char* kOther = "N0712382.ZIP";

std::vector<std::string> NamesOf(const std::vector<WaitingTic>& tics) {
  std::vector<std::string> names;
  for (const WaitingTic& t : tics) names.emplace_back(t.Name.sv());
  return names;
}

class WaitingIndexTest : public HeadlessTest {
 protected:
  HatchConfigRec config;  // the outbound directory alone

  void SetUp() override {
    HeadlessTest::SetUp();
    config.OutboundDir = "C:\\OUT\\";
    MakeDir("OUT");
  }
  void Tic(const std::string& name, const std::string& file, const std::string& crc,
           const std::string& area = "UTIL_DOS") {
    WriteFile("OUT/" + name,
              CrLfLines({"Area " + area, "Origin 2:999/99.7", "File " + file, "CRC " + crc}));
  }
};

TEST_F(WaitingIndexTest, NamesOfTheSameHashAreToldApartByReadingTheTicAgain) {
  ASSERT_EQ(WaitingTicIndex::FileHash(kOne), WaitingTicIndex::FileHash(kOther));
  Tic("TK111111.TIC", kOne, "00001111");
  Tic("TK122222.TIC", kOther, "00002222", "ANDERE");
  Tic("TK133333.TIC", kOne, "00003333");
  WaitingTicIndex index = ReadWaitingTicIndex(config);

  const std::vector<WaitingTic> one = index.Of(" n0549599.zip");
  EXPECT_EQ(NamesOf(one), (std::vector<std::string>{"TK111111.TIC", "TK133333.TIC"}));
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].File, kOne);
  EXPECT_EQ(one[0].Area, "UTIL_DOS");
  EXPECT_EQ(one[1].Crc, 0x3333u);
  const std::vector<WaitingTic> other = index.Of(kOther);
  ASSERT_EQ(NamesOf(other), (std::vector<std::string>{"TK122222.TIC"}));
  EXPECT_EQ(other[0].Area, "ANDERE");
  // The other file's CRC does not hide a conflict, nor makes one.
  const WaitingTic* tic = ConflictingTic(one, kOne, 0x2222, "TK133333.TIC");
  ASSERT_NE(tic, nullptr);
  EXPECT_EQ(tic->Name.sv(), "TK111111.TIC");
  EXPECT_EQ(ConflictingTic(other, kOther, 0x2222, ""), nullptr);
  EXPECT_EQ(NamesOf(index.Of(kOne, "tk111111.tic")), (std::vector<std::string>{"TK133333.TIC"}));

  // Taking one out or writing it anew leaves the other of the same hash.
  index.Remove("TK111111.TIC");
  EXPECT_EQ(NamesOf(index.Of(kOne)), (std::vector<std::string>{"TK133333.TIC"}));
  Tic("TK133333.TIC", kOther, "00004444");
  index.Put(ParseWaitingTic("TK133333.TIC", ReadFile("OUT/TK133333.TIC")));
  EXPECT_TRUE(index.Of(kOne).empty());
  EXPECT_EQ(NamesOf(index.Of(kOther)), (std::vector<std::string>{"TK122222.TIC", "TK133333.TIC"}));
}

TEST_F(WaitingIndexTest, ATicWrittenAnewOrRemovedNamesItsFileNoMore) {
  Tic("TK111111.TIC", "INFO.TXT", "00001111");
  Tic("TK122222.TIC", "INFO.TXT", "00002222");
  Tic("TK133333.TIC", "INFO.TXT", "00003333", "ANDERE");
  WriteFile("OUT/TK144444.TIC", CrLfLines({"Area UTIL_DOS", "File NOCRC.TXT"}));
  WaitingTicIndex index = ReadWaitingTicIndex(config);
  EXPECT_EQ(index.Of("info.txt").size(), 3u);
  Tic("TK111111.TIC", "NEU.TXT", "00000009");  // the same TIC, written anew
  index.Put(ParseWaitingTic("tk111111.tic", ReadFile("OUT/TK111111.TIC")));
  EXPECT_EQ(index.Of("INFO.TXT").size(), 2u);
  ASSERT_EQ(index.Of("NEU.TXT").size(), 1u);
  EXPECT_EQ(index.Of("NEU.TXT")[0].Crc, 9u);
  index.Remove("TK144444.TIC");
  EXPECT_TRUE(index.Of("NOCRC.TXT").empty());
}

TEST_F(WaitingIndexTest, ManyTicsPutReplacedAndRemovedAreFoundAsAMapFindsThem) {
  WaitingTicIndex index = ReadWaitingTicIndex(config);
  std::map<std::string, std::pair<std::string, std::uint32_t>> oracle;  // TIC -> file, CRC
  auto put = [&](const std::string& tic, const std::string& file, std::uint32_t crc) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", crc);
    Tic(tic, file, hex);
    index.Put(ParseWaitingTic(tic, ReadFile("OUT/" + tic)));
    oracle[UpperCaseString(tic)] = {file, crc};
  };
  auto name = [](int i) {
    // Some names of other forms than TK<up to six>.TIC, in any case.
    return i % 7 == 0    ? "tk" + std::to_string(i) + ".tic"
           : i % 11 == 0 ? "X" + std::to_string(i) + ".TIC"
                         : "TK" + std::to_string(i) + ".TIC";
  };
  constexpr int kTics = 6000;
  for (int i = 0; i < kTics; ++i) put(name(i), "F" + std::to_string(i % 4000) + ".ZIP", i);
  // Two of three go, and some come back for other files as the index grows again.
  for (int i = 0; i < kTics; ++i) {
    if (i % 3 == 1) continue;
    index.Remove(name(i));
    oracle.erase(UpperCaseString(name(i)));
  }
  for (int i = 1; i < kTics; i += 5) put(name(i), "G" + std::to_string(i % 50) + ".ZIP", i + 1);
  for (int i = 0; i < kTics; i += 9) put(name(i), "F" + std::to_string(i % 4000) + ".ZIP", 7);

  std::map<std::string, std::vector<std::string>> byFile;
  for (const auto& [tic, value] : oracle) byFile[value.first].push_back(tic);
  for (int f = 0; f < 4000; ++f) byFile["F" + std::to_string(f) + ".ZIP"];
  for (const auto& [file, tics] : byFile) {
    std::vector<std::string> found;
    for (const WaitingTic& t : index.Of(file)) {
      found.push_back(UpperCaseString(t.Name));
      EXPECT_EQ(t.Crc, oracle[found.back()].second) << file;
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, tics) << file;
  }
}

// The index of a directory keeps only a hash and a name: TICs written anew for
// another file and back, removed and put again, names of every form, in any case.
TEST_F(WaitingIndexTest, ADirectorysTicsRewrittenAndRemovedAreFoundAsTheirTextsSay) {
  const std::vector<std::string> names = {"TK.TIC",       "TK0.TIC", "TK000000.TIC", "TKZZZZZZ.TIC",
                                          "TK9Z0A.TIC",   "TKA.TIC", "TK_1.TIC",     "TKUT5.TIC",
                                          "TKV0000Z.TIC", "TKW.TIC", "TK00000.TIC",  "TK10.TIC",
                                          "TK01.TIC",     "TKB.TIC"};
  const std::vector<std::string> files = {"A.ZIP", "B.ZIP", kOne, kOther};
  std::map<std::string, std::pair<std::string, std::string>> onDisk;  // TIC -> spelling, file
  for (std::size_t i = 0; i < names.size(); ++i) {
    Tic(names[i], files[i % files.size()], "00000001");
    onDisk[names[i]] = {names[i], files[i % files.size()]};
  }
  WaitingTicIndex index = ReadWaitingTicIndex(config);
  auto rewrite = [&](const std::string& name, const std::string& file) {
    Tic(name, file, "00000002");
    index.Put(ParseWaitingTic(name, ReadFile("OUT/" + name)));
    onDisk[UpperCaseString(name)] = {name, file};
  };
  auto check = [&](const std::string& step) {
    for (const std::string& file : files) {
      std::vector<std::string> expected;
      for (const auto& [upper, tic] : onDisk)
        if (tic.second == file) expected.push_back(tic.first);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(NamesOf(index.Of(file)), expected) << step << " " << file;
    }
  };
  check("read");
  for (std::size_t i = 0; i < names.size(); i += 2) rewrite(names[i], files[(i + 1) % 4]);
  rewrite("X12.TIC", "A.ZIP");  // names of other forms
  rewrite("TKAB$.TIC", kOne);
  check("rewritten");
  for (std::size_t i = 0; i < names.size(); i += 4) rewrite(names[i], files[i % 4]);
  rewrite("X12.TIC", kOther);
  check("back");
  // The same TIC in another case takes its place.
  index.Put(ParseWaitingTic("tkb.tic", ReadFile("OUT/TKB.TIC")));
  onDisk["TKB.TIC"].first = "tkb.tic";
  check("another case");
  for (std::size_t i = 1; i < names.size(); i += 3) {
    index.Remove(names[i]);
    onDisk.erase(names[i]);
  }
  check("removed");
  rewrite(names[1], "B.ZIP");
  rewrite(names[4], kOther);
  check("put again");
  // A TIC that can no longer be read names no file.
  std::filesystem::remove(HostFile("OUT/" + names[2]));
  onDisk.erase(names[2]);
  check("gone");
}

}  // namespace

// Read from a directory of 6000 TICs, the index takes a few bytes a TIC (six
// and its free slots), and no more while it is read than once it is whole.
TEST_F(WaitingIndexTest, ADirectorysIndexTakesAFewBytesATicAndNoListOfTheDirectory) {
  constexpr int kTics = 6000;
  char name[16], file[16];
  for (int i = 0; i < kTics; ++i) {
    std::snprintf(name, sizeof name, "TK1%05d.TIC", i);
    std::snprintf(file, sizeof file, "F%07d.ZIP", i);
    WriteFile(std::string("OUT/") + name, std::string("File ") + file + "\r\n");
  }
  const HeapWatch heap;
  WaitingTicIndex index = ReadWaitingTicIndex(config);
  const std::size_t held = heap.Held(), peak = heap.Peak();
  EXPECT_LT(held, 10u * kTics) << "bytes the index holds";
  // A list of the directory, or a table held twice while it grows, would
  // take 6 bytes a TIC more.
  EXPECT_LT(peak, held + 2u * kTics) << "bytes held while it was read";
  EXPECT_EQ(NamesOf(index.Of("F0004711.ZIP")), (std::vector<std::string>{"TK104711.TIC"}));
  EXPECT_EQ(NamesOf(index.Of("F0000000.ZIP")), (std::vector<std::string>{"TK100000.TIC"}));
  EXPECT_TRUE(index.Of("F0006000.ZIP").empty());
}
