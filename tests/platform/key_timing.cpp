// Keys from a terminal that sends slowly: when an Escape is decided, a UTF-8
// character split across a pause, and sequences that never end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/keydecode.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Piece {
  std::string Bytes;
  int PauseMs;  // before the bytes
};

// The keyboard in terminal mode reading a pipe that a writer feeds slowly.
class SlowTerminal : public ::testing::Test {
 protected:
  void Start(std::vector<Piece> pieces, const char* escDelay = nullptr) {
    if (escDelay)
      setenv("ESCDELAY", escDelay, 1);
    else
      unsetenv("ESCDELAY");
    ASSERT_EQ(pipe(fds_), 0);
    wasActive_ = TermActive();
    TermSetActive(true);
    TermUseFds(fds_[0], fds_[1]);
    KeyboardReset();
    writer_ = std::thread([this, pieces = std::move(pieces)] {
      for (const Piece& p : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(p.PauseMs));
        ssize_t n = write(fds_[1], p.Bytes.data(), p.Bytes.size());
        (void)n;
      }
    });
  }
  void TearDown() override {
    if (fds_[0] < 0) return;
    if (writer_.joinable()) writer_.join();
    TermSetActive(wasActive_);
    TermUseFds(0, 1);
    KeyboardReset();
    unsetenv("ESCDELAY");
    close(fds_[0]);
    close(fds_[1]);
    fds_[0] = fds_[1] = -1;
  }
  // One key as (character, scan), the scan only for an extended key.
  std::pair<int, int> Key() {
    int c = ReadKey();
    return {c, c == 0 ? ReadKey() : -1};
  }
  int fds_[2] = {-1, -1};
  bool wasActive_ = false;
  std::thread writer_;
};

TEST_F(SlowTerminal, AUmlautSplitByAPauseStaysOneCharacter) {
  Start({{"\xc3", 0}, {"\xa4", 400}, {"x", 0}});
  EXPECT_EQ(Key(), std::make_pair(132, -1));
  EXPECT_EQ(Key(), std::make_pair(int('x'), -1));
}

TEST_F(SlowTerminal, ARaisedEscDelayWaitsLonger) {
  Start({{"\x1b", 0}, {"[A", 300}}, "800");
  EXPECT_EQ(Key(), std::make_pair(0, 0x48));
}

// Not before the delay: a sequence split 60 ms apart (the old delay was 50)
// stays one key. Only the lower bound is sure on a busy machine.
TEST_F(SlowTerminal, ALoneEscIsAnEscapeAfterTheEscDelay) {
  struct Case {
    const char* Setting;
    int WantMs;
  } cases[] = {{nullptr, 100}, {"250", 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.WantMs);
    Start({{"\x1b", 0}}, c.Setting);
    auto t0 = Clock::now();
    EXPECT_EQ(Key(), std::make_pair(27, -1));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    EXPECT_GE(ms, c.WantMs - 5);
    TearDown();
  }
}

TEST(EscDelaySetting, MillisecondsOrTheDefault) {
  EXPECT_EQ(EscDelayFrom(nullptr), 100);
  EXPECT_EQ(EscDelayFrom(""), 100);
  EXPECT_EQ(EscDelayFrom("25"), 25);
  EXPECT_EQ(EscDelayFrom("abc"), 100);
  EXPECT_EQ(EscDelayFrom("-5"), 100);
  EXPECT_EQ(EscDelayFrom("99999999999"), 60000);
  EXPECT_EQ(PendingWaitMs("\x1b", 100), 100);
  EXPECT_EQ(PendingWaitMs("\x1b[1;", 100), 100);
  EXPECT_EQ(PendingWaitMs("\xc3", 100), 1000);
  EXPECT_EQ(PendingWaitMs("\x1b\xe2\x94", 100), 1000) << "Alt with a UTF-8 character";
}

TEST(KeySequenceLimits, EveryKindOfSequenceEndsAfterItsLimit) {
  struct Case {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"CSI parameters", "\x1b[" + std::string(100, '1')},
      {"CSI intermediates", "\x1b[1" + std::string(100, ' ')},
      {"SS3 digits", "\x1bO" + std::string(100, '1')},
      {"SS3 separators", "\x1bO" + std::string(100, ';')},
      {"Alt with CSI", "\x1b\x1b[" + std::string(100, '2')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyDecode d = DecodeKey(c.Bytes, false);
    EXPECT_GT(d.Used, 0u) << "still waiting for more";
    EXPECT_LE(d.Used, 40u);
  }
}

TEST(KeySequenceLimits, EndlessDigitsCostNoMoreThanTheirLength) {
  // Byte by byte as a terminal delivers them.
  std::string input = "\x1bO" + std::string(80000, '7');
  auto t0 = Clock::now();
  std::string pending;
  int keys = 0;
  for (char c : input) {
    pending += c;
    for (;;) {
      KeyDecode d = DecodeKey(pending, false);
      if (d.Used == 0) break;
      pending.erase(0, d.Used);
      keys += d.HasKey;
    }
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  EXPECT_LT(ms, 500);
  EXPECT_GT(keys, 0);
}

TEST(KeyCharacterSets, ALatin1TerminalTypesItsBytes) {
  KeyTable latin1;
  latin1.Latin1 = true;
  std::vector<DecodedKey> keys = DecodeAllKeys("\xe4\xdf\x1b[A\xa4", &latin1);
  ASSERT_EQ(keys.size(), 3u) << "the currency sign has no CP437 form";
  EXPECT_EQ(keys[0].Char, 132);  // a with diaeresis
  EXPECT_EQ(keys[1].Char, 225);  // sharp s
  EXPECT_EQ(keys[2].Scan, 0x48);
  EXPECT_EQ(DecodeKey("\xe4", false, &latin1).Used, 1u) << "nothing to wait for";
}

}  // namespace
