// Archives inside self-extracting programs, built from real archivers where
// they are installed and from hand-made headers otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "describe/archiver.h"
#include "describe_fixture.h"
#include "support/time_limits.h"

namespace {

// A DOS program image of 1000 bytes: MZ header, then code-like filler.
std::string Stub() {
  std::string s(1000, '\x90');
  s[0] = 'M';
  s[1] = 'Z';
  s[2] = static_cast<char>((1000 % 512) & 0xFF);  // bytes on the last page
  s[3] = static_cast<char>((1000 % 512) >> 8);
  s[4] = 2;  // pages
  s[5] = 0;
  return s;
}

int Detect(const std::string& bytes) {
  return DetectArchiveType(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class ExeArchives : public DescribeTest {
 protected:
  // Runs a shell command in the host directory of C:\IN.
  int InHostDir(const std::string& command) {
    return HostShell("cd '" + HostFile("IN") + "' && { " + command + "; } >/dev/null 2>&1");
  }
};

TEST_F(ExeArchives, ZipAppendedToAStub) {
  if (!HaveProgram("zip") || !HaveProgram("unzip")) GTEST_SKIP() << "zip/unzip missing";
  WriteFile("IN/FILE_ID.DIZ", "Ein Testprogramm\r\n");
  WriteFile("IN/STUB.BIN", Stub());
  ASSERT_EQ(InHostDir("zip -q A.ZIP FILE_ID.DIZ && cat STUB.BIN A.ZIP >SFX.EXE && zip -A SFX.EXE"),
            0);
  std::string exe = ReadFile("IN/SFX.EXE");
  EXPECT_EQ(Detect(exe), 2);
  EXPECT_EQ(DetectArchiveTypeOfFile("C:\\IN\\SFX.EXE"), 2);
  // The adjusted archive is still one that unzip reads.
  EXPECT_EQ(InHostDir("unzip -l SFX.EXE"), 0);
}

TEST_F(ExeArchives, ArjAppendedToAStub) {
  if (!HaveProgram("arj")) GTEST_SKIP() << "arj missing";
  WriteFile("IN/FILE_ID.DIZ", "Ein Testprogramm\r\n");
  WriteFile("IN/STUB.BIN", Stub());
  ASSERT_EQ(InHostDir("arj a -y A.ARJ FILE_ID.DIZ && cat STUB.BIN A.ARJ >SFX.EXE"), 0);
  EXPECT_EQ(Detect(ReadFile("IN/SFX.EXE")), 8);
}

TEST(ArchiveSignatures, InsideAProgram) {
  std::string lzh = LzhArchive("FILE_ID.DIZ", "Text\r\n");
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  } cases[] = {
      {"LHA after the image", Stub() + lzh, 4},
      {"RAR", Stub() + "Rar!\x1A\x07" + std::string(20, '\0'), 15},
      {"UC2", Stub() + "UC2\x1A" + std::string(20, '\0'), 48},
      {"SQZ", Stub() + "HLSQZ" + std::string(20, '\0'), 14},
      {"plain program", Stub(), 0},
      // Two bytes of an ARJ mark without a header whose CRC matches are no
      // archive; the LHA archive behind them is found.
      {"false ARJ mark", Stub() + std::string("\x60\xEA\x10\x00", 4) + std::string(40, 'x') + lzh,
       4},
      // Without an MZ header the whole file is searched.
      {"no program header", std::string(300, 'x') + lzh, 4},
      // An archive inside the image counts when nothing was appended.
      {"inside the image", Stub().replace(200, lzh.size(), lzh), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(Detect(c.bytes), c.code) << c.what;
}

// Half a megabyte of ARJ-like marks, each promising a header of 2600 bytes:
// the detector's work stays in proportion to the bytes, and an archive
// behind the marks is still found.
TEST(ArchiveSignatures, CraftedMarksDoNotSlowTheDetector) {
  std::string marks;
  while (marks.size() < 512 * 1024) marks += std::string("\x60\xEA\x28\x0A", 4);
  std::string lzh = LzhArchive("FILE_ID.DIZ", "Text\r\n");
  for (const std::string& bytes : {Stub() + marks + lzh, marks + lzh}) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Detect(bytes), 4);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    EXPECT_LT(ms, 500 * kTimeLimitFactor) << "the detector took " << ms << " ms";
  }
}

}  // namespace
