// The compiled area list KELDRIN.LST: one 81-byte record per area line of
// the sections of KELDRIN.CFG, recompiled when the configuration changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/text.h"

inline constexpr std::size_t kAreaRecordSize = 81;

struct AreaEntry {
  std::uint8_t Box = 0;
  Str<79> AreaName;
};

// Record bytes: box, length, 79 bytes of text (zeros after it).
void EncodeAreaEntry(const AreaEntry& entry, std::uint8_t out[kAreaRecordSize]);
AreaEntry DecodeAreaEntry(const std::uint8_t in[kAreaRecordSize]);
// Reads the next record; false at the end of the file.
bool ReadAreaEntry(DosFile& f, AreaEntry& entry);

// Where the compilation stands while KELDRIN.CFG is read.
struct AreaScan {
  std::uint8_t Box = 0;
  bool InSection = false;
};
// Takes one line (at most 80 characters); true when it is an area line,
// which is then in entry.
bool ScanAreaLine(std::string_view line, AreaScan& scan, AreaEntry& entry);

// Brings KELDRIN.LST up to date and finds a Maus box's data file and name.
void PrepareAreaList();
