// The automatic-sending editor: the list of KELDRIN.AUT beside the options
// of the current entry; entries are added, edited, deleted and run here.
#pragma once

#include "hatch/hatchstep.h"
#include "platform/text.h"

struct AutoSendList;
struct HatchConfigRec;

// Opened by the hatch loop; on return the screen is as before. EndRun when a
// step ended the run: it returns at once. directory is the file selector's,
// shared with the hatch loop: on return the directory it listed last.
[[nodiscard]] HatchStep AutoSendEditor(const HatchConfigRec& config, Text& directory);

// The choices of the list's current entry when it is new or edited, each
// made with a hatch of its own; true when a choice was made.
bool ChooseNode(AutoSendList& list, const HatchConfigRec& config);
bool ChooseFile(AutoSendList& list, const HatchConfigRec& config, Text& directory);
enum class EntryChoice { Made, NotMade, EndRun };
[[nodiscard]] EntryChoice ChooseEntryArea(AutoSendList& list, const HatchConfigRec& config);

// Option fields of the current entry, starting at field start (1 Node,
// 2 File, 3 Area, 4..10 Monday..Sunday, 11 CRC-Check, 12 Bei Änderung,
// 13 Auto-DIZ). Writes the entry at the file position found on entry,
// unless the edit ended with Esc.
struct OptionsEnd {
  int Key = 13;  // the key that ended the edit: 10, 13 or 27
  HatchStep Step = HatchStep::GoOn;
};
[[nodiscard]] OptionsEnd EditEntryOptions(AutoSendList& list, const HatchConfigRec& config,
                                          Text& directory, int start);
