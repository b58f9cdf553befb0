// The whole-file copy never blocks on or writes through something that is
// not a regular file.
#include <sys/stat.h>
#include <unistd.h>

#include "fs_scratch.h"

namespace {

using FsCopy = FsScratch;

TEST_F(FsCopy, CopiesARegularFile) {
  Put("A.TXT", "Daten");
  EXPECT_EQ(CopyHostFile("C:\\A.TXT", "C:\\B.TXT"), kErrNone);
  EXPECT_EQ(Get("B.TXT"), "Daten");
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

}  // namespace
