// Keys from a real terminal that a slow link feeds with pauses: the machine
// started on a pseudo terminal in a UTF-8 locale, a writer on its other side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal_hooks.h"
#include "support/headless_fixture.h"

namespace {

struct Piece {
  std::string Bytes;
  int PauseMs;  // before the bytes
};

// An environment variable set for the test and put back afterwards.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvSetting() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class SlowLink : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::filesystem::current_path();
    dir_ = MakeTempHostDir();
    drives_ = std::make_unique<EnvSetting>("KELDRIN_DRIVES", ("C=" + dir_).c_str());
    home_ = std::make_unique<EnvSetting>("KELDRIN_HOME", "C:\\");
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
  }
  void TearDown() override {
    if (writer_.joinable()) writer_.join();
    PlatformStop();
    TermUseFds(0, 1);
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    std::filesystem::current_path(cwd_);
    drives_.reset();
    home_.reset();
    RemoveHostTree(dir_);
  }
  // The machine on the terminal; the writer starts at once.
  void Start(std::vector<Piece> pieces) {
    TermUseFds(slave_, slave_);
    char prog[] = "keldrin";
    char* argv[] = {prog, nullptr};
    PlatformStart(1, argv);
    ASSERT_TRUE(HaveTerminal());
    writer_ = std::thread([this, pieces = std::move(pieces)] {
      for (const Piece& p : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(p.PauseMs));
        ssize_t n = write(master_, p.Bytes.data(), p.Bytes.size());
        (void)n;
      }
    });
  }
  // One key as (character, scan), the scan only for an extended key.
  std::pair<int, int> Key() {
    int c = ReadKey();
    return {c, c == 0 ? ReadKey() : -1};
  }

  EnvSetting locale_{"LC_ALL", "C.UTF-8"};
  EnvSetting term_{"TERM", "xterm"};
  EnvSetting delay_{"ESCDELAY", "100"};
  std::unique_ptr<EnvSetting> drives_, home_;
  std::filesystem::path cwd_;
  std::string dir_;
  int master_ = -1, slave_ = -1;
  std::thread writer_;
};

// The second byte of an ä comes after the wait for it is over: the first is
// dropped, and so is the second, instead of an Alt-C that clears the line.
TEST_F(SlowLink, ALateSecondByteOfAnUmlautIsNoKey) {
  Start({{"ab", 0}, {"\xc3", 50}, {"\xa4", 1400}, {"x", 50}});
  EXPECT_EQ(Key(), std::make_pair(int('a'), -1));
  EXPECT_EQ(Key(), std::make_pair(int('b'), -1));
  EXPECT_EQ(Key(), std::make_pair(int('x'), -1));
}

TEST_F(SlowLink, AnUmlautSplitWithinTheWaitStaysOneCharacter) {
  Start({{"\xc3", 0}, {"\xa4", 400}, {"\xc3", 50}, {"q", 200}});
  EXPECT_EQ(Key(), std::make_pair(132, -1));
  EXPECT_EQ(Key(), std::make_pair(int('q'), -1)) << "a lead byte broken off by a letter";
}

}  // namespace
