// Packed DOS date and time stamps.
#include "platform/platform.h"

std::uint32_t PackDosTime(const DosDateTime& t) {
  // Outside the years DOS can store, the nearest stamp it can.
  if (t.Year < 1980) return PackDosTime(DosDateTime{1980, 1, 1, 0, 0, 0});
  if (t.Year > 2107) return PackDosTime(DosDateTime{2107, 12, 31, 23, 59, 58});
  // Seven bits of year, four of month, five of day: 2024-03-15 gives 44, 3 and 15, packed as
  // 0x586F.
  std::uint32_t date = (static_cast<std::uint32_t>(t.Year - 1980) << 9) |
                       (static_cast<std::uint32_t>(t.Month & 0x0F) << 5) |
                       static_cast<std::uint32_t>(t.Day & 0x1F);
  // Seconds are stored halved, so 13:45:31 packs as 0x6DAF and unpacks as 13:45:30.
  std::uint32_t time = (static_cast<std::uint32_t>(t.Hour & 0x1F) << 11) |
                       (static_cast<std::uint32_t>(t.Min & 0x3F) << 5) |
                       static_cast<std::uint32_t>((t.Sec / 2) & 0x1F);
  // With the date in the high half, a later stamp is also the larger number.
  return (date << 16) | time;
}

// Fields are not checked: a stamp of 0 unpacks to month 0, day 0 of 1980.
DosDateTime UnpackDosTime(std::uint32_t packed) {
  std::uint32_t date = packed >> 16, time = packed & 0xFFFF;
  DosDateTime t;
  t.Year = static_cast<int>(date >> 9) + 1980;
  t.Month = static_cast<int>((date >> 5) & 0x0F);
  t.Day = static_cast<int>(date & 0x1F);
  t.Hour = static_cast<int>(time >> 11);
  t.Min = static_cast<int>((time >> 5) & 0x3F);
  t.Sec = static_cast<int>(time & 0x1F) * 2;
  return t;
}
