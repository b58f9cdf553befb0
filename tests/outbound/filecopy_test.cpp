/*
 * Checks the file CRC, the plain copy, the prepared copy and the running of a command, all on C:
 * paths of a scratch installation. Results are compared with zlib and with the bytes read back on
 * the host side. A prepared copy works in two steps: PrepareCopy writes a temporary file beside
 * the destination, and FinishCopy puts it in the destination's place. Failures end the program, so
 * those tests read the code through ExitCodeOf.
 */
#include "outbound/filecopy.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "config_scratch.h"
#include "platform/platform.h"
#include "support/host_limits.h"

namespace {

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override { install.Start(); }
  ScratchInstall install;
};

// The seed fixes the bytes, so a failing size can be repeated with the same data.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

TEST_F(FileServices, CrcOfTheCheckString) {
  install.WriteBytes("CHECK.TXT", "123456789");
  EXPECT_EQ(Crc32OfFile("C:\\CHECK.TXT"), 0xCBF43926u);
}

TEST_F(FileServices, CrcAgreesWithZlibAcrossBufferBoundaries) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // The sizes lie on and just beside powers of two, where a buffer ends or a block is left partly
  // filled. Odd sizes such as 8 MiB + 1 also give two halves of unequal length.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4097}, kMiB - 1, kMiB,
        kMiB + 1, 3 * kMiB + 17,
        // Large files are summed in two halves at once where two processors are free.
        8 * kMiB, 8 * kMiB + 1, 21 * kMiB + 65535}) {
    SCOPED_TRACE(size);
    std::string data = RandomBytes(size, static_cast<unsigned>(size));
    install.WriteBytes("DATA.BIN", data);
    uLong expected =
        crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    EXPECT_EQ(Crc32OfFile("C:\\DATA.BIN"), expected);
  }
}

TEST_F(FileServices, CrcOfAMissingFileEndsWithTheRunTimeError) {
  EXPECT_EQ(ExitCodeOf([] { Crc32OfFile("C:\\FEHLT.BIN"); }), kErrFileNotFound);
}

TEST_F(FileServices, CopyReplacesTheDestinationAndKeepsTheStamp) {
  std::string data = RandomBytes(300000, 7);
  install.WriteBytes("IN/PROG.ZIP", data);
  // The old destination is longer than the 300000 bytes copied, so any tail left over from it
  // would show in the comparison.
  install.WriteBytes("OUT/PROG.ZIP", std::string(500000, 'x'));
  std::uint32_t stamp = PackDosTime({2025, 6, 7, 8, 9, 10});
  ASSERT_EQ(SetFileStamp("C:\\IN\\PROG.ZIP", stamp), kErrNone);
  CopyFile("C:\\IN\\PROG.ZIP", "C:\\OUT\\PROG.ZIP");
  EXPECT_EQ(install.Read("OUT/PROG.ZIP"), data);
  std::uint32_t copied = 0;
  ASSERT_EQ(GetFileStamp("C:\\OUT\\PROG.ZIP", copied), kErrNone);
  EXPECT_EQ(copied, stamp);
  EXPECT_EQ(install.Read("IN/PROG.ZIP"), data);
}

TEST_F(FileServices, CopyOfAnEmptyFileAndUnderANewName) {
  install.WriteBytes("IN/LEER.TXT", "");
  install.MakeDir("OUT");
  CopyFile("C:\\IN\\LEER.TXT", "C:\\OUT\\NEU.TXT");
  EXPECT_TRUE(install.Exists("OUT/NEU.TXT"));
  EXPECT_EQ(install.Read("OUT/NEU.TXT"), "");
}

TEST_F(FileServices, CopyOntoItselfKeepsTheData) {
  install.WriteBytes("OUT/PROG.ZIP", "Daten");
  // The two paths differ only in case and name the same file. Emptying the destination before
  // reading the source would lose the data.
  CopyFile("C:\\OUT\\PROG.ZIP", "c:\\out\\prog.zip");
  EXPECT_EQ(install.Read("OUT/PROG.ZIP"), "Daten");
}

TEST_F(FileServices, FailedCopiesEndWithTheirCode) {
  install.WriteBytes("IN/A.TXT", "a");
  EXPECT_EQ(ExitCodeOf([] { CopyFile("C:\\IN\\FEHLT.TXT", "C:\\IN\\B.TXT"); }), kErrFileNotFound);
  // Here the source exists and the destination's directory does not, which gives a different code
  // from a missing source.
  EXPECT_EQ(ExitCodeOf([] { CopyFile("C:\\IN\\A.TXT", "C:\\FEHLT\\B.TXT"); }), kErrPathNotFound);
  EXPECT_FALSE(install.Exists("IN/B.TXT"));
}

// Names in a directory of the installation.
std::vector<std::string> NamesIn(const ScratchInstall& install, const std::string& rel) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(install.Root() / rel))
    names.push_back(e.path().filename().string());
  // Directory order is not fixed; sorting lets the result be compared with a list.
  std::sort(names.begin(), names.end());
  return names;
}

// The copy with its CRC taken on the way: the CRC of what was copied, the
// earlier copy untouched until the copy is finished, and then replaced.
TEST_F(FileServices, PreparedCopyCarriesTheCrcAndReplacesOnlyWhenFinished) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // The temporary name belongs to the process, so it is the same for each size in the loop.
  const std::string temp = ProcessTempName().str();
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, 8 * kMiB + 1, 21 * kMiB + 65535}) {
    SCOPED_TRACE(size);
    const std::string data = RandomBytes(size, static_cast<unsigned>(size) + 3);
    install.WriteBytes("IN/PROG.ZIP", data);
    install.WriteBytes("OUT/PROG.ZIP", "die wartende Kopie");
    const PreparedCopy copy = PrepareCopy("C:\\IN\\PROG.ZIP", "C:\\OUT\\PROG.ZIP", true);
    EXPECT_EQ(copy.Crc, crc32(0L, reinterpret_cast<const Bytef*>(data.data()),
                              static_cast<uInt>(data.size())));
    EXPECT_EQ(copy.Temp.str(), "C:\\OUT\\" + temp);
    // Between the two steps both files exist: the old copy under its real name and the complete
    // new one under the temporary name.
    EXPECT_EQ(install.Read("OUT/PROG.ZIP"), "die wartende Kopie");
    EXPECT_EQ(install.Read("OUT/" + temp), data);
    FinishCopy(copy);
    EXPECT_EQ(install.Read("OUT/PROG.ZIP"), data);
    // A single name left shows that FinishCopy moved the temporary file away and did not leave a
    // second copy.
    EXPECT_EQ(NamesIn(install, "OUT"), std::vector<std::string>{"PROG.ZIP"});
  }
  // Without the CRC (a Maus box), and onto the file itself: nothing to replace.
  const PreparedCopy plain = PrepareCopy("C:\\IN\\PROG.ZIP", "C:\\OUT\\NEU.ZIP", false);
  FinishCopy(plain);
  EXPECT_EQ(install.Read("OUT/NEU.ZIP"), install.Read("IN/PROG.ZIP"));
  const PreparedCopy itself = PrepareCopy("C:\\OUT\\NEU.ZIP", "c:\\out\\neu.zip", true);
  // An empty Temp marks that source and destination are the same file; FinishCopy then has nothing
  // to put in place.
  EXPECT_TRUE(itself.Temp.empty());
  FinishCopy(itself);
  EXPECT_EQ(install.Read("OUT/NEU.ZIP"), install.Read("IN/PROG.ZIP"));
}

// A copy that fails (a full disk) ends the program with the earlier copy
// whole and no part of the new one anywhere.
TEST_F(FileServices, AFailedPreparedCopyLeavesTheEarlierCopy) {
  install.WriteBytes("IN/PROG.ZIP", RandomBytes(200000, 5));
  install.WriteBytes("OUT/PROG.ZIP", "die wartende Kopie");
  int code = 0;
  {
    // The limit of 4096 bytes makes writing the 200000 bytes fail partway, as a full disk would.
    // The block ends it before the checks that follow.
    FileSizeLimit full(4096);
    code = ExitCodeOf([] { PrepareCopy("C:\\IN\\PROG.ZIP", "C:\\OUT\\PROG.ZIP", true); });
  }
  EXPECT_EQ(code, kErrDiskWrite);
  EXPECT_EQ(ExitCodeOf([] { PrepareCopy("C:\\IN\\FEHLT.ZIP", "C:\\OUT\\PROG.ZIP", true); }),
            kErrFileNotFound);
  EXPECT_EQ(install.Read("OUT/PROG.ZIP"), "die wartende Kopie");
  // Neither failure, in writing or in opening the source, may leave a temporary file behind.
  EXPECT_EQ(NamesIn(install, "OUT"), std::vector<std::string>{"PROG.ZIP"});
}

TEST_F(FileServices, RunCommandRunsTheInterpreterAndReportsZero) {
  EXPECT_EQ(RunCommand("/c echo hallo >C:\\AUS.TXT"), 0);
  EXPECT_EQ(install.Read("AUS.TXT"), "hallo\n");
  // The command's own exit code 3 is not passed on; the result stays 0.
  EXPECT_EQ(RunCommand("/c exit 3"), 0);
}

}  // namespace
