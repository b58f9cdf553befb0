// The interactive hatch loop: box, files, and for each marked file its
// description, area, confirmation and hatch.
#include <optional>

#include "autosend/autoedit.h"
#include "describe/desceditor.h"
#include "describe/longeditor.h"
#include "dialogs/choose.h"
#include "dialogs/fileselect.h"
#include "hatch/hatchjob.h"
#include "hatch/hatchstep.h"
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
    WriteAt(18, Row(5), Colour(1), PadToWidth(HatchJob.AreaText, 53));
    return;
  }
  static constexpr std::string_view kLabels[] = {"BetSys: ", "PrgTyp: ", "Source: ", "Cright: "};
  for (int i = 0; i < 4; ++i) WriteAt(10, Row(5 + i), Colour(3), kLabels[i]);
}

// Enter or Escape.
std::uint8_t ConfirmFile() {
  WriteAt(11, Row(16), Colour(1), "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen");
  PlaceCursor(11, Row(16));
  std::uint8_t key = 0;
  do {
    SetCursorShape(kCursorHidden);
    ReadKeyCode(key, false);
  } while (key != kCharEnter && key != kCharEscape);
  return key;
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

// How the dialogs of a file or of a pass ended.
enum class DialogEnd { Done, Cancelled, EndRun };

DialogEnd ProcessFile(int entry) {
  HatchJob.FileName = FileList.ListNames[entry];
  HatchJob.FilePath = HatchConfig.InboundDir + HatchJob.FileName;
  SetCursorShape(kCursorUnderline);
  EmptyDescriptions();
  std::uint8_t key = 0;
  PickSlots choices;
  do {
    // The editor adds its lines to the description it finds; after a
    // cancelled area choice the lines already hold the first attempt.
    HatchJob.Description.clear();
    if (std::optional<ConfigEnd> end = DescribeFile()) {
      ShowConfigEnd(*end);
      return DialogEnd::EndRun;
    }
    key = KeyChar;
    if (key == kCharEscape)
      HatchJob.AreaNo = 0;
    else if (ChooseArea(HatchJob, HatchConfig, choices, false) == HatchStep::EndRun)
      return DialogEnd::EndRun;
  } while (key != kCharEscape && HatchJob.AreaNo == 0);
  if (HatchJob.AreaNo > 0) {
    ShowChosenArea();
    key = ConfirmFile();
  }
  // A file that waiting hatches keep from going counts as left with Escape.
  if (key == kCharEnter && !HatchOneFile()) key = kCharEscape;
  ClearAreaRows();
  return key == kCharEscape ? DialogEnd::Cancelled : DialogEnd::Done;
}

// How the last file ended.
DialogEnd HatchMarkedFiles() {
  WriteAt(11, Row(3), Colour(3), "Node : ");
  WriteAt(18, Row(3), Colour(1), ChosenBox().Name);
  if (PrepareAreaList(HatchJob, HatchConfig) == HatchStep::EndRun) return DialogEnd::EndRun;
  SelectFiles(7, Row(4), Colour(7), Colour(7), Colour(8), Colour(9), HatchConfig.InboundDir, "*.*",
              true);
  if (FileList.MarkedCount == 0 || KeyChar == kCharEscape) {
    WriteAt(18, Row(5), Colour(1), Blanks(53));
    return DialogEnd::Cancelled;
  }
  // The marks are read before the first file: the dialogs of a file do not
  // touch the list, but the count must not change under the loop.
  const int count = FileList.MarkedCount;
  int entry = 0;
  DialogEnd end = DialogEnd::Done;
  for (int k = 1; k <= count; ++k) {
    do ++entry;
    while (entry < kMaxListEntries && !FileList.Marked[entry]);
    if (!FileList.Marked[entry]) break;
    end = ProcessFile(entry);
    if (end == DialogEnd::EndRun) break;
  }
  return end;
}

enum class PassEnd { Again, Finished, EndRun };

// One pass; Finished when the closing prompt was answered with Escape.
PassEnd RunPass() {
  ClearWorkArea();
  ChooseBox(HatchJob, HatchConfig);
  const int boxCount = HatchConfig.BoxCount;
  DialogEnd end = DialogEnd::Done;
  if (HatchJob.BoxNo >= 1 && HatchJob.BoxNo <= boxCount) end = HatchMarkedFiles();
  if (HatchJob.BoxNo == boxCount + 1 && AutoSendEditor() == HatchStep::EndRun)
    end = DialogEnd::EndRun;
  if (end == DialogEnd::EndRun) return PassEnd::EndRun;
  if (end == DialogEnd::Cancelled || HatchJob.AreaNo == 0)
    WriteAt(18, Row(4), Colour(1), "- Abgebrochen -");
  WriteAt(11, Row(16), Colour(1), "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende");
  if (HatchConfig.BlindMode) PlaceCursor(11, Row(16));
  SetCursorShape(kCursorHidden);
  const std::uint8_t key = ReadKey();
  // An extended key is taken whole, so its scan code is not left for the box list.
  if (key == 0) ReadKey();
  return key != kCharEscape ? PassEnd::Again : PassEnd::Finished;
}

}  // namespace

HatchStep RunHatchLoop() {
  for (;;) {
    const PassEnd end = RunPass();
    if (end == PassEnd::EndRun) return HatchStep::EndRun;
    if (end == PassEnd::Finished) return HatchStep::GoOn;
  }
}

std::optional<ConfigEnd> DescribeFile() {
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
  if (kind == "M" || kind == "K") return EditDescription(HatchJob, HatchConfig);
  return EditLongDescription(HatchJob, HatchConfig);
}

bool HatchOneFile() {
  WriteAt(11, Row(16), Colour(1), Blanks(56));
  WriteAt(11, Row(16), Colour(3), Text("Einen Moment bitte....") + Blanks(10));
  if (!HatchJob.IsMaus) {
    ProgressBegin(34, Row(16), Colour(3));
    HatchJob.Crc = Crc32OfFile(HatchJob.FilePath);
    ProgressEnd();
    HatchJob.CrcText = HexLong(HatchJob.Crc);
  }
  // Otherwise as Escape at the confirmation: this file is left, the next one follows.
  if (!WaitingHatchesGiveWay()) return false;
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
  return true;
}
