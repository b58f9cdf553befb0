// The description editor of boxes of kind "K" (one line) and "M" (five
// lines): the lines flow as one text, filled by hand or by the imports.
#pragma once

#include <optional>
#include <string_view>

#include "describe/desctext.h"
#include "describe/editorframe.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"

// Edits the job's DescLines[1..5] and Replaces; on leaving assembles its
// Description.
DescEditEnd EditDescription(HatchJobRec& job, const HatchConfigRec& config);

// The line operations of the editor on the job's DescLines; width is the
// line width, 60 for a Maus box, otherwise 50.

// An imported text cut at fixed columns over lines 1..5.
void SpreadImportText(HatchJobRec& job, std::string_view text, int width);
// The character pushed off the end of line `row` goes in front of the next
// line; what each following line cannot hold passes on; line 5 drops it.
void FlowDown(HatchJobRec& job, int row, std::string_view overflow, int width);
// The text below `row` moves up by one character (after a deletion in `row`).
void FlowUp(HatchJobRec& job, int row, int width);
// Line `row` is removed; the lines below move up, line 5 becomes empty.
void DeleteDescLine(HatchJobRec& job, int row);
