// The compiled area list KELDRIN.LST, recompiled when the configuration
// changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "hatch/hatchstep.h"
#include "install/arearecord.h"
#include "platform/platform.h"
#include "platform/text.h"

// Where the compilation stands while KELDRIN.CFG is read.
struct AreaScan {
  std::uint8_t Box = 0;
  bool InSection = false;
};
// Takes one line (at most 80 characters); true when it is an area line,
// which is then in entry.
bool ScanAreaLine(std::string_view line, AreaScan& scan, AreaEntry& entry);
// The area lines of KELDRIN.CFG in ProgramDir, as the area list is compiled
// from them, without compiling it.
std::vector<AreaEntry> ReadConfigAreas();
// A Maus box's data file: the part of its first area line before ":".
Str<12> MausDataFileName(std::string_view areaName);

struct BoxEntry;
struct HatchConfigRec;
struct HatchJobRec;

// The Maus name of a Maus box: its box file's Username= line.
Str<80> MausNameOf(const HatchConfigRec& config, const BoxEntry& box);

// Brings KELDRIN.LST up to date and finds the Maus data file and name of the
// job's box. EndRun when a Maus box's data file is missing: the message has
// been shown.
[[nodiscard]] HatchStep PrepareAreaList(HatchJobRec& job, const HatchConfigRec& config);
