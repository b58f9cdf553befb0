// The clock behind GetDate, GetTime, ClockTicksMs and Delay: the host's local
// time, or a virtual clock that only delays move on (headless tests).
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/platform.h"

// Switches to the virtual clock at the given time; the sum of delays starts at 0.
void ClockUseVirtual(const DosDateTime& start);
// Sets the virtual time and keeps the sum of delays.
void ClockSetVirtual(const DosDateTime& now);
void ClockUseReal();
// How far the virtual local time is ahead of UTC, in minutes (0 at the start).
void ClockSetVirtualUtcOffset(int minutes);
bool ClockIsVirtual();
DosDateTime ClockVirtualNow();
std::uint64_t ClockElapsedMs();  // sum of all delays since ClockUseVirtual

// The calendar fields of a DOS date and time (tm_isdst left 0).
std::tm CalendarFields(const DosDateTime& t);
