// Pieces the hatch writers share: the hatch's box, clock stamps, numbers.
#pragma once

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "platform/text.h"

// The box of the hatch; an empty entry when BoxNo names none.
const BoxEntry& HatchBox(const HatchJobRec& job, const HatchConfigRec& config);
// Long descriptions are written only for boxes of kind "L" and a width.
bool IsLongKind(std::string_view descKind);

DosDateTime ClockNow();
// Year in full, the rest with two digits each: YYYYMMDD, between, hhmmss.
Text StampDigits(const DosDateTime& t, std::string_view between);
Text DecimalText(long long n);

// OutboundDir + "TK" + number + ".TIC"
Text TicPathFor(const HatchConfigRec& config, std::string_view ticNumber);

// Appends the text as one line ended by CR LF; a CR or LF inside becomes a blank.
void AddLine(std::string& out, std::string_view text);
