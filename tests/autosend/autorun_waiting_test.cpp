// The automatic sending against what already waits in OUTBOUND: a file name
// waits with one content only, and a directory entry does not announce an
// unchanged file again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "autosend/autorun.h"
#include "autosend_fixture.h"
#include "install/config.h"
#include "platform/cp437.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test fills KELDRIN.AUT and OUTBOUND, calls RunAutoSend and compares what is left with the
// expected files, log rows or exit code.
class AutoRunWaiting : public AutoSendTest {
 protected:
  void SetUp() override {
    AutoSendTest::SetUp();
    Config.AutoRun = true;
    for (const char* dir : {"FILES/ONE", "FILES/TWO", "FILES/DIR"}) MakeDir(dir);
  }
  // The TIC files in OUTBOUND.
  std::vector<std::string> Tics() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(HostFile("POINT/OUTBOUND"))) {
      std::string name = e.path().filename().string();
      if (name.ends_with(".TIC")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string ScreenLog() const {
    std::string out;
    // Blank rows are dropped, so an expected text holds just the written lines, each with a line
    // feed. LogRow adds TopRow, which is 3 here, so offsets 4 to 15 are screen rows 7 to 18.
    for (int row = 4; row <= 15; ++row)
      if (!LogRow(row).empty()) out += LogRow(row) + "\n";
    return out;
  }
  AutoSendEntryRec CrcEntry(std::string_view dosPath) const {
    AutoSendEntryRec e = Entry(kFidoBox, dosPath);
    e.CrcCheck = true;
    return e;
  }
  AutoSendEntryRec DirectoryEntry() const {
    AutoSendEntryRec e = CrcEntry("C:\\FILES\\DIR\\");
    e.IsDirectoryEntry = true;
    return e;
  }
};

constexpr std::string_view kSkipped = "übersprungen"_cp;

// Entries 1 and 2 name different files that are both called INFO.TXT. Entry 1 is hatched first and
// then waits in TKUT1.TIC, so entry 2 finds its name taken by other content and is left out. The
// TIC name carries the entry's position, hence TKUT3 for REST.ZIP and a gap at 2.
TEST_F(AutoRunWaiting, SecondFileOfTheSameNameIsSkippedAndTheRestSent) {
  WriteFile("FILES/ONE/INFO.TXT", "eins");
  WriteFile("FILES/TWO/INFO.TXT", "zwei");
  AddEntry(CrcEntry("C:\\FILES\\ONE\\INFO.TXT"));
  AddEntry(Entry(kFidoBox, "C:\\FILES\\TWO\\INFO.TXT"));  // without CRC-Check: taken all the same
  AddEntry(CrcEntry(InboundFile("REST.ZIP", "r")));
  RunAutoSend(AutoSend, Config);

  EXPECT_EQ(Tics(), (std::vector<std::string>{"TKUT1.TIC", "TKUT3.TIC"}));
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), "maUT1.MSG maUT3.MSG mbAUT1.msg mbAUT3.msg ");
  EXPECT_EQ(AutoRunExitCode(AutoSend, Config), 1);
  // The 62nd character of this line is the blank after "wartet in". LogRow strips it, so the
  // window is compared with the first 61 characters, while the output after the restore holds the
  // whole line.
  const std::string line =
      "C:\\FILES\\TWO\\INFO.TXT (Eintrag 2): anderes INFO.TXT wartet in "
      "TKUT1.TIC, " +
      std::string(kSkipped);
  EXPECT_TRUE(Has(HeadlessAfterRestore(), line + "\n")) << HeadlessAfterRestore();
  // One line for the skipped entry, none saying it was hatched.
  // (the window shows the first 62 columns)
  EXPECT_EQ(ScreenLog(), "INFO.TXT wird nach 2:999/99 gehatcht...\n" + line.substr(0, 61) +
                             "\nREST.ZIP wird nach 2:999/99 gehatcht...\nFertig...\n");
}

// 58C84E2D is the CRC of the four bytes "eins". The entry is held back only if another TIC names
// the same file, in capitals or small letters, and gives a different CRC; a TIC without a CRC line
// does not hold it back.
TEST_F(AutoRunWaiting, WhatCountsAsTheSameFile) {
  struct Case {
    const char* what;
    const char* waitingName;  // a TIC already in OUTBOUND
    const char* waitingText;
    bool sent;
  } cases[] = {
      {"another content waits", "TK1234.TIC", "File INFO.TXT\r\nCRC 00000001\r\n", false},
      {"the same content waits", "TK1234.TIC", "File info.txt\r\nCRC 58C84E2D\r\n", true},
      {"a waiting TIC without CRC", "TK1234.TIC", "File INFO.TXT\r\n", true},
      {"another file waits", "TK1234.TIC", "File README.TXT\r\nCRC 00000001\r\n", true},
      {"the entry's own earlier TIC", "TKUT1.TIC", "File INFO.TXT\r\nCRC 00000001\r\n", true},
  };
  WriteFile("FILES/ONE/INFO.TXT", "eins");
  AddEntry(CrcEntry("C:\\FILES\\ONE\\INFO.TXT"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty OUTBOUND, or the planted TIC and the TKUT1.TIC of the case before
    // would still wait there.
    RemoveHostTree(HostFile("POINT/OUTBOUND"));
    MakeDir("POINT/OUTBOUND");
    WriteFile("POINT/OUTBOUND/" + std::string(c.waitingName), c.waitingText);
    RunAutoSend(AutoSend, Config);
    // The CRC is checked and not just the presence of the file: in the last case a TKUT1.TIC
    // exists before the run, and only the new CRC shows that it was written over.
    EXPECT_EQ(Has(ReadFile("POINT/OUTBOUND/TKUT1.TIC"), "CRC 58C84E2D\r\n"), c.sent);
    EXPECT_EQ(AutoRunExitCode(AutoSend, Config), c.sent ? 0 : 1);
  }
}

TEST_F(AutoRunWaiting, DirectoryEntryAnnouncesAnUnchangedFileOnce) {
  WriteFile("FILES/DIR/EINS.ZIP", "1");
  WriteFile("FILES/DIR/ZWEI.ZIP", "2");
  AddEntry(DirectoryEntry());
  RunAutoSend(AutoSend, Config);
  const std::vector<std::string> first = Tics();
  ASSERT_EQ(first.size(), 2u);
  const std::string orders = Listing("POINT/AUTOEXEC");

  for (int morning = 2; morning <= 5; ++morning) {
    SCOPED_TRACE(morning);
    RunAutoSend(AutoSend, Config);
    EXPECT_EQ(Tics(), first);
    EXPECT_EQ(Listing("POINT/AUTOEXEC"), orders);
    EXPECT_EQ(AutoRunExitCode(AutoSend, Config), 0);
    EXPECT_EQ(ScreenLog(),
              "EINS.ZIP: unverändert, wartet noch\nZWEI.ZIP: unverändert, wartet "
              "noch\nNix zum Hatchen...fertig...\n"_cp);
  }

  // A changed file is announced anew; its stale announcement goes.
  WriteFile("FILES/DIR/ZWEI.ZIP", "zwei");
  RunAutoSend(AutoSend, Config);
  std::vector<std::string> now = Tics();
  ASSERT_EQ(now.size(), 2u);
  // The TIC names do not tell which file they announce, so the two are told apart by content.
  // Whatever is not EINS.ZIP lands in zwei, which is why its text is checked again below.
  std::string eins, zwei;
  for (const std::string& tic : now) {
    std::string text = ReadFile("POINT/OUTBOUND/" + tic);
    (Has(text, "File EINS.ZIP\r\n") ? eins : zwei) = tic;
  }
  EXPECT_TRUE(std::find(first.begin(), first.end(), eins) != first.end());
  EXPECT_TRUE(std::find(first.begin(), first.end(), zwei) == first.end());
  EXPECT_TRUE(Has(ReadFile("POINT/OUTBOUND/" + zwei), "File ZWEI.ZIP\r\n"));
  // Two orders for each of the two waiting TIC files, none for the stale one.
  int ticOrders = 0;
  for (const auto& e : std::filesystem::directory_iterator(HostFile("POINT/AUTOEXEC"))) {
    std::string text = ReadFile("POINT/AUTOEXEC/" + e.path().filename().string());
    EXPECT_TRUE(Has(text, eins.substr(0, 8)) || Has(text, zwei.substr(0, 8)) ||
                Has(text, "EINS.ZIP") || Has(text, "ZWEI.ZIP"))
        << text;
    // Of the two orders for each waiting TIC, one has a line ending in the name of a TIC file, so
    // two announcements give a count of 2.
    if (Has(text, ".TIC\r\n")) ++ticOrders;
  }
  EXPECT_EQ(ticOrders, 2);
  EXPECT_EQ(Listing("POINT/AUTOEXEC").size(), orders.size());
  EXPECT_EQ(AutoRunExitCode(AutoSend, Config), 0);

  // Both changed: both earlier announcements go.
  WriteFile("FILES/DIR/EINS.ZIP", "eins");
  WriteFile("FILES/DIR/ZWEI.ZIP", "zwei, dritte Fassung");
  RunAutoSend(AutoSend, Config);
  ASSERT_EQ(Tics().size(), 2u);
  for (const std::string& tic : Tics()) EXPECT_NE(tic, eins);
  for (const std::string& tic : Tics()) EXPECT_NE(tic, zwei);
  EXPECT_EQ(Listing("POINT/AUTOEXEC").size(), orders.size());
}

// The planted TIC agrees with the entry in area, address with point 7 and file name, but its order
// points to C:\POINT\OUTBOUND\INFO.TXT and not into C:\FILES\DIR. So it is no earlier announcement
// of this entry that may be replaced: it stays with its order, and the directory's file is not
// sent.
TEST_F(AutoRunWaiting, DirectoryEntryDoesNotTakeAnotherHatchForItsOwn) {
  // The same name waits for the same box and area, but from a copy in OUTBOUND.
  WriteFile("FILES/DIR/INFO.TXT", "neu");
  WriteFile("POINT/OUTBOUND/TK1999.TIC",
            "Area DEMOUTIL\r\nOrigin 2:999/99.7\r\nFile INFO.TXT\r\n"
            "CRC 00000001\r\n");
  WriteFile("POINT/AUTOEXEC/ma1999.MSG", "Datei:      C:\\POINT\\OUTBOUND\\INFO.TXT\r\n");
  AddEntry(DirectoryEntry());
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(Tics(), (std::vector<std::string>{"TK1999.TIC"}));
  EXPECT_TRUE(FileThere("POINT/AUTOEXEC/ma1999.MSG"));
  EXPECT_EQ(AutoRunExitCode(AutoSend, Config), 1);
}

}  // namespace
