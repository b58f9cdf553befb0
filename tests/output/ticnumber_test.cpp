#include "output/ticnumber.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "output/ticfile.h"
#include "output_test_util.h"
#include "support/headless_fixture.h"

namespace {

class TicNumbers : public HeadlessTest {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    HeadlessTest::SetUp();
    ResetHatchState(job, config);
    MakeDir("OUT");
    MakeDir("XP/AUTOEXEC");
  }
};

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

TEST_F(TicNumbers, BoxCharacterThenRandomDigits) {
  const char kBoxChars[] = "123456789X";
  for (int box = 1; box <= 10; ++box) {
    job.BoxNo = box;
    DrawTicNumbers(job, config);
    std::string number = job.TicNumber.str();
    EXPECT_EQ(number[0], kBoxChars[box - 1]);
    EXPECT_TRUE(AllDigits(number.substr(1))) << number;
    EXPECT_EQ(job.BoxNoText.str(), box == 10 ? "X" : std::to_string(box));
    EXPECT_TRUE(AllDigits(job.TicNumber2)) << job.TicNumber2.str();
  }
}

TEST_F(TicNumbers, FormedFromTwoDrawsInOrder) {
  SeedTicNumbers(7);
  Str<6> first = RandomNumberText();
  Str<6> second = RandomNumberText();
  SeedTicNumbers(7);
  job.BoxNo = 3;
  DrawTicNumbers(job, config);
  EXPECT_EQ(job.TicNumber.str(), "3" + first.str().substr(0, 5));
  EXPECT_EQ(job.TicNumber2, second);

  // A directory entry's TIC carries its box too, or another box's clean-up
  // would take it for its own.
  SeedTicNumbers(7);
  job.BoxNo = 10;
  DrawAutoTicNumbers(job, config);
  EXPECT_EQ(job.TicNumber.str(), "X" + first.str().substr(0, 5));
  EXPECT_EQ(job.TicNumber2, second);
}

// A + B * 100000 with B of 1 or more has at least six digits; with B = 0 it is
// A, at most 9998.
TEST_F(TicNumbers, RandomTextIsSixDigitsOrAtMostFour) {
  for (int i = 0; i < 3000; ++i) {
    std::string t = RandomNumberText().str();
    ASSERT_TRUE(AllDigits(t)) << t;
    ASSERT_TRUE(t.size() == 6 || t.size() <= 4) << t;
    ASSERT_TRUE(t == "0" || t[0] != '0') << t;
    if (t.size() <= 4) {
      ASSERT_LE(std::stoi(t), 9998);
    }
  }
}

TEST_F(TicNumbers, TakenNamesAreDrawnAgain) {
  struct Case {
    const char* pattern;  // # stands for the number
    bool second;          // the name made of TicNumber2
  } cases[] = {
      {"OUT/TK#.TIC", false},
      {"XP/AUTOEXEC/ma#.MSG", false},
      {"XP/AUTOEXEC/ma#.ZER", false},
      {"XP/AUTOEXEC/mb#.msg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    SeedTicNumbers(99);
    DrawTicNumbers(job, config);
    Str<6> first = job.TicNumber, firstSecond = job.TicNumber2;
    std::string taken = c.pattern;
    taken.replace(taken.find('#'), 1, (c.second ? firstSecond : first).str());
    WriteFile(taken, "unversandt");

    SeedTicNumbers(99);
    DrawTicNumbers(job, config);
    if (c.second) {
      EXPECT_EQ(job.TicNumber, first);
      EXPECT_NE(job.TicNumber2, firstSecond);
    } else {
      EXPECT_NE(job.TicNumber, first);
    }
    std::filesystem::remove(HostFile(taken));
  }
}

TEST_F(TicNumbers, AutoNumbersAvoidExistingTicFiles) {
  SeedTicNumbers(5);
  DrawAutoTicNumbers(job, config);
  Str<6> first = job.TicNumber;
  EXPECT_TRUE(AllDigits(first));
  WriteFile("OUT/TK" + first.str() + ".TIC", "alt");
  SeedTicNumbers(5);
  DrawAutoTicNumbers(job, config);
  EXPECT_NE(job.TicNumber, first);
  EXPECT_TRUE(AllDigits(job.TicNumber));
}

// The generator is not started again for every hatch, so the same clock
// reading does not repeat the numbers.
TEST_F(TicNumbers, DrawsGoOnAtTheSameClockReading) {
  HeadlessSetClock({1997, 6, 12, 9, 30, 5});
  SeedTicNumbers(11);
  job.BoxNo = 1;
  DrawTicNumbers(job, config);
  Str<6> first = job.TicNumber, firstSecond = job.TicNumber2;
  DrawTicNumbers(job, config);
  EXPECT_NE(job.TicNumber, first);
  EXPECT_NE(job.TicNumber2, firstSecond);
}

// Hatches in quick succession, the clock standing still: every one keeps its
// own TIC file.
TEST_F(TicNumbers, QuickHatchesNeverShareATicFile) {
  HeadlessSetClock({1997, 6, 12, 9, 30, 5});
  std::set<std::string> numbers;
  for (int i = 0; i < 200; ++i) {
    DrawTicNumbers(job, config);
    numbers.insert(job.TicNumber.str());
    WriteTicFile(job, config);
  }
  EXPECT_EQ(numbers.size(), 200u);
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(HostFile("OUT"))) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 200u);
}

}  // namespace
