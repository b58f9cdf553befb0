// A step that may end in a run-time error without ending the program, the
// program's entry that sees every end, and clean-up on the way out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/scopeguard.h"

namespace {

constexpr int kReturns = -1;

// A step that returns, or ends with the code.
void EndWith(int code) {
  if (code != kReturns) Halt(code);
}

TEST(StepEnd, RunTimeErrorsComeBackAndTheOtherEndsGoOn) {
  struct Case {
    int end;
    int given;    // what RuntimeErrorOf gives back
    bool goesOn;  // the end passes on to the program's entry
  } cases[] = {
      {kReturns, kErrNone, false},
      {kErrFileNotFound, kErrFileNotFound, false},
      {kErrDiskRead, kErrDiskRead, false},
      {kErrDiskWrite, kErrDiskWrite, false},
      {kExitNormal, 0, true},
      {kExitBreak, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    bool after = false;
    int given = -2;
    std::optional<int> passed;
    try {
      given = RuntimeErrorOf([&] {
        EndWith(c.end);
        after = true;
      });
    } catch (const ProgramExit& e) {
      passed = e.Code;
    }
    EXPECT_EQ(after, c.end == kReturns) << "the step stops where it ends";
    if (c.goesOn) {
      EXPECT_EQ(passed, c.end);
    } else {
      EXPECT_FALSE(passed);
      EXPECT_EQ(given, c.given);
    }
  }
  // Must's failure is the same run-time error.
  EXPECT_EQ(RuntimeErrorOf([] { Must(kErrAccessDenied); }), kErrAccessDenied);
}

TEST(StepEnd, TheEntrySeesEveryEndWithItsPlace) {
  EXPECT_FALSE(RunToEnd([] {}));
  for (int code : {kExitNormal, kErrDiskRead, kExitBreak}) {
    SCOPED_TRACE(code);
    const std::optional<ProgramExit> end = RunToEnd([code] { Halt(code); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Code, code);
    EXPECT_NE(end->Address, 0u);
  }
}

TEST(StepEnd, AGuardCleansUpOnEveryWayOutUnlessDismissed) {
  struct Case {
    int end;
    bool dismiss;
    bool cleaned;
  } cases[] = {
      {kReturns, false, true},
      {kErrDiskWrite, false, true},
      {kExitBreak, false, true},
      {kReturns, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.end) + (c.dismiss ? " dismissed" : ""));
    int cleanUps = 0;
    RunToEnd([&] {
      ScopeGuard guard([&] { ++cleanUps; });
      if (c.dismiss) guard.Dismiss();
      EndWith(c.end);
    });
    EXPECT_EQ(cleanUps, c.cleaned ? 1 : 0);
  }
}

}  // namespace
