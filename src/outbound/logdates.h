// The dates of the logs the clean-up reads.
#pragma once

#include <string_view>

// A calendar date as YYYYMMDD, so that dates compare as numbers.
// DD.MM.YY: two-digit years below 80 are 20yy, from 80 on 19yy (DOS dates
// begin in 1980). False for anything that is not a real date.
bool ParseShortDate(std::string_view ddmmyy, long& yyyymmdd);
bool ParseLongDate(std::string_view ddmmyyyy, long& yyyymmdd);
