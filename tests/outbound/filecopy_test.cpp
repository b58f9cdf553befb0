#include "outbound/filecopy.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "config_scratch.h"
#include "platform/platform.h"

namespace {

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override { install.Start(); }
  ScratchInstall install;
};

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
  CopyFile("C:\\OUT\\PROG.ZIP", "c:\\out\\prog.zip");
  EXPECT_EQ(install.Read("OUT/PROG.ZIP"), "Daten");
}

TEST_F(FileServices, FailedCopiesEndWithTheirCode) {
  install.WriteBytes("IN/A.TXT", "a");
  EXPECT_EQ(ExitCodeOf([] { CopyFile("C:\\IN\\FEHLT.TXT", "C:\\IN\\B.TXT"); }), kErrFileNotFound);
  EXPECT_EQ(ExitCodeOf([] { CopyFile("C:\\IN\\A.TXT", "C:\\FEHLT\\B.TXT"); }), kErrPathNotFound);
  EXPECT_FALSE(install.Exists("IN/B.TXT"));
}

TEST_F(FileServices, RunCommandRunsTheInterpreterAndReportsZero) {
  EXPECT_EQ(RunCommand("/c echo hallo >C:\\AUS.TXT"), 0);
  EXPECT_EQ(install.Read("AUS.TXT"), "hallo\n");
  EXPECT_EQ(RunCommand("/c exit 3"), 0);
}

}  // namespace
