// The description editor of boxes of kind "K" (one line) and "M" (five
// lines): the lines flow as one text, filled by hand or by the imports.
#pragma once

#include <string_view>

#include "describe/desctext.h"
#include "platform/text.h"

// Edits HatchJob.DescLines[1..5] and Replaces; on leaving assembles
// HatchJob.Description. KeyChar holds the key that ended it.
void EditDescription();

// The line operations of the editor on HatchJob.DescLines; width is the
// line width, 60 for a Maus box, otherwise 50.

// ImportText cut at fixed columns over lines 1..5.
void SpreadImportText(int width);
// The character pushed off the end of line `row` goes in front of the next
// line; what each following line cannot hold passes on; line 5 drops it.
void FlowDown(int row, std::string_view overflow, int width);
// The text below `row` moves up by one character (after a deletion in `row`).
void FlowUp(int row, int width);
// Line `row` is removed; the lines below move up, line 5 becomes empty.
void DeleteDescLine(int row);
