// The whole-file copy never blocks on or writes through something that is
// not a regular file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fs_scratch.h"
#include "support/host_limits.h"

namespace {

using FsCopy = FsScratch;

TEST_F(FsCopy, CopiesARegularFile) {
  Put("A.TXT", "Daten");
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\B.TXT"), kErrNone);
  EXPECT_EQ(Get("B.TXT"), "Daten");
}

TEST_F(FsCopy, AReplacedFileKeepsItsPermissions) {
  Put("A.TXT", "Neu");
  Put("B.TXT", "Alt");
  ASSERT_EQ(chmod(At("B.TXT").c_str(), 0640), 0);
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\B.TXT"), kErrNone);
  EXPECT_EQ(Get("B.TXT"), "Neu");
  struct stat st {};
  ASSERT_EQ(stat(At("B.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FsCopy, AFifoAsSourceIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(At("PIPE.TXT").c_str(), 0600), 0);
  EXPECT_EQ(CopyHostFile("C:\\PIPE.TXT", "C:\\B.TXT"), kErrAccessDenied);
  EXPECT_FALSE(HostExists("B.TXT"));
}

TEST_F(FsCopy, NoWriteThroughADanglingLinkOrIntoAFifo) {
  Put("A.TXT", "Daten");
  ASSERT_EQ(symlink(At("ELSEWHERE").c_str(), At("LINK.TXT").c_str()), 0);
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\LINK.TXT"), kErrAccessDenied);
  EXPECT_FALSE(HostExists("ELSEWHERE"));
  ASSERT_EQ(mkfifo(At("PIPE.TXT").c_str(), 0600), 0);
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\PIPE.TXT"), kErrAccessDenied);
}

// The copy grows under the run's temporary name: a copy that fails (here the
// file-size limit of a full disk) leaves the earlier file of that name whole
// and no part of the new one anywhere.
TEST_F(FsCopy, AFailedCopyKeepsTheEarlierFile) {
  Put("NEU.ZIP", std::string(100000, 'n'));
  MkDir("OUT");
  Put("OUT/NEU.ZIP", "die alte, noch nicht abgeholte Kopie");
  int err = -1;
  {
    FileSizeLimit full(4096);
    err = CopyHostFile("C:\\NEU.ZIP", "C:\\OUT\\NEU.ZIP");
  }
  EXPECT_EQ(err, kErrDiskWrite);
  EXPECT_EQ(Get("OUT/NEU.ZIP"), "die alte, noch nicht abgeholte Kopie");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(At("OUT")), {}), 1);

  EXPECT_EQ(CopyHostFile("C:\\NEU.ZIP", "C:\\OUT\\NEU.ZIP"), kErrNone);
  EXPECT_EQ(Get("OUT/NEU.ZIP"), std::string(100000, 'n'));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(At("OUT")), {}), 1);
}

TEST_F(FsCopy, AReadOnlyFileIsNotReplaced) {
  Put("A.TXT", "neu");
  Put("B.TXT", "alt");
  chmod(At("B.TXT").c_str(), 0444);
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\B.TXT"), kErrAccessDenied);
  EXPECT_EQ(Get("B.TXT"), "alt");
}

// Names of the form _ + process number + .$$$ are leftovers once their run
// has ended; so are those of the earlier form KD + hexadecimal number.
TEST(TempNames, StaleOnceTheirRunHasEnded) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  char ended[16], alive[16], oldEnded[16], oldAlive[16];
  snprintf(ended, sizeof ended, "_%07u.$$$", static_cast<unsigned>(child));
  snprintf(alive, sizeof alive, "_%07u.$$$", static_cast<unsigned>(getppid()));
  snprintf(oldEnded, sizeof oldEnded, "KD%06X.$$$", static_cast<unsigned>(child));
  snprintf(oldAlive, sizeof oldAlive, "KD%06X.$$$", static_cast<unsigned>(getppid()));
  struct {
    std::string name;
    bool stale;
  } cases[] = {
      {ended, true},           {ProcessTempName().str(), true},  // asked at start: an earlier run's
      {alive, false},          {"_9999999.$$$", true},
      {"_9999999.TMP", false}, {"_123456.$$$", false},
      {"_12345A7.$$$", false}, {"-1234567.$$$", false},
      {oldEnded, true},        {oldAlive, false},
      {"KDFFFFFF.$$$", true},  {"KDFFFFFF.TMP", false},
      {"KD12345.$$$", false},  {"KD12345G.$$$", false},
      {"TK112345.$$$", false}, {"KD1234567.$$$", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStaleTempName(c.name), c.stale) << c.name;
  std::string own = ProcessTempName().str();
  ASSERT_EQ(own.size(), 12u);
  EXPECT_EQ(own.substr(0, 1), "_");
  EXPECT_EQ(own.substr(1, 7), [] {
    char digits[16];
    snprintf(digits, sizeof digits, "%07u", static_cast<unsigned>(getpid()));
    return std::string(digits);
  }());
  EXPECT_EQ(own.substr(8), ".$$$");
}

}  // namespace
