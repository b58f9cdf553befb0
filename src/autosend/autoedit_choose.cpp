#include <string>

#include "autosend/autoedit.h"
#include "autosend/autoedit_screen.h"
#include "autosend/autorun.h"
#include "autosend/records.h"
#include "dialogs/choose.h"
#include "dialogs/fileselect.h"
#include "hatch/hatchjob.h"
#include "install/arealist.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

bool ChooseNode() {
  ChooseBox(HatchJob, HatchConfig, false);
  int n = HatchJob.BoxNo;
  if (n < 1 || n > HatchConfig.BoxCount) return false;
  const BoxEntry& box = HatchConfig.Boxes[n];
  AutoSendEntry.BoxName = box.Name;
  AutoSendEntry.BoxOwnAddress = box.OwnAddress;
  AutoSendEntry.BoxPointNumber = box.PointNumber;
  AutoSendEntry.DescKindLetter = box.DescKind.at(1);
  WriteNodeValue();
  return true;
}

bool ChooseFile() {
  const std::uint8_t* c = HatchConfig.Colours;
  SelectFiles(7, HatchConfig.TopRow + 4, c[7], c[7], c[8], c[9], HatchConfig.InboundDir, "*.*",
              false);
  if (KeyChar == 27) return false;
  if (FileList.MarkedCount > 0) {
    int i = 1;
    while (i < FileList.ListCount && !FileList.Marked[i]) ++i;
    AutoSendEntry.Path = HatchConfig.InboundDir + FileList.ListNames[i];
    AutoSendEntry.IsDirectoryEntry = false;
  } else if (FileList.Marked[0]) {
    AutoSendEntry.Path = HatchConfig.InboundDir;
    AutoSendEntry.IsDirectoryEntry = true;
    AutoSendEntry.SendOnChange = false;
  } else {
    return false;
  }
  WriteFileValue();
  return true;
}

EntryChoice ChooseEntryArea() {
  // The same box the run will send to: a name that merely contains the
  // entry's would offer another box's areas.
  int box = AutoBoxNumber(AutoSendEntry.BoxName);
  if (box == 0) return EntryChoice::NotMade;
  HatchJob.BoxNo = box;
  if (PrepareAreaList(HatchJob, HatchConfig) == HatchStep::EndRun) return EntryChoice::EndRun;
  // The entry has no field for a group: none is asked, the screen says so.
  PickSlots choices;
  if (ChooseArea(HatchJob, HatchConfig, choices, true, false) == HatchStep::EndRun)
    return EntryChoice::EndRun;
  if (HatchJob.AreaNo <= 0) return EntryChoice::NotMade;
  if (HatchJob.IsMaus) {
    AutoSendEntry.MausName = HatchJob.MausName;
    Text numbers;
    for (int k = 1; k <= 4; ++k) {
      AutoSendEntry.MausCriteria[k] = HatchJob.MausCriteria[k];
      numbers += std::to_string(HatchJob.MausCriteria[k]) + " ";
    }
    AutoSendEntry.AreaText = numbers;
  } else {
    AutoSendEntry.AreaText = TrimText(HatchJob.AreaText, true);
  }
  WriteAreaValue();
  return EntryChoice::Made;
}
