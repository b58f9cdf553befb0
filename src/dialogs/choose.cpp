#include "dialogs/choose.h"

#include <algorithm>

#include "dialogs/picklist.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

static_assert(kPickSlots == kChoiceCount, "ChoiceList is handed to PickFromList");
static_assert(kPickBoxMax >= kMaxBoxes + 2, "every box and both extra entries fit the box list");

namespace {

constexpr std::string_view kAutoSendEntry = "Autoversand konfigurieren";
constexpr std::string_view kDeleteMausEntry = "Unversandten Maushatch löschen"_cp;

void DeleteUnsentMausHatch() {
  const HatchConfigRec& c = HatchConfig;
  const Text list = c.CrossPointDir + "kdr.lst";
  if (!FileExists(list)) return;
  Must(DeleteFile(list));
  ShowMessageBox(0, c.TopRow + 7, c.Colours[2], c.Colours[2], c.Colours[3],
                 "Maushatch gelöscht"_cp);
  Delay(2000);
  for (int i = 1; i <= 3; ++i) WriteAt(20, c.TopRow + 6 + i, c.Colours[2], Blanks(40));
}

}  // namespace

void ChooseBox(bool offerExtras) {
  HatchConfigRec& c = HatchConfig;
  const int boxes = std::clamp(c.BoxCount, 0, kMaxBoxes);
  const int autoSend = boxes + 1, deleteMaus = boxes + 2;
  for (;;) {
    if (offerExtras) {
      c.Boxes[autoSend].Name = kAutoSendEntry;
      c.Boxes[deleteMaus].Name = c.HasMausBox ? kDeleteMausEntry : std::string_view();
    }
    PickEntry entries[kPickBoxMax];
    const int shown = offerExtras ? deleteMaus : boxes;
    for (int i = 1; i <= shown; ++i) entries[i - 1].Text = c.Boxes[i].Name;
    HatchJob.BoxNo = PickBox(c.TopRow + 5, c.Colours[7], c.Colours[8], c.Colours[7],
                             "Bitte Box auswählen:"_cp, std::span(entries, shown));
    if (!offerExtras || HatchJob.BoxNo != deleteMaus) return;
    DeleteUnsentMausHatch();
  }
}

void ChooseArea(bool quiet, bool askGroup) {
  // A key left over from before must not read as an Escape in these lists.
  KeyChar = 0;
  HatchJob.AreaText.clear();
  if (!HatchJob.MausDataFile.empty()) {
    ChooseMausArea(quiet, askGroup);
    return;
  }
  const HatchConfigRec& c = HatchConfig;
  HatchJob.MausGroupText.clear();
  do {
    ChoiceList[1] = PickArea(c.TopRow + 6, c.Colours[7], c.Colours[8], "Bitte Area auswählen:"_cp,
                             ProgramDir() + "KELDRIN.LST", HatchJob.BoxNo);
  } while (ChoiceList[1].empty() && KeyChar != 27);
  HatchJob.AreaNo = KeyChar == 27 ? 0 : 1;
  if (HatchJob.AreaNo == 1) HatchJob.AreaText = ChoiceList[1];
}
