// Packed DOS stamps and the clock.
#include <gtest/gtest.h>

#include "platform/clock_internal.h"
#include "platform/platform.h"

namespace {

TEST(DosTime, PacksAndUnpacks) {
  struct Case {
    DosDateTime in;
    // The date fills the high word and the time the low one. For 2026-12-20 that is 46 << 9 | 12
    // << 5 | 20 = 0x5D94. Seconds are stored halved, so 59 is kept as 29 and comes back as 58.
    std::uint32_t packed;
    DosDateTime out;  // what unpacking gives back
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000u, {1980, 1, 1, 0, 0, 0}},
      {{2026, 12, 20, 10, 30, 0}, 0x5D9453C0u, {2026, 12, 20, 10, 30, 0}},
      {{2026, 12, 20, 10, 30, 59}, 0x5D9453DDu, {2026, 12, 20, 10, 30, 58}},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7Du, {2107, 12, 31, 23, 59, 58}},
      // Outside the DOS years: the nearest stamp DOS can hold.
      {{1979, 12, 31, 23, 59, 59}, 0x00210000u, {1980, 1, 1, 0, 0, 0}},
      {{1970, 6, 15, 12, 0, 0}, 0x00210000u, {1980, 1, 1, 0, 0, 0}},
      {{2108, 1, 1, 0, 0, 0}, 0xFF9FBF7Du, {2107, 12, 31, 23, 59, 58}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDosTime(c.in), c.packed) << c.in.Year;
    DosDateTime t = UnpackDosTime(c.packed);
    EXPECT_EQ(
        (std::vector<int>{t.Year, t.Month, t.Day, t.Hour, t.Min, t.Sec}),
        (std::vector<int>{c.out.Year, c.out.Month, c.out.Day, c.out.Hour, c.out.Min, c.out.Sec}));
  }
}

TEST(Clock, VirtualClockMovesOnlyWithDelays) {
  // One second before the new year, so that a delay of 1500 ms must carry through seconds, day,
  // month and year at once.
  ClockUseVirtual(DosDateTime{2026, 12, 31, 23, 59, 59});
  DosDate d = GetDate();
  // Days of the week count from Sunday as 0, so Thursday is 4 and the next day 5.
  EXPECT_EQ((std::vector<int>{d.Year, d.Month, d.Day, d.DayOfWeek}),
            (std::vector<int>{2026, 12, 31, 4}));  // a Thursday
  Delay(1500);
  d = GetDate();
  DosTime t = GetTime();
  EXPECT_EQ((std::vector<int>{d.Year, d.Month, d.Day, d.DayOfWeek}),
            (std::vector<int>{2027, 1, 1, 5}));
  EXPECT_EQ((std::vector<int>{t.Hour, t.Min, t.Sec, t.Hund}), (std::vector<int>{0, 0, 0, 50}));
  // Ticks count from midnight and began again during the delay, while the elapsed time is the
  // plain sum of delays.
  EXPECT_EQ(ClockTicksMs(), 500u);
  EXPECT_EQ(ClockElapsedMs(), 1500u);

  // Setting the time keeps the sum of delays.
  ClockSetVirtual(DosDateTime{2024, 2, 29, 8, 0, 0});
  Delay(250);
  EXPECT_EQ(ClockElapsedMs(), 1750u);
  DosDateTime now = ClockVirtualNow();
  EXPECT_EQ((std::vector<int>{now.Year, now.Month, now.Day, now.Hour, now.Sec}),
            (std::vector<int>{2024, 2, 29, 8, 0}));
  // Eight hours are 28,800,000 ms, and the delay after the new setting adds 250. The elapsed sum
  // went from 1500 to 1750 instead.
  EXPECT_EQ(ClockTicksMs(), 8u * 3600 * 1000 + 250);
  // The choice of clock outlives the test, so later ones would otherwise see a standing clock.
  ClockUseReal();
}

TEST(Clock, RealClockAndDelay) {
  ClockUseReal();
  DosDate d = GetDate();
  EXPECT_GE(d.Year, 2024);
  EXPECT_GE(d.DayOfWeek, 0);
  EXPECT_LE(d.DayOfWeek, 6);
  std::uint64_t before = ClockTicksMs();
  Delay(30);
  std::uint64_t after = ClockTicksMs();
  // Unless midnight passed in between, at least the delay went by.
  if (after >= before) {
    EXPECT_GE(after - before, 30u);
  }
}

}  // namespace
