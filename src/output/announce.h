// The orders a hatch leaves for Crosspoint: two plain orders for a FidoNet box,
// a ZConnect message and two kdr.lst lines for a Maus box.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// Writes the announcement files of the current hatch.
void WriteAnnouncement();

// The bytes of the files, for the current hatch.
std::string FileOrderText();  // ma + TicNumber + .MSG: attaches the hatched file
std::string TicOrderText();   // mb + TicNumber2 + .msg: attaches the TIC file
// utc: the time of the EDA line; idPart: what makes the MID unique.
std::string ZConnectText(const DosDateTime& utc, std::string_view idPart);
// "." + the UTC stamp digits + "." + eight random hex digits.
Text MessageIdPart(const DosDateTime& utc);
std::string ZConnectBody();
std::string KdrListLines();
