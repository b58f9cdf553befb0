// KELDRIN.AUT on disk: creating, adding, deleting, cut-off records.
#include <gtest/gtest.h>

#include <string>

#include "autosend/autosendstate.h"
#include "autosend/records.h"
#include "support/headless_fixture.h"

namespace {

class AutoSendFileTest : public HeadlessTest {
 protected:
  AutoSendList List;
  void TearDown() override {
    CloseAutoSendFile(List);
    HeadlessTest::TearDown();
  }

  // Needs an open List and leaves it open. The entry starts from its defaults, so nothing from an
  // earlier read or append gets into the new record.
  void Append(const std::string& path, bool directory = false) {
    List.Entry = AutoSendEntryRec{};
    List.Entry.BoxName = "Fido-Box@2:999/99";
    List.Entry.Path = path;
    List.Entry.IsDirectoryEntry = directory;
    List.Entry.Weekdays = 0xFE;
    SeekAutoSendEnd(List);
    WriteAutoSendEntry(List);
  }

  std::string Record(int index) {
    return ReadFile("KELDRIN.AUT")
        .substr(static_cast<std::size_t>(index) * kAutoRecordSize, kAutoRecordSize);
  }
};

TEST_F(AutoSendFileTest, OpenCreatesAnEmptyFile) {
  EXPECT_FALSE(FileThere("KELDRIN.AUT"));
  OpenAutoSendFile(List);
  EXPECT_EQ(AutoSendCount(List), 0);
  CloseAutoSendFile(List);
  EXPECT_TRUE(FileThere("KELDRIN.AUT"));
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
}

TEST_F(AutoSendFileTest, AddedEntriesAreNumberedByPosition) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\A.ZIP");
  // A path with a closing backslash but without the directory flag is still a file entry and takes
  // a number, here UT2.
  Append("C:\\IN\\");
  Append("C:\\IN\\C.ZIP");
  EXPECT_EQ(AutoSendCount(List), 3);
  CloseAutoSendFile(List);

  std::string bytes = ReadFile("KELDRIN.AUT");
  ASSERT_EQ(bytes.size(), 3u * kAutoRecordSize);
  std::string third = Record(2);
  // Strings are stored with a length byte in front: 3 for UT3, and 0x0B = 11 for C:\IN\C.ZIP.
  EXPECT_EQ(third.substr(kAutoOfsTicName, 4), std::string("\x03UT3", 4));
  // The literal is in two pieces because C is a hex digit and would otherwise be read as part of
  // the \x0B escape.
  EXPECT_EQ(third.substr(kAutoOfsPath, 12),
            "\x0B"
            "C:\\IN\\C.ZIP");

  OpenAutoSendFile(List);
  // Reading counts from 0 while the TIC names count from 1, so record 1 is UT2.
  ReadAutoSendEntry(List, 1);
  EXPECT_EQ(List.Entry.TicName.sv(), "UT2");
  ReadAutoSendEntry(List, 0);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\IN\\A.ZIP");
  EXPECT_EQ(List.Entry.TicName.sv(), "UT1");
}

TEST_F(AutoSendFileTest, DirectoryEntryHasNoTicName) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\", true);
  ReadAutoSendEntry(List, 0);
  EXPECT_TRUE(List.Entry.IsDirectoryEntry);
  EXPECT_TRUE(List.Entry.TicName.empty());
  EXPECT_FALSE(List.Entry.SendOnChange);
}

TEST_F(AutoSendFileTest, DirectoryPathGetsItsClosingBackslash) {
  OpenAutoSendFile(List);
  // The outer blanks go before the backslash is added, and a path that already ends in one does
  // not get a second.
  Append(" C:\\FILES\\DIR3 ", true);
  Append("C:\\FILES\\DIR4\\", true);
  Append("C:\\FILES\\DIR5", false);  // a file entry is left as it is
  ReadAutoSendEntry(List, 0);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\FILES\\DIR3\\");
  ReadAutoSendEntry(List, 1);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\FILES\\DIR4\\");
  ReadAutoSendEntry(List, 2);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\FILES\\DIR5");
}

TEST_F(AutoSendFileTest, PathIsStoredTrimmedWithSingleBlanks) {
  OpenAutoSendFile(List);
  Append("   C:\\MEINE  DATEIEN\\A.ZIP  ");
  ReadAutoSendEntry(List, 0);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\MEINE DATEIEN\\A.ZIP");
}

TEST_F(AutoSendFileTest, DeleteMovesTheLaterEntriesUpAndRenumbersThem) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  Append("C:\\IN\\C.ZIP");
  // DeleteAutoSendEntry counts from 1, unlike ReadAutoSendEntry: 1 removes A.ZIP, then B.ZIP is
  // read at index 0 and has become UT1.
  DeleteAutoSendEntry(List, 1);
  ASSERT_EQ(AutoSendCount(List), 2);
  ReadAutoSendEntry(List, 0);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\IN\\B.ZIP");
  EXPECT_EQ(List.Entry.TicName.sv(), "UT1");
  ReadAutoSendEntry(List, 1);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\IN\\C.ZIP");
  EXPECT_EQ(List.Entry.TicName.sv(), "UT2");
  CloseAutoSendFile(List);
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 2u * kAutoRecordSize);
}

TEST_F(AutoSendFileTest, DeleteTheLastAndTheOnlyEntry) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  // Number 2 is the last entry here, so nothing has to move up. Deleting the only entry afterwards
  // leaves a file of 0 bytes and does not remove it.
  DeleteAutoSendEntry(List, 2);
  ASSERT_EQ(AutoSendCount(List), 1);
  ReadAutoSendEntry(List, 0);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\IN\\A.ZIP");
  DeleteAutoSendEntry(List, 1);
  EXPECT_EQ(AutoSendCount(List), 0);
  CloseAutoSendFile(List);
  EXPECT_EQ(ReadFile("KELDRIN.AUT").size(), 0u);
}

TEST_F(AutoSendFileTest, CutOffRecordAtTheEndIsNotAnEntry) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\A.ZIP");
  Append("C:\\IN\\B.ZIP");
  CloseAutoSendFile(List);
  std::string bytes = ReadFile("KELDRIN.AUT");
  // The 100 bytes are less than one record, so the count, which takes whole records only, stays at
  // 2.
  WriteFile("KELDRIN.AUT", bytes + std::string(100, 'x'));

  OpenAutoSendFile(List);
  EXPECT_EQ(AutoSendCount(List), 2);
  ReadAutoSendEntry(List, 1);
  EXPECT_EQ(List.Entry.Path.sv(), "C:\\IN\\B.ZIP");
  // A new entry goes behind the whole records; the stray bytes are overwritten.
  Append("C:\\IN\\C.ZIP");
  EXPECT_EQ(AutoSendCount(List), 3);
  ReadAutoSendEntry(List, 2);
  // The name follows from the position: two whole records come before this one, and the stray
  // bytes do not shift it.
  EXPECT_EQ(List.Entry.TicName.sv(), "UT3");
}

TEST_F(AutoSendFileTest, ReadingBeyondTheLastRecordEndsTheProgram) {
  OpenAutoSendFile(List);
  Append("C:\\IN\\A.ZIP");
  try {
    // With one entry the only valid index is 0, so 1 is the first beyond the end. The read ends
    // the program by throwing ProgramExit; FAIL is reached only if it returns.
    ReadAutoSendEntry(List, 1);
    FAIL() << "no end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, kErrDiskRead);
  }
}

}  // namespace
