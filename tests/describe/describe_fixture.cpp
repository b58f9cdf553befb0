/*
 * Sets up the simulated DOS machine in which the describe tests run and supplies their archive
 * bytes, CR LF text and host commands. SetUp fills the colours, box 1, the directories and
 * KELDRIN.CRU; a test then picks its file, and another box if the default does not suit, before it
 * calls the code under test. Config, Job and Sources belong to the fixture object, so they live
 * for one test.
 */
#include "describe_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/picture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "tui/keyboard.h"

// The LZH LHA section serves two extensions and, unlike the other two, has no ADD line.
const char* const kTestCru =
    "; archivers of the tests\r\n"
    "EXTENSION ZIP\r\n"
    "VIEW unzip -l %A\r\n"
    "EXTRACT unzip -o -j -C %A %F -d %P.\r\n"
    "ADD zip -j -q %A %P%F\r\n"
    "END ARCHIVER\r\n"
    "EXTENSION ARJ\r\n"
    "VIEW arj l %A\r\n"
    "EXTRACT arj e -y %A %P %F\r\n"
    "ADD arj a -e -y %A %P%F\r\n"
    "END ARCHIVER\r\n"
    "EXTENSION LZH LHA\r\n"
    "VIEW lha l %A\r\n"
    "EXTRACT lha efiw=%P %A %F file_id.diz\r\n"
    "END ARCHIVER\r\n";

std::string LzhArchive(std::string_view name, std::string_view data) {
  std::string h = "-lh0-";
  auto le32 = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h += static_cast<char>(v >> (8 * i));
  };
  le32(static_cast<std::uint32_t>(data.size()));
  le32(static_cast<std::uint32_t>(data.size()));
  le32(0x5A210000);  // DOS time stamp
  h += '\x20';       // attribute
  h += '\x00';       // header level
  h += static_cast<char>(name.size());
  h += name;
  std::uint16_t crc = 0;
  for (unsigned char c : data) {
    crc ^= c;
    for (int b = 0; b < 8; ++b) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  h += static_cast<char>(crc & 0xFF);
  h += static_cast<char>(crc >> 8);
  std::uint8_t sum = 0;
  for (unsigned char c : h) sum = static_cast<std::uint8_t>(sum + c);
  // The size byte counts h alone, not itself or the checksum. That is 22 bytes plus the name, so a
  // name may have at most 233 characters. The closing zero byte ends the archive.
  return std::string(1, static_cast<char>(h.size())) + static_cast<char>(sum) + h +
         std::string(data) + std::string(1, '\0');
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string r;
  for (std::string_view l : lines) (r += l) += "\r\n";
  return r;
}

bool HaveProgram(const char* name) {
  return HostShell(std::string("command -v ") + name + " >/dev/null 2>&1") == 0;
}

int HostShell(const std::string& command) {
  int status = std::system(command.c_str());
  // A shell ended by a signal has no exit status; -1 matches no real one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DescribeTest::SetUp() {
  setenv("COMSPEC", "/bin/sh", 1);
  HeadlessTest::SetUp();
  for (int i = 1; i <= 9; ++i) Config.Colours[i] = kTestColours[i];
  Config.TopRow = Top();
  Config.BoxCount = 1;
  SetInsertActive(true);
  UseBox("K");
  MakeDir("IN");
  MakeDir("TMP");
  WriteFile("KELDRIN.CRU", kTestCru);
  Must(ChDir("C:\\IN"));
}

void DescribeTest::UseBox(std::string_view descKind, bool maus) {
  BoxEntry& box = Config.Boxes[1];
  // Starting from a blank entry drops what an earlier call set, so a test may switch boxes midway.
  box = BoxEntry{};
  box.Name = maus ? "Maus@SAUG TAUSCH" : "Fido-Box@2:999/99";
  box.Address = "2:999/99";
  box.DescKind = maus ? "M" : descKind;
  Job.BoxNo = 1;
  Job.IsMaus = maus;
  Job.MausDataFile = maus ? "m" : "";
}

void DescribeTest::UseFile(std::string_view name) {
  Job.FileName = name;
  Job.FilePath = Text("C:\\IN\\") + name;
}

void DescribeTest::Ext(std::uint8_t keyExt) {
  HeadlessScan(ScanCodeOf(keyExt));
}

std::string DescribeTest::Row(int offset, int x, int len) const {
  return ScreenText(x, Top() + offset, len);
}
