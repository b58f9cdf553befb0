/*
 * Drives the area choice with scripted keys and then checks the job, the pick lists and the
 * screen. A test writes the list files, queues its keys and only then calls ChooseArea, which
 * reads the keys in order; a list that finds the queue empty throws HeadlessOutOfKeys. The
 * fixtures build on each other in the order of the dialog: ordinary areas, the four Maus criteria,
 * the kind of hatch, the recipients. Each step adds its files and keys in front of those of the
 * test, so the order of queueing matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/choose.h"
#include "dialogs/picklist.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace {

// Config.TopRow gets this value, and the expected screen rows are counted from it, so both move
// together.
constexpr int kTop = 3;

// A fixed record of 81 bytes: box number, text length, then the text padded with zero bytes. The
// text may have up to 79 characters; a longer one would lengthen the record and shift those behind
// it.
std::string AreaRecord(int box, const std::string& text) {
  std::string r(81, '\0');
  r[0] = static_cast<char>(box);
  r[1] = static_cast<char>(text.size());
  r.replace(2, text.size(), text);
  return r;
}

// A fixed record of 30 bytes: criterion, one byte no test looks at, value length, then the value
// with room for 27 characters.
std::string MausRecord(int criterion, const std::string& value) {
  std::string r(30, '\0');
  r[0] = static_cast<char>(criterion);
  r[1] = 'x';
  r[2] = static_cast<char>(value.size());
  r.replace(3, value.size(), value);
  return r;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

class ChooseAreaTest : public HeadlessTest {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  void SetUp() override {
    HeadlessTest::SetUp();
    InitToolkit();
    Config.TopRow = kTop;
    for (int i = 1; i <= 9; ++i) Config.Colours[i] = static_cast<std::uint8_t>(0x10 * i + 1);
    Config.BoxCount = 3;
    Job.BoxNo = 2;
  }
  // Queues extended keys such as End; nothing is read until Choose runs.
  static void Keys(std::initializer_list<std::uint8_t> extended) {
    for (std::uint8_t k : extended) HeadlessScan(ScanCodeOf(k));
  }
  // The area choice on the job and configuration; choices_ keeps its lists.
  void Choose(bool quiet, bool askGroup = true) {
    // A cancelled choice is expected to return GoOn too, so the tests tell it by AreaNo being 0.
    EXPECT_EQ(ChooseArea(Job, Config, choices_, quiet, askGroup), HatchStep::GoOn);
  }
  static void Down(int n) {
    for (int i = 0; i < n; ++i) HeadlessScan(ScanCodeOf(kKeyDown));
  }
  PickSlots choices_;
};

TEST_F(ChooseAreaTest, OrdinaryBoxTakesTheAreaIntoTheFirstChoice) {
  // 75 characters: it fits the file record, but only the first 57 are expected in the pick list.
  const std::string longArea = "LANG:" + std::string(70, 'b');
  WriteFile("KELDRIN.LST", AreaRecord(1, "EINS:x") + AreaRecord(2, "ZWEI:a") +
                               AreaRecord(2, longArea) + AreaRecord(3, "DREI:c"));
  // Only the two records of box 2 are offered, so one step down reaches the long area. AreaNo is
  // still 1 afterwards, because the chosen text ends up in slot 1.
  Down(1);
  HeadlessType("\r");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(choices_[1].str(), longArea.substr(0, 57));
  EXPECT_TRUE(Job.MausGroupText.empty());

  HeadlessType("\x1B");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 0);
}

TEST_F(ChooseAreaTest, AKeyLeftFromBeforeIsNotTakenForEscape) {
  WriteFile("KELDRIN.LST", AreaRecord(2, "NUR:eine"));
  // No key is queued: the only area of box 2 has to be taken without a list, and AreaNo must not
  // end as 0 as it does after Escape.
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(choices_[1], std::string_view("NUR:eine"));
}

class ChooseMausTest : public ChooseAreaTest {
 protected:
  void SetUp() override {
    ChooseAreaTest::SetUp();
    Job.MausDataFile = "MAUS.DAT";
    Job.IsMaus = true;
    // The criteria are mixed in the file, so the lists must be gathered by the criterion byte and
    // not by position.
    WriteData({{1, "DOS"},
               {2, "Tool"},
               {1, "OS/2"},
               {3, "Quelle"},
               {1, "Alle"},
               {4, "PD"},
               {4, "Share"}});
  }
  void WriteData(const std::vector<std::pair<int, std::string>>& records) {
    std::string bytes;
    for (const auto& [c, v] : records) bytes += MausRecord(c, v);
    WriteFile("MAUS.DAT", bytes);
  }
  static std::string Shown(int x, int y, int len) { return ScreenText(x, y, len); }
};

TEST_F(ChooseMausTest, CriteriaOfferTheLastRecordFirstAndCountFromZero) {
  // Criterion 1 is offered as Alle (0), DOS (1), OS/2 (2), so one step down gives 1. Criteria 2
  // and 3 have a single value each and still use up an Enter.
  Down(1);
  HeadlessType("\r");  // DOS
  HeadlessType("\r\r");
  Down(1);
  HeadlessType("\r");  // PD: Share is the last record of criterion 4
  Choose(false);
  EXPECT_EQ(Job.MausCriteria[1], 1);
  EXPECT_EQ(Job.MausCriteria[2], 0);
  EXPECT_EQ(Job.MausCriteria[3], 0);
  EXPECT_EQ(Job.MausCriteria[4], 1);
  EXPECT_EQ(Shown(18, kTop + 5, 6), " 1 DOS");
  EXPECT_EQ(Shown(18, kTop + 6, 7), " 0 Tool");
  EXPECT_EQ(Shown(18, kTop + 8, 5), " 1 PD");
  // Neither kdrmaus.gpt nor kdrmaus.ppt: kind 1 without a question.
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_TRUE(Job.MausGroupText.empty());
}

TEST_F(ChooseMausTest, TheOrderOfOneCriterionIsLastThenFileOrder) {
  // With no key queued the first list throws as soon as it waits, which leaves its entries in
  // choices_ for checking.
  EXPECT_THROW(Choose(true), HeadlessOutOfKeys);
  EXPECT_EQ(choices_[1], std::string_view("Alle"));
  EXPECT_EQ(choices_[2], std::string_view("DOS"));
  EXPECT_EQ(choices_[3], std::string_view("OS/2"));
  EXPECT_TRUE(choices_[4].empty());
}

TEST_F(ChooseMausTest, QuietModeWritesNoCriteria) {
  // The marker stands where the value of criterion 1 would be written and must survive.
  WriteAt(18, kTop + 5, 0x07, "unberuehrt");
  HeadlessType("\r\r\r\r");
  Choose(true);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(Shown(18, kTop + 5, 10), "unberuehrt");
}

TEST_F(ChooseMausTest, EscapeSkipsTheRemainingLists) {
  HeadlessType("\r\x1B");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 0);
  EXPECT_EQ(Job.MausCriteria[1], 0);
  // 255 marks a criterion without a choice; on the screen it appears as -1.
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(Job.MausCriteria[c], 255) << c;
  EXPECT_EQ(Shown(18, kTop + 6, 3), "-1 ");
  EXPECT_EQ(Shown(18, kTop + 8, 3), "-1 ");
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseMausTest, MoreThanNineteenValuesOfferTheFirstNineteenAndKeepTheirNumbers) {
  std::vector<std::pair<int, std::string>> records;
  for (int i = 1; i <= 25; ++i) records.push_back({1, "V" + std::to_string(100 + i)});
  records.push_back({2, "x"});
  WriteData(records);
  // End lands on number 19. The last record has number 0 and the file order counts from V101 as 1,
  // so 19 is V119.
  Keys({kKeyEnd});
  HeadlessType("\r\x1B");
  Choose(false);
  EXPECT_EQ(Job.MausCriteria[1], 19);
  EXPECT_EQ(Shown(18, kTop + 5, 7), "19 V119");
}

class ChooseMausKindTest : public ChooseMausTest {
 protected:
  void SetUp() override {
    ChooseMausTest::SetUp();
    // These Enters take number 0 in each criterion, so the keys a test adds start at the kind
    // list.
    HeadlessType("\r\r\r\r");  // the four criteria
  }
};

TEST_F(ChooseMausKindTest, OnlyRecipientsOffersTwoKindsAndLeadsToTheRecipientList) {
  WriteFile("kdrmaus.ppt", Lines({"Anna", "Bert"}));
  Down(1);
  HeadlessType("\r");  // "Persönlicher Programmteil-Hatch", second on the screen
  // The exception shows that a further list was opened; its names are then found in choices_.
  EXPECT_THROW(Choose(false), HeadlessOutOfKeys);
  EXPECT_EQ(choices_[1], std::string_view("Anna"));
  EXPECT_EQ(choices_[2], std::string_view("Bert"));
}

TEST_F(ChooseMausKindTest, EscapeInTheKindListCancels) {
  WriteFile("kdrmaus.gpt", Lines({"G1"}));
  HeadlessType("\x1B");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 0);
}

TEST_F(ChooseMausKindTest, AGroupIsTakenWithALeadingBlank) {
  WriteFile("kdrmaus.gpt", Lines({"Gruppe A", "Gruppe B", "Gruppe C"}));
  WriteFile("kdrmaus.ppt", Lines({"Anna"}));
  // With both files present the group kind is the second entry; with only the recipient file, the
  // second entry is the recipient kind.
  Down(1);
  HeadlessType("\r");  // "Gruppenprogrammteil-Hatch"
  Down(2);
  HeadlessType("\r");
  Choose(false);
  // For a group, AreaNo is its position in the list, here the third.
  EXPECT_EQ(Job.AreaNo, 3);
  EXPECT_EQ(Job.MausGroupText, std::string_view(" Gruppe C"));
  EXPECT_EQ(Shown(49, kTop + 3, 11), "Empf\x84nger: ");
  EXPECT_EQ(Shown(49, kTop + 4, 8), "Gruppe C");
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

// For the automatic-sending list: the criteria only, whatever lists exist.
TEST_F(ChooseMausKindTest, WithoutGroupOnlyTheCriteriaAreAsked) {
  WriteFile("kdrmaus.gpt", Lines({"Gruppe A"}));
  WriteFile("kdrmaus.ppt", Lines({"Anna"}));
  // A group left from an earlier choice has to be cleared even though no group is asked for.
  Job.MausGroupText = " Alte Gruppe";
  Choose(true, false);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_TRUE(Job.MausGroupText.empty());
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseMausKindTest, NoGroupKindNeedsNothingMore) {
  WriteFile("kdrmaus.gpt", Lines({"Gruppe A"}));
  HeadlessType("\r");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_TRUE(Job.MausGroupText.empty());
}

TEST_F(ChooseMausKindTest, MoreThanTwentyGroupsOfferTheFirstTwenty) {
  std::vector<std::string> groups;
  for (int i = 1; i <= 25; ++i) groups.push_back("G" + std::to_string(i));
  WriteFile("kdrmaus.gpt", Lines(groups));
  Down(1);
  HeadlessType("\r");
  Keys({kKeyEnd});
  HeadlessType("\r");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 20);
  EXPECT_EQ(Job.MausGroupText, std::string_view(" G20"));
}

class ChooseRecipientsTest : public ChooseMausKindTest {
 protected:
  void Recipients(const std::vector<std::string>& names) {
    WriteFile("kdrmaus.ppt", Lines(names));
    // Picks the recipient kind, which is second only while there is no group file. The four Enters
    // for the criteria must already be queued.
    Down(1);
    HeadlessType("\r");
  }
};

TEST_F(ChooseRecipientsTest, ChosenRecipientsAreJoinedAndShown) {
  Recipients({"Anna", "Bert", "Carl", "Dora"});
  // A chosen name leaves the list, so Enter alone takes the next one each time; j answers the
  // question for another.
  HeadlessType("\rj");  // Anna
  HeadlessType("\rj");  // Bert, now first
  HeadlessType("\rj");  // Carl
  HeadlessType("\r");   // Dora, the last one: no question
  Choose(false);
  EXPECT_EQ(Job.MausGroupText, std::string_view(" Anna, Bert, Carl, Dora"));
  EXPECT_GT(Job.AreaNo, 0);
  EXPECT_EQ(Shown(49, kTop + 4, 4), "Anna");
  EXPECT_EQ(Shown(49, kTop + 5, 4), "Bert");
  EXPECT_EQ(Shown(49, kTop + 6, 15), "... und weitere");
  EXPECT_EQ(Shown(11, kTop + 16, 35), "Noch einen Empf\x84nger w\x84hlen (J/N) ?");
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseRecipientsTest, OnlyALowerCaseJAsksForMore) {
  for (const char* answer : {"J", "n", "\x1B"}) {
    SCOPED_TRACE(answer);
    Recipients({"Anna", "Bert", "Carl"});
    HeadlessType("\r");
    HeadlessType(answer);
    Choose(false);
    EXPECT_EQ(Job.MausGroupText, std::string_view(" Anna"));
    EXPECT_EQ(Job.AreaNo, 1);
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
    // The criteria keys for the next pass, since SetUp queued them only for the first. They come
    // after the check for left-over keys, and the last pass leaves them unread.
    HeadlessType("\r\r\r\r");
  }
}

TEST_F(ChooseRecipientsTest, TheLastRecipientOnTheListEndsWithoutAQuestion) {
  Recipients({"Anna", "Bert"});
  HeadlessType("\rj\r");
  Choose(false);
  EXPECT_EQ(Job.MausGroupText, std::string_view(" Anna, Bert"));
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseRecipientsTest, AskingStopsAt230Characters) {
  const std::string n57(56, 'n');
  Recipients({n57 + "1", n57 + "2", n57 + "3", n57 + "4", n57 + "5"});
  // Each name counts 59 with its blank and comma. After three, 177 is below 230 and the question
  // comes; after four, 236 ends the asking although a fifth name remains. The final comma is
  // dropped, which gives 235.
  HeadlessType("\rj\rj\rj\r");  // four: 4 x 59 = 236 characters
  Choose(false);
  EXPECT_EQ(Job.MausGroupText.size(), 235u);
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseRecipientsTest, ARecipientThatDoesNotFitWholeIsNotTaken) {
  const std::string n57(56, 'n');
  Recipients({n57 + "1", n57 + "2", n57 + "3", std::string(30, 'k'), n57 + "5"});
  // 209 is still below 230, so the question is asked and answered with j. The fifth name would
  // make 268; it is refused with a bell, and the four names before it stay chosen.
  HeadlessType("\rj\rj\rj\rj\r");  // 3 x 59 + 32 = 209 characters, then 59 more would not fit
  Choose(false);
  const std::string& text = Job.MausGroupText.str();
  EXPECT_EQ(text.size(), 208u);
  EXPECT_EQ(text.substr(text.size() - 31), " " + std::string(30, 'k'));
  EXPECT_EQ(Job.AreaNo, 1);
  EXPECT_GE(HeadlessBells(), 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

TEST_F(ChooseRecipientsTest, EscapeInTheRecipientListCancelsEvenWithOneLeft) {
  Recipients({"Anna"});
  // Unlike a single area of an ordinary box, a single recipient is not taken unasked, so Escape
  // can still cancel.
  HeadlessType("\x1B");
  Choose(false);
  EXPECT_EQ(Job.AreaNo, 0);
  EXPECT_TRUE(Job.MausGroupText.empty());
}

TEST_F(ChooseRecipientsTest, LongNamesAreShownInsideTheMainWindow) {
  Recipients({std::string(40, 'L'), "Bert"});
  HeadlessType("\rn");
  // The marker at the left edge of the next row would be overwritten if the 40 characters from
  // column 49 ran on past the end of their row. The name is cut to 24 columns, 49 to 72.
  WriteAt(1, kTop + 5, 0x07, "unberuehrt");
  Choose(false);
  EXPECT_EQ(Shown(49, kTop + 4, 24), std::string(24, 'L'));
  EXPECT_NE(Shown(73, kTop + 4, 1), "L");
  EXPECT_EQ(Shown(1, kTop + 5, 10), "unberuehrt");
}

}  // namespace
