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

bool ChooseNode(const HatchConfigRec& config) {
  HatchJobRec job;
  ChooseBox(job, config, false);
  int n = job.BoxNo;
  if (n < 1 || n > config.BoxCount) return false;
  const BoxEntry& box = config.Boxes[n];
  AutoSendEntry.BoxName = box.Name;
  AutoSendEntry.BoxOwnAddress = box.OwnAddress;
  AutoSendEntry.BoxPointNumber = box.PointNumber;
  AutoSendEntry.DescKindLetter = box.DescKind.at(1);
  EditorScreen(config).WriteNodeValue();
  return true;
}

bool ChooseFile(const HatchConfigRec& config, Text& directory) {
  const std::uint8_t* c = config.Colours;
  if (SelectFiles(7, config.TopRow + 4, c[7], c[7], c[8], c[9], directory, "*.*", false).Char == 27)
    return false;
  if (FileList.MarkedCount > 0) {
    int i = 1;
    while (i < FileList.ListCount && !FileList.Marked[i]) ++i;
    AutoSendEntry.Path = directory + FileList.ListNames[i];
    AutoSendEntry.IsDirectoryEntry = false;
  } else if (FileList.Marked[0]) {
    AutoSendEntry.Path = directory;
    AutoSendEntry.IsDirectoryEntry = true;
    AutoSendEntry.SendOnChange = false;
  } else {
    return false;
  }
  EditorScreen(config).WriteFileValue();
  return true;
}

EntryChoice ChooseEntryArea(const HatchConfigRec& config) {
  // The same box the run will send to: a name that merely contains the
  // entry's would offer another box's areas.
  int box = AutoBoxNumber(config, AutoSendEntry.BoxName);
  if (box == 0) return EntryChoice::NotMade;
  HatchJobRec job;
  job.BoxNo = box;
  if (PrepareAreaList(job, config) == HatchStep::EndRun) return EntryChoice::EndRun;
  // The entry has no field for a group: none is asked, the screen says so.
  PickSlots choices;
  if (ChooseArea(job, config, choices, true, false) == HatchStep::EndRun)
    return EntryChoice::EndRun;
  if (job.AreaNo <= 0) return EntryChoice::NotMade;
  if (job.IsMaus) {
    AutoSendEntry.MausName = job.MausName;
    Text numbers;
    for (int k = 1; k <= 4; ++k) {
      AutoSendEntry.MausCriteria[k] = job.MausCriteria[k];
      numbers += std::to_string(job.MausCriteria[k]) + " ";
    }
    AutoSendEntry.AreaText = numbers;
  } else {
    AutoSendEntry.AreaText = TrimText(job.AreaText, true);
  }
  EditorScreen(config).WriteAreaValue();
  return EntryChoice::Made;
}
