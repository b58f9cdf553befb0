// The TIC file that tells the box where to distribute a hatched file, in the
// FidoNet form or the Maus form.
#pragma once

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "platform/text.h"

// Writes OutboundDir + "TK" + TicNumber + ".TIC" for the hatch.
void WriteTicFile(const HatchJobRec& job, const HatchConfigRec& config);
// The file's bytes for the hatch, with `now` in the Path line.
std::string TicFileText(const HatchJobRec& job, const HatchConfigRec& config,
                        const DosDateTime& now);

// The file's bytes for a job on a box; area is the chosen area text. Short
// long-description lines are shown filled with blanks to the job's width.
std::string TicText(const HatchJobRec& job, const BoxEntry& box, std::string_view area,
                    const DosDateTime& now);
// Fills the job's short long-description lines as the TIC shows them. A step
// of the hatch before its files are written: the log shows the lines so too.
void PadLongDescLines(HatchJobRec& job, const BoxEntry& box);

// The area text up to its first ":", trimmed, inner blanks collapsed.
Str<57> FidoAreaTag(std::string_view areaText);
// OwnAddress when set, otherwise Address.PointNumber.
Text PointAddress(const BoxEntry& box);
