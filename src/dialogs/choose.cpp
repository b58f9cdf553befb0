/*
 * Fills in the box and the area of a hatch job from pick lists. ChooseArea passes job.BoxNo on to
 * the area list, so the box must be set first. A job with a Maus data file takes its own path
 * through ChooseMausArea, while an ordinary one gets its area text from KELDRIN.LST.
 */
#include "dialogs/choose.h"

#include <algorithm>

#include "dialogs/picklist.h"
#include "dialogs/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/screen.h"
#include "tui/textutil.h"

// Every box and both extra entries fit the box list.
static_assert(kPickBoxMax >= kMaxBoxes + 2);

namespace {

void DeleteUnsentMausHatch(const HatchConfigRec& c) {
  const Text list = c.CrossPointDir + "kdr.lst";
  if (!FileExists(list)) return;
  Must(DeleteFile(list));
  ShowMessageBox(0, c.TopRow + 7, c.Colours[2], c.Colours[2], c.Colours[3], MausHatchDeletedText,
                 c.Look);
  Delay(2000);
  // After two seconds the rows TopRow + 7 to TopRow + 9 are blanked from column 20 on.
  for (int i = 1; i <= 3; ++i) WriteAt(20, c.TopRow + 6 + i, c.Colours[2], Blanks(40));
}

}  // namespace

void ChooseBox(HatchJobRec& job, const HatchConfigRec& c, bool offerExtras) {
  // The clamp keeps the loop inside Boxes and entries; with 5 boxes, entry 6 is automatic sending
  // and entry 7 deletes the Maus hatch.
  const int boxes = std::clamp(c.BoxCount, 0, kMaxBoxes);
  const int autoSend = boxes + 1, deleteMaus = boxes + 2;
  PickEntry entries[kPickBoxMax];
  for (int i = 1; i <= boxes; ++i) entries[i - 1].Text = c.Boxes[i].Name;
  if (offerExtras) {
    entries[autoSend - 1].Text = AutoSendEntryText;
    if (c.HasMausBox) entries[deleteMaus - 1].Text = DeleteMausEntryText;
  }
  const int shown = offerExtras ? deleteMaus : boxes;
  for (;;) {
    job.BoxNo = PickBox(c.TopRow + 5, c.Colours[7], c.Colours[8], c.Colours[7], ChooseBoxTitleText,
                        std::span(entries, shown), c.Look);
    // Only the delete entry is carried out here and leads back to the list.
    if (!offerExtras || job.BoxNo != deleteMaus) return;
    DeleteUnsentMausHatch(c);
  }
}

HatchStep ChooseArea(HatchJobRec& job, const HatchConfigRec& c, PickSlots& choices, bool quiet,
                     bool askGroup) {
  job.AreaText.clear();
  if (!job.MausDataFile.empty()) {
    ChooseMausArea(job, c, choices, quiet, askGroup);
    return HatchStep::GoOn;
  }
  job.MausGroupText.clear();
  for (auto& entry : choices) entry.clear();
  bool escaped = false;
  do {
    const AreaPick pick = PickArea(c.TopRow + 6, c.Colours[7], c.Colours[8], ChooseAreaTitleText,
                                   ProgramDir() + "KELDRIN.LST", job.BoxNo, c.Look);
    if (pick.NoAreas) return HatchStep::EndRun;
    escaped = pick.Escaped;
    choices[1] = pick.Text;
  } while (choices[1].empty() && !escaped);
  // An empty pick without Esc is asked again, so 1 goes with a text that is not empty.
  job.AreaNo = escaped ? 0 : 1;
  if (job.AreaNo == 1) job.AreaText = choices[1];
  return HatchStep::GoOn;
}
