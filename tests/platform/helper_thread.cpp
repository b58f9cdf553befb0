// Threads beside the program's own: no signals, stopped when they go.
#include "platform/helper_thread.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>

namespace {

// Checks two promises of StartHelper: the new thread blocks the listed signals while the caller's
// own mask stays as it was, and a helper that goes out of scope is stopped and waited for.
bool Blocked(const sigset_t& mask, int sig) {
  return sigismember(&mask, sig) == 1;
}

TEST(HelperThread, TakesNoSignalsAndLeavesTheCallersMask) {
  sigset_t callerBefore, callerAfter, helperMask;
  pthread_sigmask(SIG_SETMASK, nullptr, &callerBefore);
  std::jthread helper;
  ASSERT_TRUE(StartHelper(
      helper, [&](const std::stop_token&) { pthread_sigmask(SIG_SETMASK, nullptr, &helperMask); }));
  // The join makes helperMask complete and readable here.
  helper.join();
  pthread_sigmask(SIG_SETMASK, nullptr, &callerAfter);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE}) {
    SCOPED_TRACE(sig);
    EXPECT_TRUE(Blocked(helperMask, sig));
    EXPECT_EQ(Blocked(callerAfter, sig), Blocked(callerBefore, sig));
  }
}

TEST(HelperThread, AskedToStopAndWaitedForWhenItGoes) {
  std::atomic<bool> stopped{false};
  {
    std::jthread helper;
    ASSERT_TRUE(StartHelper(helper, [&](const std::stop_token& stop) {
      while (!stop.stop_requested()) std::this_thread::yield();
      stopped = true;
    }));
  }
  // The jthread destructor requests the stop and then joins, so the flag is set by the time the
  // block is left.
  EXPECT_TRUE(stopped);
}

}  // namespace
