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

bool ChooseNode(AutoSendList& list, const HatchConfigRec& config) {
  AutoSendEntryRec& entry = list.Entry;
  HatchJobRec job;
  ChooseBox(job, config, false);
  int n = job.BoxNo;
  if (n < 1 || n > config.BoxCount) return false;
  const BoxEntry& box = config.Boxes[n];
  entry.BoxName = box.Name;
  entry.BoxOwnAddress = box.OwnAddress;
  entry.BoxPointNumber = box.PointNumber;
  entry.DescKindLetter = box.DescKind.at(1);
  EditorScreen(config, list).WriteNodeValue();
  return true;
}

bool ChooseFile(AutoSendList& list, const HatchConfigRec& config, Text& directory) {
  AutoSendEntryRec& entry = list.Entry;
  const std::uint8_t* c = config.Colours;
  FileListRec files;
  if (SelectFiles(files, 7, config.TopRow + 4, c[7], c[7], c[8], c[9], directory, "*.*", false,
                  config.Look)
          .Char == 27)
    return false;
  if (files.MarkedCount > 0) {
    int i = 1;
    while (i < files.ListCount && !files.Marked[i]) ++i;
    entry.Path = directory + files.ListNames[i];
    entry.IsDirectoryEntry = false;
  } else if (files.Marked[0]) {
    entry.Path = directory;
    entry.IsDirectoryEntry = true;
    entry.SendOnChange = false;
  } else {
    return false;
  }
  EditorScreen(config, list).WriteFileValue();
  return true;
}

EntryChoice ChooseEntryArea(AutoSendList& list, const HatchConfigRec& config) {
  AutoSendEntryRec& entry = list.Entry;
  // The same box the run will send to: a name that merely contains the
  // entry's would offer another box's areas.
  int box = AutoBoxNumber(config, entry.BoxName);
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
    entry.MausName = job.MausName;
    Text numbers;
    for (int k = 1; k <= 4; ++k) {
      entry.MausCriteria[k] = job.MausCriteria[k];
      numbers += std::to_string(job.MausCriteria[k]) + " ";
    }
    entry.AreaText = numbers;
  } else {
    entry.AreaText = TrimText(job.AreaText, true);
  }
  EditorScreen(config, list).WriteAreaValue();
  return EntryChoice::Made;
}
