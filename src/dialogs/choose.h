// The choice of box, area and Maus criteria for a hatch.
#pragma once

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
// MausCriteria and MausGroupText; KeyChar is 27 after Esc. choices holds the
// entries of the list offered last. quiet: the chosen values are not written
// into the main window. askGroup false: a Maus box is asked only its
// criteria and gets no group (KELDRIN.AUT has no room for one). EndRun when
// the box has no areas: the message has been shown.
[[nodiscard]] HatchStep ChooseArea(HatchJobRec& job, const HatchConfigRec& config,
                                   PickSlots& choices, bool quiet, bool askGroup = true);

// The Maus part of ChooseArea.
void ChooseMausArea(HatchJobRec& job, const HatchConfigRec& config, PickSlots& choices, bool quiet,
                    bool askGroup);
