/*
 * Turns dotted dates of fixed length into numbers, 03.02.2024 into 20240203, so that a later date
 * compares greater. The caller's result is written only once both the form and the calendar day
 * hold.
 */
#include "outbound/logdates.h"

#include <cstddef>

namespace {

bool Digits(std::string_view s, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

bool CalendarDate(int day, int month, int year, long& yyyymmdd) {
  // February has 29 days here; the leap year test below refuses the 29th in other years.
  static constexpr int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month]) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  yyyymmdd = year * 10000L + month * 100L + day;
  return true;
}

// Dot-separated DD.MM. followed by yearDigits digits.
bool ParseDate(std::string_view s, int yearDigits, int& day, int& month, int& year) {
  // The length is tested first, which keeps s[2] and s[5] inside the text.
  if (s.size() != static_cast<std::size_t>(6 + yearDigits) || s[2] != '.' || s[5] != '.')
    return false;
  return Digits(s, 0, 2, day) && Digits(s, 3, 2, month) && Digits(s, 6, yearDigits, year);
}

}  // namespace

bool ParseShortDate(std::string_view ddmmyy, long& yyyymmdd) {
  int day, month, year;
  if (!ParseDate(ddmmyy, 2, day, month, year)) return false;
  // Years 00 to 79 become 2000 to 2079, and 80 to 99 become 1980 to 1999.
  return CalendarDate(day, month, year < 80 ? 2000 + year : 1900 + year, yyyymmdd);
}

bool ParseLongDate(std::string_view ddmmyyyy, long& yyyymmdd) {
  int day, month, year;
  return ParseDate(ddmmyyyy, 4, day, month, year) && CalendarDate(day, month, year, yyyymmdd);
}
