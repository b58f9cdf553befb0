// The TIC file that tells the box where to distribute a hatched file, in the
// FidoNet form or the Maus form.
#pragma once

#include <string>
#include <string_view>

#include "app/config.h"
#include "platform/platform.h"
#include "platform/text.h"

// Writes OutboundDir + "TK" + TicNumber + ".TIC" for the current hatch.
void WriteTicFile();

// The file's bytes, with `now` in the Path line. Pads short long-description
// lines in HatchJob, which the log written later shows that way.
std::string TicFileText(const DosDateTime& now);

// The area text up to its first ":", trimmed, inner blanks collapsed.
Str<57> FidoAreaTag(std::string_view areaText);
// OwnAddress when set, otherwise Address.PointNumber.
Text PointAddress(const BoxEntry& box);
