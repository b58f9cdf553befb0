// The choice of box, area and Maus criteria for a hatch.
#pragma once

#include <string_view>
#include <vector>

#include "dialogs/picklist.h"
#include "hatch/hatchstep.h"

struct HatchConfigRec;
struct HatchJobRec;

// Box list with "Autoversand konfigurieren" and, with a Maus box,
// "Unversandten Maushatch löschen" (carried out here). Sets job.BoxNo: a
// box, BoxCount + 1 for the automatic-sending editor, 0 after Esc.
// offerExtras false (the automatic-sending editor): only the boxes.
void ChooseBox(HatchJobRec& job, const HatchConfigRec& config, bool offerExtras = true);

// The area of an ordinary box, or the Maus criteria, kind, group or
// recipients of a Maus box. Sets job.AreaNo (0: nothing chosen), AreaText,
// MausCriteria and MausGroupText (AreaNo 0 after Esc). choices holds the
// entries of the list offered last. quiet: the chosen values are not written
// into the main window. askGroup false: a Maus box is asked only its
// criteria and gets no group (KELDRIN.AUT has no room for one). EndRun when
// the box has no areas: the message has been shown.
[[nodiscard]] HatchStep ChooseArea(HatchJobRec& job, const HatchConfigRec& config,
                                   PickSlots& choices, bool quiet, bool askGroup = true);

// The Maus part of ChooseArea.
void ChooseMausArea(HatchJobRec& job, const HatchConfigRec& config, PickSlots& choices, bool quiet,
                    bool askGroup);

// The values of criterion 1..4 in a Maus data file as its list offers them:
// the criterion's last record first (value 0), then the others in file order,
// as many as the list holds.
std::vector<Str<57>> MausCriterionValues(std::string_view dataFile, int criterion);
// The lines of kdrmaus.gpt or kdrmaus.ppt, as many as the list holds.
std::vector<Str<57>> ChoiceFileLines(std::string_view path);
