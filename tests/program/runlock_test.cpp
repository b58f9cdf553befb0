// A second run of the same installation waits for the first; an automatic run
// gives up after five minutes.
#include "install/runlock.h"

#include <gtest/gtest.h>

#include <string>

#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/host_limits.h"

namespace {

class RunLock : public ::testing::Test {
 protected:
  void SetUp() override {
    State = ProgramState{};
    install.CopyDemo();
    // Fetched at the demo's last contact of box 1: the clean-up would delete it.
    install.Write("POINT/OUTBOUND/TK112345.TIC", "Area DEMOUTIL\nFile LIESMICH.TXT\n");
  }
  void DateTheTic() {
    ASSERT_EQ(SetFileStamp("C:\\POINT\\OUTBOUND\\TK112345.TIC", PackDosTime({2026, 12, 1})),
              kErrNone);
  }
  ScratchInstall install;
  ProgramState State;
};

TEST_F(RunLock, AnAutomaticRunGivesUpWhileAnotherRuns) {
  HostLock other((install.Root() / "KELDRIN.LCK").string());
  ASSERT_TRUE(other.Held());
  install.Start("-AUTO");
  DateTheTic();
  EXPECT_EQ(ExitCodeOf([this] { ProgramMain(State); }), kErrSharingViolation);
  EXPECT_EQ(HeadlessStdout(),
            "Ein anderes keldrin arbeitet in dieser Installation.\n"
            "Der Autoversand wartet bis zu 5 Minuten darauf...\n"
            "Das andere keldrin ist nach 5 Minuten nicht fertig: Autoversand abgebrochen.\n");
  EXPECT_GE(HeadlessElapsedMs(), kAutoLockWaitMs);
  EXPECT_LT(HeadlessElapsedMs(), kAutoLockWaitMs + 2000);
  // Nothing was cleaned up or sent while the other run worked.
  EXPECT_TRUE(install.Exists("POINT/OUTBOUND/TK112345.TIC"));
  EXPECT_FALSE(install.Exists("POINT/OUTBOUND/TKUT1.TIC"));
}

TEST_F(RunLock, ARunAloneDoesNotWait) {
  install.Start("-AUTO");
  DateTheTic();
  EXPECT_EQ(ExitCodeOf([this] { ProgramMain(State); }), -1);
  EXPECT_EQ(HeadlessStdout(), "");
  EXPECT_LT(HeadlessElapsedMs(), 1000u);
  EXPECT_FALSE(install.Exists("POINT/OUTBOUND/TK112345.TIC"));
}

}  // namespace
