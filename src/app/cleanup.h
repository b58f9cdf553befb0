// Deletes TIC files and hatched copies in the outbound directory that a box
// has fetched since they were written.
#pragma once

#include <string_view>

void CleanUpSentFiles();

// A calendar date as YYYYMMDD, so that dates compare as numbers.
// DD.MM.YY: two-digit years below 80 are 20yy, from 80 on 19yy (DOS dates
// begin in 1980). False for anything that is not a real date.
bool ParseShortDate(std::string_view ddmmyy, long& yyyymmdd);
bool ParseLongDate(std::string_view ddmmyyyy, long& yyyymmdd);
// The character that names a box in its TIC numbers: "1".."9", "X" for 10.
char BoxTicChar(int boxNo);
