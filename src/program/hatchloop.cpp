// The interactive hatch loop: box, files, and for each marked file its
// description, area, confirmation and hatch.
#include "autosend/autoedit.h"
#include "describe/desceditor.h"
#include "describe/longeditor.h"
#include "dialogs/choose.h"
#include "dialogs/fileselect.h"
#include "hatch/hatchjob.h"
#include "install/arealist.h"
#include "install/config.h"
#include "outbound/filecopy.h"
#include "output/announce.h"
#include "output/hatchlog.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "program/program.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

int Row(int offset) {
  return HatchConfig.TopRow + offset;
}
const BoxEntry& ChosenBox() {
  return HatchConfig.Boxes[HatchJob.BoxNo];
}

void ClearWorkArea() {
  for (int row = Row(3); row <= Row(16); ++row) WriteAt(9, row, Colour(1), Blanks(64));
}

void EmptyDescriptions() {
  for (int i = 1; i <= kLongDescLineCount; ++i) HatchJob.LongDescLines[i].clear();
  for (int i = 1; i <= kDescLineCount; ++i) HatchJob.DescLines[i].clear();
  HatchJob.Description.clear();
  HatchJob.Replaces.clear();
}

void ShowChosenArea() {
  if (ChosenBox().DescKind.at(1) == 'L') WriteAt(11, Row(6), Colour(1), Blanks(30));
  if (!HatchJob.IsMaus) {
    WriteAt(11, Row(5), Colour(3), "Area : ");
    // Cut as well as padded: a longer area text would run over the frame.
    WriteAt(18, Row(5), Colour(1), PadToWidth(ChoiceList[HatchJob.AreaNo], 53));
    return;
  }
  static constexpr std::string_view kLabels[] = {"BetSys: ", "PrgTyp: ", "Source: ", "Cright: "};
  for (int i = 0; i < 4; ++i) WriteAt(10, Row(5 + i), Colour(3), kLabels[i]);
}

void ConfirmFile() {
  WriteAt(11, Row(16), Colour(1), "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen");
  PlaceCursor(11, Row(16));
  do {
    SetCursorShape(kCursorHidden);
    ReadKeyCode(PassKey, false);
  } while (PassKey != kCharEnter && PassKey != kCharEscape);
}

void ClearAreaRows() {
  if (HatchJob.IsMaus) {
    for (int i = 1; i <= 3; ++i) WriteAt(10, Row(4 + i), Colour(1), Blanks(38));
    WriteAt(10, Row(8), Colour(1), Blanks(50));
    // The recipients or the group, and their label beside the box's name.
    for (int row = Row(3); row <= Row(6); ++row) WriteAt(49, row, Colour(1), Blanks(24));
    WriteAt(18, Row(3), Colour(1), ChosenBox().Name);
  } else {
    WriteAt(11, Row(5), Colour(1), Blanks(60));
  }
}

void ProcessFile(int entry) {
  HatchJob.FileName = FileList.ListNames[entry];
  HatchJob.FilePath = HatchConfig.InboundDir + HatchJob.FileName;
  SetCursorShape(kCursorUnderline);
  EmptyDescriptions();
  do {
    // The editor adds its lines to the description it finds; after a
    // cancelled area choice the lines already hold the first attempt.
    HatchJob.Description.clear();
    DescribeFile();
    PassKey = KeyChar;
    if (PassKey == kCharEscape)
      HatchJob.AreaNo = 0;
    else
      ChooseArea(false);
  } while (PassKey != kCharEscape && HatchJob.AreaNo == 0);
  if (HatchJob.AreaNo > 0) {
    ShowChosenArea();
    ConfirmFile();
  }
  if (PassKey == kCharEnter) HatchOneFile();
  ClearAreaRows();
}

void HatchMarkedFiles() {
  WriteAt(11, Row(3), Colour(3), "Node : ");
  WriteAt(18, Row(3), Colour(1), ChosenBox().Name);
  PrepareAreaList();
  SelectFiles(7, Row(4), Colour(7), Colour(7), Colour(8), Colour(9), HatchConfig.InboundDir, "*.*",
              true);
  if (FileList.MarkedCount == 0 || KeyChar == kCharEscape) {
    PassKey = kCharEscape;
    WriteAt(18, Row(5), Colour(1), Blanks(53));
    return;
  }
  // The marks are read before the first file: the dialogs of a file do not
  // touch the list, but the count must not change under the loop.
  const int count = FileList.MarkedCount;
  int entry = 0;
  for (int k = 1; k <= count; ++k) {
    do ++entry;
    while (entry < kMaxListEntries && !FileList.Marked[entry]);
    if (!FileList.Marked[entry]) break;
    ProcessFile(entry);
  }
}

// One pass; false when the closing prompt was answered with Escape.
bool RunPass() {
  ClearWorkArea();
  ChooseBox();
  const int boxCount = HatchConfig.BoxCount;
  if (HatchJob.BoxNo >= 1 && HatchJob.BoxNo <= boxCount) HatchMarkedFiles();
  if (HatchJob.BoxNo == boxCount + 1) AutoSendEditor();
  if (PassKey == kCharEscape || HatchJob.AreaNo == 0)
    WriteAt(18, Row(4), Colour(1), "- Abgebrochen -");
  WriteAt(11, Row(16), Colour(1), "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende");
  if (HatchConfig.BlindMode) PlaceCursor(11, Row(16));
  SetCursorShape(kCursorHidden);
  PassKey = 0;
  const std::uint8_t key = ReadKey();
  // An extended key is taken whole, so its scan code is not left for the box list.
  if (key == 0) ReadKey();
  return key != kCharEscape;
}

}  // namespace

void RunHatchLoop() {
  while (RunPass()) {
  }
}

void DescribeFile() {
  FieldStartPos = 1;
  InsertMode = true;
  WriteAt(11, Row(4), Colour(3), "Datei: ");
  WriteAt(18, Row(4), Colour(1), HatchJob.FileName + Blanks(20));
  WriteAt(31, Row(4), Colour(1), Blanks(40));
  WriteAt(11, Row(11), Colour(1), Blanks(56));
  WriteAt(11, Row(16), Colour(1), Blanks(56));
  WriteAt(34, Row(16), Colour(3), "F1 = Hilfe");
  // Ctrl-Enter reaches the editors only where the terminal reports it.
  WriteAt(46, Row(16), Colour(3), "F12, CTRL-J = fertig");
  const auto kind = ChosenBox().DescKind.sv();
  if (kind == "M" || kind == "K")
    EditDescription();
  else
    EditLongDescription();
}

void HatchOneFile() {
  WriteAt(11, Row(16), Colour(1), Blanks(56));
  WriteAt(11, Row(16), Colour(3), Text("Einen Moment bitte....") + Blanks(10));
  if (!HatchJob.IsMaus) {
    ProgressBegin(34, Row(16), Colour(3));
    HatchJob.Crc = Crc32OfFile(HatchJob.FilePath);
    ProgressEnd();
    HatchJob.CrcText = HexLong(HatchJob.Crc);
  }
  if (!WaitingHatchesGiveWay()) {
    // As Escape at the confirmation: this file is left, the next one follows.
    PassKey = kCharEscape;
    return;
  }
  DrawTicNumbers(HatchJob, HatchConfig);
  WriteAt(11, Row(16), Colour(1), Blanks(32));
  if (HatchConfig.CopyToOutbound && !Contains(HatchJob.FilePath, HatchConfig.OutboundDir)) {
    WriteAt(11, Row(16), Colour(3), Text("File wird kopiert....") + Blanks(10));
    ProgressBegin(34, Row(16), Colour(3));
    CopyFile(HatchJob.FilePath, HatchConfig.OutboundDir + HatchJob.FileName);
    ProgressEnd();
    HatchJob.FilePath = HatchConfig.OutboundDir + HatchJob.FileName;
    WriteAt(11, Row(16), Colour(1), Blanks(40));
  }
  PadLongDescLines(HatchJob, ChosenBox());
  WriteTicFile(HatchJob, HatchConfig);
  if (!ChosenBox().NoAnnouncement) WriteAnnouncement(HatchJob, HatchConfig);
  WriteAt(20, Row(15), Colour(3),
          Blanks(5) + "  -= " + HatchJob.FileName + " wurde gehatcht ! =-" + Blanks(5));
  Delay(500);
  EnableBrightBackgrounds();
  AppendLogEntry(HatchJob, HatchConfig);
}
