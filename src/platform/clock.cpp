// Date, time of day and delays: the host's local clock, or the virtual clock
// of a headless run, which only delays move on.
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/clock_internal.h"
#include "platform/machine.h"
#include "platform/platform.h"

namespace {

bool gVirtual = false;
std::time_t gVirtualBase = 0;  // virtual time as seconds of a UTC calendar, so no DST applies
std::uint64_t gVirtualMs = 0;  // ms since gVirtualBase
std::uint64_t gElapsedMs = 0;
int gVirtualUtcOffsetMin = 0;

std::time_t CalendarSeconds(const DosDateTime& t) {
  std::tm tm = CalendarFields(t);
  return timegm(&tm);
}

// The seconds of "now" (on the virtual clock's own calendar when it runs)
// and the milliseconds within the second.
std::time_t NowSeconds(int& ms) {
  if (gVirtual) {
    ms = static_cast<int>(gVirtualMs % 1000);
    return gVirtualBase + static_cast<std::time_t>(gVirtualMs / 1000);
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  ms = static_cast<int>(ts.tv_nsec / 1000000);
  return ts.tv_sec;
}

// The broken-down "now" and the milliseconds within its second.
void Now(std::tm& tm, int& ms) {
  std::time_t s = NowSeconds(ms);
  if (gVirtual)
    gmtime_r(&s, &tm);
  else
    localtime_r(&s, &tm);
}

DosDateTime FieldsOf(const std::tm& tm) {
  return DosDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

}  // namespace

void ClockUseVirtual(const DosDateTime& start) {
  gVirtual = true;
  gVirtualBase = CalendarSeconds(start);
  gVirtualMs = 0;
  gElapsedMs = 0;
  gVirtualUtcOffsetMin = 0;
}

void ClockSetVirtual(const DosDateTime& now) {
  gVirtual = true;
  gVirtualBase = CalendarSeconds(now);
  gVirtualMs = 0;
}

void ClockSetVirtualUtcOffset(int minutes) {
  gVirtualUtcOffsetMin = minutes;
}

void ClockUseReal() {
  gVirtual = false;
}
bool ClockIsVirtual() {
  return gVirtual;
}

DosDateTime ClockVirtualNow() {
  std::tm tm{};
  int ms = 0;
  bool wasVirtual = gVirtual;
  gVirtual = true;
  Now(tm, ms);
  gVirtual = wasVirtual;
  return FieldsOf(tm);
}

std::uint64_t ClockElapsedMs() {
  return gElapsedMs;
}

DosDate GetDate() {
  std::tm tm{};
  int ms = 0;
  Now(tm, ms);
  return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

DosTime GetTime() {
  std::tm tm{};
  int ms = 0;
  Now(tm, ms);
  return DosTime{tm.tm_hour, tm.tm_min, tm.tm_sec, ms / 10};
}

DosDateTime GetUtcDateTime() {
  int ms = 0;
  std::time_t s = NowSeconds(ms);
  // The virtual clock counts local time; its offset makes it UTC.
  if (gVirtual) s -= static_cast<std::time_t>(gVirtualUtcOffsetMin) * 60;
  std::tm tm{};
  gmtime_r(&s, &tm);
  return FieldsOf(tm);
}

std::uint64_t ClockTicksMs() {
  std::tm tm{};
  int ms = 0;
  Now(tm, ms);
  return ((static_cast<std::uint64_t>(tm.tm_hour) * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000 +
         static_cast<std::uint64_t>(ms);
}

std::uint64_t MonotonicMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

void Delay(unsigned ms) {
  FlushScreen();
  if (gVirtual) {
    gVirtualMs += ms;
    gElapsedMs += ms;
    return;
  }
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) CurrentMachine().CheckBreak();
}

std::tm CalendarFields(const DosDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Min;
  tm.tm_sec = t.Sec;
  return tm;
}
