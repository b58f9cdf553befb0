// The orders a hatch leaves for Crosspoint: two plain orders for a FidoNet box,
// a ZConnect message and two kdr.lst lines for a Maus box.
#pragma once

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"

// Writes the announcement files of the hatch.
void WriteAnnouncement(const HatchJobRec& job, const HatchConfigRec& config);

// The bytes of the files, for the hatch.
// ma + TicNumber + .MSG: attaches the hatched file
std::string FileOrderText(const HatchJobRec& job, const HatchConfigRec& config);
// mb + TicNumber2 + .msg: attaches the TIC file
std::string TicOrderText(const HatchJobRec& job, const HatchConfigRec& config);
// utc: the time of the EDA line; idPart: what makes the MID unique.
std::string ZConnectText(const HatchJobRec& job, const HatchConfigRec& config,
                         const DosDateTime& utc, std::string_view idPart);
// "." + the UTC stamp digits + "." + eight random hex digits.
Text MessageIdPart(const DosDateTime& utc);
std::string KdrListLines(const HatchJobRec& job, const HatchConfigRec& config);

// The same from the values they are made of.
std::string OrderText(const BoxEntry& box, std::string_view subject, std::string_view attachment);
std::string ZConnectText(const HatchJobRec& job, const BoxEntry& box, const DosDateTime& utc,
                         std::string_view idPart);
std::string ZConnectBody(const HatchJobRec& job);
std::string KdrListLines(std::string_view filePath, std::string_view ticPath);
