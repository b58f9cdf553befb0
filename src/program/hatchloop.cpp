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
#include "platform/scopeguard.h"
#include "program/program.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

// How the dialogs of a file or of a pass ended.
enum class DialogEnd { Done, Cancelled, EndRun };
enum class PassEnd { Again, Finished, EndRun };

// The rows and colours of the installation's main window.
struct MainWindow {
  const HatchConfigRec& Config;

  int Row(int offset) const { return Config.TopRow + offset; }
  std::uint8_t Colour(int slot) const { return Config.Colours[slot]; }
  const BoxEntry& BoxOf(const HatchJobRec& job) const { return Config.Boxes[job.BoxNo]; }
};

// The loop in the installation's main window. Each pass chooses a box with a
// hatch of its own; each file is hatched with a fresh copy of it.
struct HatchLoop : MainWindow {
  ProgramState& State;
  // Whether the last pass ended with an area chosen: a pass left at the box
  // list shows as cancelled only when the one before it did.
  int LastAreaNo = 0;
  // Where the file selector starts: INBOUND first, then the directory it
  // listed last, here and in the automatic-sending editor.
  Text Directory = Config.InboundDir;

  void ClearWorkArea() const {
    for (int row = Row(3); row <= Row(16); ++row) WriteAt(9, row, Colour(1), Blanks(64));
  }

  void ShowChosenArea(const HatchJobRec& job) const {
    if (BoxOf(job).DescKind.at(1) == 'L') WriteAt(11, Row(6), Colour(1), Blanks(30));
    if (!job.IsMaus) {
      WriteAt(11, Row(5), Colour(3), HatchAreaLabelText);
      // Cut as well as padded: a longer area text would run over the frame.
      WriteAt(18, Row(5), Colour(1), PadToWidth(job.AreaText, 53));
      return;
    }
    static constexpr std::string_view kLabels[] = {"BetSys: ", "PrgTyp: ", "Source: ", "Cright: "};
    for (int i = 0; i < 4; ++i) WriteAt(10, Row(5 + i), Colour(3), kLabels[i]);
  }

  // Enter or Escape.
  std::uint8_t ConfirmFile() const {
    WriteAt(11, Row(16), Colour(1), ConfirmFileText);
    PlaceCursor(11, Row(16));
    std::uint8_t key = 0;
    do {
      HideCursor(Config.Look);
      key = ReadKeyCode(false).Char;
    } while (key != kCharEnter && key != kCharEscape);
    return key;
  }

  void ClearAreaRows(const HatchJobRec& job) const {
    if (job.IsMaus) {
      for (int i = 1; i <= 3; ++i) WriteAt(10, Row(4 + i), Colour(1), Blanks(38));
      WriteAt(10, Row(8), Colour(1), Blanks(50));
      // The recipients or the group, and their label beside the box's name.
      for (int row = Row(3); row <= Row(6); ++row) WriteAt(49, row, Colour(1), Blanks(24));
      WriteAt(18, Row(3), Colour(1), BoxOf(job).Name);
    } else {
      WriteAt(11, Row(5), Colour(1), Blanks(60));
    }
  }

  // job: the pass's box, nothing of any file before.
  DialogEnd ProcessFile(HatchJobRec& job, const FileListRec& list, int entry) const {
    job.FileName = list.ListNames[entry];
    job.FilePath = Directory + job.FileName;
    SetCursorShape(kCursorUnderline);
    std::uint8_t key = 0;
    PickSlots choices;
    do {
      // The editor adds its lines to the description it finds; after a
      // cancelled area choice the lines already hold the first attempt.
      job.Description.clear();
      const DescEditEnd described = DescribeFile(job, Config, State.Describe);
      if (described.End) {
        ShowConfigEnd(*described.End);
        return DialogEnd::EndRun;
      }
      key = described.Ended.Char;
      if (key == kCharEscape)
        job.AreaNo = 0;
      else if (ChooseArea(job, Config, choices, false) == HatchStep::EndRun)
        return DialogEnd::EndRun;
    } while (key != kCharEscape && job.AreaNo == 0);
    if (job.AreaNo > 0) {
      ShowChosenArea(job);
      key = ConfirmFile();
    }
    // A file that waiting hatches keep from going counts as left with Escape.
    if (key == kCharEnter && !HatchOneFile(job, Config, State.Progress)) key = kCharEscape;
    ClearAreaRows(job);
    return key == kCharEscape ? DialogEnd::Cancelled : DialogEnd::Done;
  }

  // How the last file ended.
  DialogEnd HatchMarkedFiles(HatchJobRec& pass) {
    WriteAt(11, Row(3), Colour(3), HatchNodeLabelText);
    WriteAt(18, Row(3), Colour(1), BoxOf(pass).Name);
    if (PrepareAreaList(pass, Config) == HatchStep::EndRun) return DialogEnd::EndRun;
    FileListRec list;
    const Key ended = SelectFiles(list, 7, Row(4), Colour(7), Colour(7), Colour(8), Colour(9),
                                  Directory, "*.*", true, Config.Look);
    if (list.MarkedCount == 0 || ended.Char == kCharEscape) {
      WriteAt(18, Row(5), Colour(1), Blanks(53));
      return DialogEnd::Cancelled;
    }
    // The marks are read before the first file: the dialogs of a file do not
    // touch the list, but the count must not change under the loop.
    const int count = list.MarkedCount;
    int entry = 0;
    DialogEnd end = DialogEnd::Done;
    for (int k = 1; k <= count; ++k) {
      do ++entry;
      while (entry < kMaxListEntries && !list.Marked[entry]);
      if (!list.Marked[entry]) break;
      HatchJobRec job = pass;
      end = ProcessFile(job, list, entry);
      LastAreaNo = job.AreaNo;
      if (end == DialogEnd::EndRun) break;
    }
    return end;
  }

  // One pass; Finished when the closing prompt was answered with Escape.
  PassEnd RunPass() {
    ClearWorkArea();
    HatchJobRec pass;
    ChooseBox(pass, Config);
    const int boxCount = Config.BoxCount;
    DialogEnd end = DialogEnd::Done;
    if (pass.BoxNo >= 1 && pass.BoxNo <= boxCount) end = HatchMarkedFiles(pass);
    if (pass.BoxNo == boxCount + 1) {
      if (AutoSendEditor(Config, Directory) == HatchStep::EndRun)
        end = DialogEnd::EndRun;
      else
        LastAreaNo = 1;  // the editor counts as a pass that was not cancelled
    }
    if (end == DialogEnd::EndRun) return PassEnd::EndRun;
    if (end == DialogEnd::Cancelled || LastAreaNo == 0) WriteAt(18, Row(4), Colour(1), AbortedText);
    WriteAt(11, Row(16), Colour(1), AnotherFileText);
    if (Config.Look.Blind) PlaceCursor(11, Row(16));
    HideCursor(Config.Look);
    const std::uint8_t key = ReadKey();
    // An extended key is taken whole, so its scan code is not left for the box list.
    if (key == 0) ReadKey();
    return key != kCharEscape ? PassEnd::Again : PassEnd::Finished;
  }
};

}  // namespace

HatchStep RunHatchLoop(ProgramState& state, const HatchConfigRec& config) {
  HatchLoop loop{{config}, state};
  for (;;) {
    const PassEnd end = loop.RunPass();
    if (end == PassEnd::EndRun) return HatchStep::EndRun;
    if (end == PassEnd::Finished) return HatchStep::GoOn;
  }
}

DescEditEnd DescribeFile(HatchJobRec& job, const HatchConfigRec& config, DescribeState& describe) {
  const MainWindow w{config};
  SetInsertActive(true);
  WriteAt(11, w.Row(4), w.Colour(3), HatchFileLabelText);
  WriteAt(18, w.Row(4), w.Colour(1), job.FileName + Blanks(20));
  WriteAt(31, w.Row(4), w.Colour(1), Blanks(40));
  WriteAt(11, w.Row(11), w.Colour(1), Blanks(56));
  WriteAt(11, w.Row(16), w.Colour(1), Blanks(56));
  WriteAt(34, w.Row(16), w.Colour(3), HelpKeyText);
  // Ctrl-Enter reaches the editors only where the terminal reports it.
  WriteAt(46, w.Row(16), w.Colour(3), DoneKeysText);
  const auto kind = w.BoxOf(job).DescKind.sv();
  if (kind == "M" || kind == "K") return EditDescription(job, config);
  return EditLongDescription(job, config, describe);
}

bool HatchOneFile(HatchJobRec& job, const HatchConfigRec& config,
                  const ProgressSettings& progress) {
  const MainWindow w{config};
  WriteAt(11, w.Row(16), w.Colour(1), Blanks(56));
  WriteAt(11, w.Row(16), w.Colour(3), Text(PleaseWaitText) + Blanks(10));
  // A file copied into the outbound directory has its CRC taken while it is
  // copied, in one pass; the copy waits beside its name until the waiting
  // hatches have given way.
  const bool copy = config.CopyToOutbound && !Contains(job.FilePath, config.OutboundDir);
  PreparedCopy prepared;
  if (copy) {
    WriteAt(11, w.Row(16), w.Colour(3), Text(CopyingText) + Blanks(10));
    Progress shown(progress, 34, w.Row(16), w.Colour(3));
    prepared = PrepareCopy(job.FilePath, config.OutboundDir + job.FileName, !job.IsMaus, &shown);
    shown.End();
    if (!job.IsMaus) job.Crc = prepared.Crc;
    WriteAt(11, w.Row(16), w.Colour(1), Blanks(40));
  } else if (!job.IsMaus) {
    Progress shown(progress, 34, w.Row(16), w.Colour(3));
    job.Crc = Crc32OfFile(job.FilePath, &shown);
    shown.End();
  }
  if (!job.IsMaus) job.CrcText = HexLong(job.Crc);
  ScopeGuard dropCopy([&] {
    if (!prepared.Temp.empty()) DeleteFile(prepared.Temp);
  });
  // Otherwise as Escape at the confirmation: this file is left, the next one follows.
  if (!WaitingHatchesGiveWay(job, config)) return false;
  dropCopy.Dismiss();
  DrawTicNumbers(job, config);
  WriteAt(11, w.Row(16), w.Colour(1), Blanks(32));
  if (copy) {
    FinishCopy(prepared);
    job.FilePath = config.OutboundDir + job.FileName;
  }
  const BoxEntry& box = w.BoxOf(job);
  PadLongDescLines(job, box);
  WriteTicFile(job, config);
  if (!box.NoAnnouncement) WriteAnnouncement(job, config);
  WriteAt(20, w.Row(15), w.Colour(3), Blanks(5) + HatchedBannerText(job.FileName) + Blanks(5));
  Delay(500);
  EnableBrightBackgrounds();
  AppendLogEntry(job, config);
  return true;
}
