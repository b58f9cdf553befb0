// KELDRIN.LST, the compiled area list: one 81-byte record per area line of
// the sections of KELDRIN.CFG.
#pragma once

#include <cstdint>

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
