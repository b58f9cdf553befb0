// The choice of box, area and Maus criteria for the hatch in progress.
#pragma once

// Box list with "Autoversand konfigurieren" and, with a Maus box,
// "Unversandten Maushatch löschen" (carried out here). Sets HatchJob.BoxNo:
// a box, BoxCount + 1 for the automatic-sending editor, 0 after Esc.
// offerExtras false (the automatic-sending editor): only the boxes.
void ChooseBox(bool offerExtras = true);

// The area of an ordinary box, or the Maus criteria, kind, group or
// recipients of a Maus box. Sets HatchJob.AreaNo (0: nothing chosen),
// ChoiceList, MausCriteria and MausGroupText; KeyChar is 27 after Esc.
// quiet: the chosen values are not written into the main window.
// askGroup false: a Maus box is asked only its criteria and gets no group
// (KELDRIN.AUT has no room for one).
void ChooseArea(bool quiet, bool askGroup = true);

// The Maus part of ChooseArea.
void ChooseMausArea(bool quiet, bool askGroup);
