#include "install/arearecord.h"

#include <cstring>

void EncodeAreaEntry(const AreaEntry& entry, std::uint8_t out[kAreaRecordSize]) {
  std::memset(out, 0, kAreaRecordSize);
  out[0] = entry.Box;
  out[1] = static_cast<std::uint8_t>(entry.AreaName.size());
  std::memcpy(out + 2, entry.AreaName.data(), entry.AreaName.size());
}

AreaEntry DecodeAreaEntry(const std::uint8_t in[kAreaRecordSize]) {
  AreaEntry entry;
  entry.Box = in[0];
  std::size_t len = in[1] < 79 ? in[1] : 79;
  entry.AreaName = std::string_view(reinterpret_cast<const char*>(in + 2), len);
  return entry;
}

bool ReadAreaEntry(DosFile& f, AreaEntry& entry) {
  std::uint8_t record[kAreaRecordSize];
  if (BlockRead(f, record, sizeof record) != sizeof record) return false;
  entry = DecodeAreaEntry(record);
  return true;
}
