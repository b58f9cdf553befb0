// The automatic-sending editor: the list of KELDRIN.AUT beside the options
// of the current entry; entries are added, edited, deleted and run here.
#pragma once

#include "hatch/hatchstep.h"

// Opened by the hatch loop; on return HatchJob.BoxNo is 0, AreaNo 1 and the
// screen is as before. EndRun when a step ended the run: it returns at once.
[[nodiscard]] HatchStep AutoSendEditor();

// The choices of a new or edited entry; true when a choice was made.
bool ChooseNode();
bool ChooseFile();
enum class EntryChoice { Made, NotMade, EndRun };
[[nodiscard]] EntryChoice ChooseEntryArea();

// Option fields of the current entry, starting at field start (1 Node,
// 2 File, 3 Area, 4..10 Monday..Sunday, 11 CRC-Check, 12 Bei Änderung,
// 13 Auto-DIZ). Writes the entry at the file position found on entry,
// unless the edit ended with Esc.
struct OptionsEnd {
  int Key = 13;  // the key that ended the edit: 10, 13 or 27
  HatchStep Step = HatchStep::GoOn;
};
[[nodiscard]] OptionsEnd EditEntryOptions(int start);
