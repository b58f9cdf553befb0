// The lock that keeps a second run of the same installation waiting.
#include "fs_scratch.h"
#include "support/host_limits.h"

namespace {

using FsLock = FsScratch;

TEST_F(FsLock, HeldByOneRunAtATime) {
  {
    HostLock other(At("KELDRIN.LCK"));
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(LockFile("C:\\KELDRIN.LCK"), kErrSharingViolation);
  }
  EXPECT_EQ(LockFile("C:\\KELDRIN.LCK"), kErrNone);
  EXPECT_EQ(LockFile("C:\\keldrin.lck"), kErrNone);  // held already
  EXPECT_FALSE(HostLock(At("KELDRIN.LCK")).Held());
  ReleaseLocks();
  EXPECT_TRUE(HostLock(At("KELDRIN.LCK")).Held());
}

TEST_F(FsLock, FileErrors) {
  MkDir("SUB");
  EXPECT_EQ(LockFile("C:\\SUB"), kErrAccessDenied);
  EXPECT_EQ(LockFile("C:\\NODIR\\KELDRIN.LCK"), kErrPathNotFound);
}

}  // namespace
