/*
 * Builds the point installation that the automatic sending runs on, and gives the tests entries,
 * files and readings of the result. SetUp lets the base prepare the machine, then fills Config,
 * creates the directories and seeds the TIC numbers. Entry copies its data from the boxes in
 * Config, so it needs SetUp first; AddEntry appends such an entry to KELDRIN.AUT and closes the
 * file again before a run uses it. TearDown closes the list before the base cleans up.
 */
#include "autosend_fixture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/ticnumber.h"
#include "tui/screen.h"

namespace {

void SetBox(HatchConfigRec& config, int n, const char* name, const char* address, const char* kind,
            const char* point) {
  BoxEntry& b = config.Boxes[n];
  b = BoxEntry{};
  b.Name = name;
  b.Address = address;
  b.DescKind = kind;
  b.PointNumber = point;
  b.TicPassword = "GEHEIM";
}

}  // namespace

void AutoSendTest::SetUp() {
  HeadlessTest::SetUp();

  const std::uint8_t colours[10] = {0, 0x70, 0x70, 0x7E, 0x1E, 0x2F, 0, 0x30, 0x07, 0x3E};
  std::copy(colours, colours + 10, Config.Colours);
  Config.TopRow = 3;
  Config.InboundDir = "C:\\FILES\\IN\\";
  Config.OutboundDir = "C:\\POINT\\OUTBOUND\\";
  Config.AutoexecDir = "C:\\POINT\\AUTOEXEC\\";
  Config.CrossPointDir = "C:\\POINT\\";
  Config.LogDir = "C:\\";
  Config.ScratchDir = "C:\\POINT\\TMP\\";
  Config.BoxCount = 3;
  Config.HasMausBox = true;
  SetBox(Config, kFidoBox, "Fido-Box@2:999/99", "2:999/99", "K", "7");
  SetBox(Config, kLongBox, "Bilder@2:240/1234", "2:240/1234", "L30", "3");
  SetBox(Config, kMausBox, "Programme SAUG TAUSCH@HH2", "HH2", "M", "1");
  for (const char* dir : {"FILES/IN", "POINT/OUTBOUND", "POINT/AUTOEXEC", "POINT/TMP"})
    MakeDir(dir);
  SeedTicNumbers(4711);
}

void AutoSendTest::TearDown() {
  CloseAutoSendFile(List);
  HeadlessTest::TearDown();
}

AutoSendEntryRec AutoSendTest::Entry(int box, std::string_view dosPath) const {
  AutoSendEntryRec e;
  const BoxEntry& b = Config.Boxes[box];
  e.BoxName = b.Name;
  e.BoxOwnAddress = b.OwnAddress;
  e.BoxPointNumber = b.PointNumber;
  e.DescKindLetter = b.DescKind.at(1);
  e.Path = dosPath;
  // One bit for each of the seven weekdays, bits 1 to 7: 2 + 4 + 8 + 16 + 32 + 64 + 128 = 254 =
  // 0xFE. Bit 0 stays clear.
  e.Weekdays = 0xFE;
  if (box == kMausBox) {
    e.MausName = "Max Muster";
    e.MausCriteria[1] = 0;
    e.MausCriteria[2] = 3;
    e.MausCriteria[3] = 12;
    e.MausCriteria[4] = 1;
    // Repeats the four criteria 0, 3, 12 and 1 as text, so both must be changed together.
    e.AreaText = "0 3 12 1 ";
  } else {
    e.AreaText = "DEMOUTIL:Utilities";
  }
  return e;
}

void AutoSendTest::AddEntry(const AutoSendEntryRec& entry) {
  OpenAutoSendFile(List);
  List.Entry = entry;
  SeekAutoSendEnd(List);
  WriteAutoSendEntry(List);
  CloseAutoSendFile(List);
}

AutoSendEntryRec AutoSendTest::StoredEntry(int index) {
  return StoredAutoEntry(ReadFile("KELDRIN.AUT"), index);
}

AutoSendEntryRec StoredAutoEntry(const std::string& bytes, int index) {
  AutoSendEntryRec e;
  std::size_t at = static_cast<std::size_t>(index) * kAutoRecordSize;
  EXPECT_GE(bytes.size(), at + kAutoRecordSize);
  // EXPECT_GE only records the failure and goes on, so this second check keeps the decoder from
  // reading past the end. Index 2, for example, needs three whole records.
  if (bytes.size() >= at + kAutoRecordSize)
    DecodeAutoSendEntry(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), e);
  return e;
}

std::string AutoSendTest::InboundFile(std::string_view name, std::string_view bytes) {
  WriteFile("FILES/IN/" + std::string(name), bytes);
  return "C:\\FILES\\IN\\" + std::string(name);
}

std::uint32_t AutoSendTest::StampOf(std::string_view dosPath) {
  std::uint32_t stamp = 0;
  EXPECT_EQ(GetFileStamp(dosPath, stamp), 0);
  return stamp;
}

std::string AutoSendTest::Listing(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(HostFile(relative)))
    if (e.path().filename() != ".keep") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string out;
  // The last name has a blank behind it too; an empty directory gives an empty string.
  for (const auto& n : names) out += n + " ";
  return out;
}

std::string AutoSendTest::LogRow(int offset) const {
  std::string row = ScreenText(11, Config.TopRow + offset, 62);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}
