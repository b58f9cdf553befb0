// KELDRIN.AUT on disk: creating, adding, deleting, cut-off records.
#include <gtest/gtest.h>

#include <string>

#include "autosend/autosendstate.h"
#include "autosend/records.h"
#include "support/headless_fixture.h"
#include "support/state_fixture.h"

namespace {

// Exercises the record file KELDRIN.AUT through its open, append, read, delete, count and close
// calls. They share one open file and the global AutoSendEntry: Append fills and writes it, and
// ReadAutoSendEntry overwrites it, so a check has to follow its own read. Raw bytes are looked at
// only after CloseAutoSendFile. Reading counts records from 0, while DeleteAutoSendEntry and the
// UT names count from 1.
class AutoSendFileTest : public StateTest<ResetAutoSendState> {
 protected:
  void TearDown() override {
    CloseAutoSendFile();
    HeadlessTest::TearDown();
  }

  // Sets no TicName: the tests read back UT1, UT2 and so on, so storing the entry supplies the
  // name from its position.
  void Append(const std::string& path, bool directory = false) {
    ClearAutoSendEntry();
    AutoSendEntry.BoxName = "Fido-Box@2:999/99";
    AutoSendEntry.Path = path;
    AutoSendEntry.IsDirectoryEntry = directory;
    AutoSendEntry.Weekdays = 0xFE;
    SeekAutoSendEnd();
    WriteAutoSendEntry();
  }

  // Counts from 0, so Record(2) starts at byte 2 * 466 = 932. It reads the file on disk, so close
  // the record file before calling it.
  std::string Record(int index) {
    return ReadFile("KELDRIN.AUT")
        .substr(static_cast<std::size_t>(index) * kAutoRecordSize, kAutoRecordSize);
  }
};

TEST_F(AutoSendFileTest, OpenCreatesAnEmptyFile) {
  EXPECT_FALSE(FileThere("KELDRIN.AUT"));
  OpenAutoSendFile();
  EXPECT_EQ(AutoSendCount(), 0);
  CloseAutoSendFile();
  EXPECT_TRUE(FileThere("KELDRIN.AUT"));
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
}

TEST_F(AutoSendFileTest, AddedEntriesAreNumberedByPosition) {
  OpenAutoSendFile();
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\");
  Append("C:\\IN\\C.ZIP");
  EXPECT_EQ(AutoSendCount(), 3);
  CloseAutoSendFile();

  std::string bytes = ReadFile("KELDRIN.AUT");
  ASSERT_EQ(bytes.size(), 3u * kAutoRecordSize);
  std::string third = Record(2);
  EXPECT_EQ(third.substr(kAutoOfsTicName, 4), std::string("\x03UT3", 4));
  // 0B is the length byte for the 11 characters of the path. The literal is split because the C of
  // the drive would otherwise be read as a further hex digit.
  EXPECT_EQ(third.substr(kAutoOfsPath, 12),
            "\x0B"
            "C:\\IN\\C.ZIP");

  OpenAutoSendFile();
  ReadAutoSendEntry(1);
  EXPECT_EQ(AutoSendEntry.TicName.sv(), "UT2");
  ReadAutoSendEntry(0);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\IN\\A.ZIP");
  EXPECT_EQ(AutoSendEntry.TicName.sv(), "UT1");
}

TEST_F(AutoSendFileTest, DirectoryEntryHasNoTicName) {
  OpenAutoSendFile();
  Append("C:\\IN\\", true);
  ReadAutoSendEntry(0);
  EXPECT_TRUE(AutoSendEntry.IsDirectoryEntry);
  EXPECT_TRUE(AutoSendEntry.TicName.empty());
  EXPECT_FALSE(AutoSendEntry.SendOnChange);
}

TEST_F(AutoSendFileTest, DirectoryPathGetsItsClosingBackslash) {
  OpenAutoSendFile();
  // The outer blanks have to go before the backslash is added, or it would end up behind a blank.
  Append(" C:\\FILES\\DIR3 ", true);
  Append("C:\\FILES\\DIR4\\", true);
  Append("C:\\FILES\\DIR5", false);  // a file entry is left as it is
  ReadAutoSendEntry(0);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\FILES\\DIR3\\");
  ReadAutoSendEntry(1);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\FILES\\DIR4\\");
  ReadAutoSendEntry(2);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\FILES\\DIR5");
}

TEST_F(AutoSendFileTest, PathIsStoredTrimmedWithSingleBlanks) {
  OpenAutoSendFile();
  Append("   C:\\MEINE  DATEIEN\\A.ZIP  ");
  ReadAutoSendEntry(0);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\MEINE DATEIEN\\A.ZIP");
}

TEST_F(AutoSendFileTest, DeleteMovesTheLaterEntriesUpAndRenumbersThem) {
  OpenAutoSendFile();
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  Append("C:\\IN\\C.ZIP");
  // Number 1 is the first entry, A.ZIP. B.ZIP moves from index 1 to index 0 and its name changes
  // from UT2 to UT1.
  DeleteAutoSendEntry(1);
  ASSERT_EQ(AutoSendCount(), 2);
  ReadAutoSendEntry(0);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\IN\\B.ZIP");
  EXPECT_EQ(AutoSendEntry.TicName.sv(), "UT1");
  ReadAutoSendEntry(1);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\IN\\C.ZIP");
  EXPECT_EQ(AutoSendEntry.TicName.sv(), "UT2");
  CloseAutoSendFile();
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 2u * kAutoRecordSize);
}

TEST_F(AutoSendFileTest, DeleteTheLastAndTheOnlyEntry) {
  OpenAutoSendFile();
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  DeleteAutoSendEntry(2);
  ASSERT_EQ(AutoSendCount(), 1);
  ReadAutoSendEntry(0);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\IN\\A.ZIP");
  DeleteAutoSendEntry(1);
  EXPECT_EQ(AutoSendCount(), 0);
  CloseAutoSendFile();
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
}

TEST_F(AutoSendFileTest, CutOffRecordAtTheEndIsNotAnEntry) {
  OpenAutoSendFile();
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  CloseAutoSendFile();
  std::string bytes = ReadFile("KELDRIN.AUT");
  // Two records of 466 bytes plus 100 stray ones give 1032 bytes, which still hold only two whole
  // records.
  WriteFile("KELDRIN.AUT", bytes + std::string(100, 'x'));

  OpenAutoSendFile();
  EXPECT_EQ(AutoSendCount(), 2);
  ReadAutoSendEntry(1);
  EXPECT_EQ(AutoSendEntry.Path.sv(), "C:\\IN\\B.ZIP");
  // A new entry goes behind the whole records; the stray bytes are overwritten.
  Append("C:\\IN\\C.ZIP");
  EXPECT_EQ(AutoSendCount(), 3);
  ReadAutoSendEntry(2);
  EXPECT_EQ(AutoSendEntry.TicName.sv(), "UT3");
}

TEST_F(AutoSendFileTest, ReadingBeyondTheLastRecordEndsTheProgram) {
  OpenAutoSendFile();
  Append("C:\\IN\\A.ZIP");
  try {
    ReadAutoSendEntry(1);
    // Reached only if the read returns; the end of the program arrives here as a ProgramExit
    // exception carrying the exit code.
    FAIL() << "no end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, kErrDiskRead);
  }
}

}  // namespace
