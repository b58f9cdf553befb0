#include "describe_fixture.h"

#include <cstdlib>
#include <string>

#include "app/config.h"
#include "app/hatchjob.h"
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/picture.h"
#include "tui/keyboard.h"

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
    "EXTRACT lha efi w=%P %A %F\r\n"
    "END ARCHIVER\r\n";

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
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DescribeTest::SetUp() {
  setenv("COMSPEC", "/bin/sh", 1);
  HeadlessTest::SetUp();
  HatchConfig = HatchConfigRec{};
  for (int i = 1; i <= 9; ++i) HatchConfig.Colours[i] = kTestColours[i];
  HatchConfig.TopRow = Top();
  HatchConfig.BoxCount = 1;
  HatchJob = HatchJobRec{};
  ImportText.clear();
  FileIdAvailable = ArchiverDefined = PictureInfoValid = false;
  FilesBbsPresent = DescriptIonPresent = false;
  InsertMode = true;
  FieldStartPos = 1;
  FieldCursorMoved = false;
  UseBox("K");
  MakeDir("IN");
  MakeDir("TMP");
  WriteFile("KELDRIN.CRU", kTestCru);
  Must(ChDir("C:\\IN"));
}

void DescribeTest::UseBox(std::string_view descKind, bool maus) {
  BoxEntry& box = HatchConfig.Boxes[1];
  box = BoxEntry{};
  box.Name = maus ? "Maus@SAUG TAUSCH" : "Fido-Box@2:999/99";
  box.Address = "2:999/99";
  box.DescKind = maus ? "M" : descKind;
  HatchJob.BoxNo = 1;
  HatchJob.IsMaus = maus;
  HatchJob.MausDataFile = maus ? "m" : "";
}

void DescribeTest::UseFile(std::string_view name) {
  HatchJob.FileName = name;
  HatchJob.FilePath = Text("C:\\IN\\") + name;
}

void DescribeTest::Ext(std::uint8_t keyExt) {
  HeadlessScan(ScanCodeOf(keyExt));
}

std::string DescribeTest::Row(int offset, int x, int len) const {
  return ScreenText(x, Top() + offset, len);
}
