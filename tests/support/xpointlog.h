// Lines of Crosspoint's call log XPOINT.LOG as Crosspoint writes them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// One call: kind S (or C, a direct call), mark ' ' (or '!' never logged in,
// '*' received nothing), DD.MM.YY, hh:mm, the box name in 16 columns, bytes
// sent and received 10 wide, cost and duration. Ends with CR LF.
inline std::string CallLine(std::string_view date, std::string_view box, long sent = 12480,
                            long received = 35210, char mark = ' ', char kind = 'S',
                            std::string_view time = "19:02") {
  char line[128];
  std::snprintf(line, sizeof line, "%c%c%.*s %.*s %-16.*s%10ld%10ld %7s %s\r\n", kind, mark,
                static_cast<int>(date.size()), date.data(), static_cast<int>(time.size()),
                time.data(), static_cast<int>(box.size()), box.data(), sent, received, "0,48",
                "00:01:52");
  return line;
}
