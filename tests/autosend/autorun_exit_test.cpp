#include <gtest/gtest.h>

#include "autosend/autorun.h"
#include "autosend_fixture.h"
#include "install/config.h"

namespace {

class AutoRunExit : public AutoSendTest {};

// Only a run started by -AUTO reports a skipped entry in its exit code; the
// editor's key 'a' runs the same list and the program still ends with 0.
TEST_F(AutoRunExit, SkippedEntrySetsTheExitCodeOfAnAutomaticRun) {
  struct {
    const char* what;
    bool lostEntry;
    bool autoRun;
    int code;
  } cases[] = {
      {"all sent under -AUTO", false, true, 0},
      {"one skipped under -AUTO", true, true, 1},
      {"one skipped from the editor", true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("KELDRIN.AUT", "");
    AddEntry(Entry(kFidoBox, InboundFile("A.ZIP", "1")));
    if (c.lostEntry) {
      AutoSendEntryRec lost = Entry(kFidoBox, InboundFile("B.ZIP", "2"));
      lost.BoxName = "Weg@1:1/1";
      AddEntry(lost);
    }
    Config.AutoRun = c.autoRun;
    RunAutoSend(AutoSend, Config);
    EXPECT_TRUE(TicThere("UT1"));
    EXPECT_EQ(AutoSend.SkippedCount, c.lostEntry ? 1 : 0);
    EXPECT_EQ(AutoRunExitCode(AutoSend, Config), c.code);
  }
  // A later run counts afresh.
  WriteFile("KELDRIN.AUT", "");
  Config.AutoRun = true;
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(AutoRunExitCode(AutoSend, Config), 0);
}

}  // namespace
