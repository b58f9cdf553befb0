// The hatch writers on the headless machine: names, bytes and failures.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "output/announce.h"
#include "output/hatchlog.h"
#include "output/safewrite.h"
#include "output/ticfile.h"
#include "output_test_util.h"
#include "platform/clock_internal.h"
#include "support/headless_fixture.h"
#include "support/host_limits.h"

namespace {

const DosDateTime kMarch7{1997, 3, 7, 9, 5, 3};

using NameList = std::vector<std::string>;

class OutputFiles : public HeadlessTest {
 protected:
  HatchJobRec job;
  HatchConfigRec config;

  void SetUp() override {
    HeadlessTest::SetUp();
    ResetHatchState(job, config);
    for (const char* dir : {"OUT", "XP/AUTOEXEC", "LOG", "IN"}) MakeDir(dir);
    HeadlessSetClock(kMarch7);
  }

  bool IsHostDir(std::string_view relative) const {
    return std::filesystem::is_directory(HostFile(relative));
  }
};

TEST_F(OutputFiles, TicFileReplacesAnOlderOneCompletely) {
  WriteFile("OUT/TK212345.TIC", std::string(2000, 'x'));
  WriteTicFile(job, config);
  EXPECT_EQ(ReadFile("OUT/TK212345.TIC"), TicFileText(job, config, kMarch7));
  EXPECT_NE(ReadFile("OUT/TK212345.TIC").find(" @19970307.090503 "), std::string::npos);
  EXPECT_EQ(HostNames("OUT"), NameList{"TK212345.TIC"});
}

// A box or Crosspoint that looks while a waiting file is replaced finds the
// earlier file or the new one: the name is never taken away, not for a moment.
TEST_F(OutputFiles, AReplacedFileKeepsItsNameThroughout) {
  struct Case {
    const char* dir;
    const char* name;
    std::function<void()> write;
  } cases[] = {
      {"OUT", "TK212345.TIC", [this] { WriteTicFile(job, config); }},
      {"XP/AUTOEXEC", "ma212345.MSG", [this] { WriteAnnouncement(job, config); }},
      {"XP/AUTOEXEC", "mb987654.msg", [this] { WriteAnnouncement(job, config); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string(c.dir) + "/" + c.name;
    WriteFile(path, "die wartende Fassung");
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, HostFile(c.dir).c_str(), IN_DELETE | IN_MOVED_FROM), 0);
    c.write();
    alignas(inotify_event) char events[8192];
    ssize_t got = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      EXPECT_NE(std::string(e->len ? e->name : ""), c.name) << "the name was gone for a moment";
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
    close(watch);
    EXPECT_NE(ReadFile(path), "die wartende Fassung");
  }
}

TEST_F(OutputFiles, TicFileOfOtherCaseIsReplacedNotDoubled) {
  WriteFile("OUT/tk212345.tic", "alt");
  WriteTicFile(job, config);
  NameList names = HostNames("OUT");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(ReadFile("OUT/" + names[0]), TicFileText(job, config, kMarch7));
}

TEST_F(OutputFiles, FidoAnnouncementWritesTwoOrders) {
  WriteAnnouncement(job, config);
  EXPECT_EQ(HostNames("XP/AUTOEXEC"), (NameList{"ma212345.MSG", "mb987654.msg"}));
  EXPECT_EQ(ReadFile("XP/AUTOEXEC/ma212345.MSG"), FileOrderText(job, config));
  EXPECT_EQ(ReadFile("XP/AUTOEXEC/mb987654.msg"), TicOrderText(job, config));
  EXPECT_FALSE(FileThere("XP/kdr.lst"));
}

// The value of the header line that starts with key, without its CR LF.
std::string HeaderValue(const std::string& text, const std::string& key) {
  std::size_t at = text.find("\r\n" + key);
  if (at == std::string::npos) return "";
  at += 2 + key.size();
  return text.substr(at, text.find("\r\n", at) - at);
}

TEST_F(OutputFiles, MausAnnouncementsAppendToKdrList) {
  UseMausBox(job);
  job.Description = "Ein Spiel";
  // Local time an hour ahead of UTC, as in a German winter.
  ClockSetVirtualUtcOffset(60);
  WriteAnnouncement(job, config);
  const DosDateTime utc{1997, 3, 7, 8, 5, 3};
  std::string zer = ReadFile("XP/AUTOEXEC/ma312345.ZER");
  std::string mid = HeaderValue(zer, "MID: ");
  EXPECT_TRUE(std::regex_match(mid, std::regex(R"(P312345\.19970307080503\.[0-9A-F]{8}@MS2)")))
      << mid;
  EXPECT_EQ(zer, ZConnectText(job, config, utc, mid.substr(7, mid.find('@') - 7)));
  EXPECT_EQ(HeaderValue(zer, "EDA: "), "19970307080503W+0");

  job.FilePath = "C:\\OUT\\ZWEI.LZH";
  job.TicNumber = "354321";
  WriteAnnouncement(job, config);
  EXPECT_EQ(HostNames("XP/AUTOEXEC"), (NameList{"ma312345.ZER", "ma354321.ZER"}));
  EXPECT_EQ(ReadFile("XP/kdr.lst"), CrLfLines({"C:\\IN\\SPIEL.LZH", "C:\\OUT\\TK312345.TIC",
                                               "C:\\OUT\\ZWEI.LZH", "C:\\OUT\\TK354321.TIC"}));
}

TEST_F(OutputFiles, MessageIdOfTheSameHatchNeverRepeats) {
  // A file entry of the automatic sending keeps its TIC number from run to
  // run; two runs in the same second must still give two ids.
  UseMausBox(job);
  std::set<std::string> ids;
  for (int run = 0; run < 3; ++run) {
    WriteAnnouncement(job, config);
    ids.insert(HeaderValue(ReadFile("XP/AUTOEXEC/ma312345.ZER"), "MID: "));
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(OutputFiles, LogIsCreatedThenAppended) {
  HeadlessSetClock({1997, 6, 12, 23, 59, 0});
  job.FileName = "FILE.ZIP";
  job.Description = "Neue Version";
  AppendLogEntry(job, config);
  job.FileName = "ZWEI.ZIP";
  job.Description = "";
  AppendLogEntry(job, config);
  EXPECT_EQ(ReadFile("LOG/KELDRIN.LOG"), CrLfLines({"12.06.1997 2:999/99 FILE.ZIP     Neue Version",
                                                    "12.06.1997 2:999/99 ZWEI.ZIP     "}));
}

// On a full disk (a file-size limit stands in for it) an entry of the log or
// a pair of kdr.lst lines is appended whole or not at all, and the program
// ends with the write error.
TEST_F(OutputFiles, AppendsAreWholeOrNothing) {
  struct Case {
    const char* file;
    bool maus;
    std::function<void()> append;
  } cases[] = {
      {"LOG/KELDRIN.LOG", false, [this] { AppendLogEntry(job, config); }},
      {"XP/kdr.lst", true, [this] { WriteAnnouncement(job, config); }},
  };
  const std::string earlier = CrLfLines({std::string(400, 'a'), std::string(400, 'b')});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ResetHatchState(job, config);
    if (c.maus) UseMausBox(job);
    WriteFile(c.file, earlier);
    int code = -1;
    {
      FileSizeLimit full(earlier.size() + 10);
      try {
        c.append();
      } catch (const ProgramExit& e) {
        code = e.Code;
      }
    }
    EXPECT_EQ(code, kErrDiskWrite);
    EXPECT_EQ(ReadFile(c.file), earlier);
    // With room again the next entry starts on a line of its own.
    c.append();
    EXPECT_EQ(ReadFile(c.file).substr(0, earlier.size()), earlier);
    EXPECT_EQ(ReadFile(c.file).substr(earlier.size(), 2), c.maus ? "C:" : "07");
  }
}

// Two programs appending at once (cron and a manual run) both keep their lines.
TEST_F(OutputFiles, AppendsGoToTheEndOfWhatOthersAppended) {
  WriteFile("XP/kdr.lst", "");
  DosFile mine, other;
  ASSERT_EQ(FileOpen(mine, "C:\\XP\\kdr.lst", FileMode::Append), kErrNone);
  ASSERT_EQ(FileOpen(other, "C:\\XP\\kdr.lst", FileMode::Append), kErrNone);
  WriteLine(other, "C:\\IN\\EINS.LZH");
  FileClose(other);
  WriteLine(mine, "C:\\IN\\ZWEI.LZH");
  FileClose(mine);
  EXPECT_EQ(ReadFile("XP/kdr.lst"), CrLfLines({"C:\\IN\\EINS.LZH", "C:\\IN\\ZWEI.LZH"}));
}

// A name taken by a directory makes the write fail: at the temporary name when
// it is created, at the real name when it is renamed into place.
TEST_F(OutputFiles, FailedWriteLeavesNeitherTemporaryNorRealFile) {
  const std::string temp = ProcessTempName().str();
  struct Case {
    const char* blocked;
    const char* dir;
    bool maus;
    std::function<void()> write;
  } cases[] = {
      {"TK212345.TIC", "OUT", false, [this] { WriteTicFile(job, config); }},
      {temp.c_str(), "OUT", false, [this] { WriteTicFile(job, config); }},
      {"ma212345.MSG", "XP/AUTOEXEC", false, [this] { WriteAnnouncement(job, config); }},
      {"ma312345.ZER", "XP/AUTOEXEC", true, [this] { WriteAnnouncement(job, config); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    ResetHatchState(job, config);
    if (c.maus) UseMausBox(job);
    std::string blocked = std::string(c.dir) + "/" + c.blocked;
    MakeDir(blocked);
    try {
      c.write();
      ADD_FAILURE() << "no end";
    } catch (const ProgramExit& e) {
      EXPECT_NE(e.Code, 0);
    }
    EXPECT_EQ(HostNames(c.dir), NameList{c.blocked});
    EXPECT_TRUE(IsHostDir(blocked));
    EXPECT_FALSE(FileThere("XP/kdr.lst"));
    std::filesystem::remove(HostFile(blocked));
  }
}

}  // namespace
