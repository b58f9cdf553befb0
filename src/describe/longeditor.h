// The long description editor of boxes of kind "L": a short description,
// the Replaces field and up to 24 lines of a fixed width in a window of six
// rows, with nine palettes of special characters on F2..F10.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "describe/describestate.h"
#include "describe/editorframe.h"
#include "hatch/hatchjob.h"
#include "install/config.h"

// Edits the job's LongDescLines, DescLines[1] (ShortDesc) and Replaces; on
// leaving sets its Description. The palette is the one the last run left in
// describe.
DescEditEnd EditLongDescription(HatchJobRec& job, const HatchConfigRec& config,
                                DescribeState& describe);

// The character that Fkey (2..10) types in a palette (2..10).
std::uint8_t PaletteChar(int palette, int fkey);
// The job's lines n..23 move down one (line 24 is lost; line n keeps its text).
void OpenLineAt(HatchJobRec& job, int n);
// Lines n+1..24 move up one; line 24 becomes empty.
void DeleteLineAt(HatchJobRec& job, int n);
// The line width of a description kind "Lnn"; 45 when it carries none.
int LongWidthOfKind(std::string_view kind);
