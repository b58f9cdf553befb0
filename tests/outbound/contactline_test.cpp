/*
 * Checks which log lines IsContactLine takes as a contact with the box. A line in the known call
 * form is judged by its mark and the bytes sent; a line of another form counts as a contact.
 */
#include "outbound/contactline.h"

#include <gtest/gtest.h>

#include <string>

#include "support/xpointlog.h"

namespace {

// Cuts the last two characters off CallLine's result, so the line is passed without its end. The
// bytes received stay at 4096, leaving mark, kind and bytes sent to decide.
std::string Line(std::string_view date, long sent, char mark = ' ', char kind = 'S') {
  std::string line = CallLine(date, "2:999/99", sent, 4096, mark, kind);
  return line.substr(0, line.size() - 2);
}

TEST(ContactLine, FailedCallsAreNoContact) {
  struct {
    // A "!" outweighs the byte count: 800 bytes sent with that mark are still no contact. Without
    // a mark, 0 bytes sent means no contact, even with 4096 received.
    const char* what;
    std::string line;
    bool contact;
  } cases[] = {
      {"a call that sent and received", Line("18.12.26", 12480), true},
      {"a direct call", Line("18.12.26", 512, ' ', 'C'), true},
      {"received nothing but sent", Line("18.12.26", 0, '*'), false},
      {"never logged in", Line("18.12.26", 0, '!'), false},
      {"never logged in, bytes shown anyway", Line("18.12.26", 800, '!'), false},
      {"a direct call that never logged in", Line("18.12.26", 0, '!', 'C'), false},
      {"connected without a session: 0 bytes sent", Line("18.12.26", 0), false},
      {"the bytes received do not decide", CallLine("18.12.26", "HH2", 77, 0).substr(0, 60), true},
      {"a box name of 16 characters", CallLine("18.12.26", "2:2454/5.1234567", 0, 0), false},
      {"the issue's short form", "S!18.12.26 07:20 HH2 ...", false},
      // Lines of another form count as any line naming the box does.
      {"no S or C in column 1", "* 18.12.26 19:02:11 Netcall 2:999/99 beendet", true},
      {"a mark after another letter", "X!18.12.26 07:20 HH2", true},
      {"no date in columns 3 to 10", "S!32.12.26 07:20 HH2", true},
      {"no time after the date", "S 18.12.26 HH2 0 0", true},
      {"the bytes are no number", "S 18.12.26 07:20 HH2             abc        0", true},
      {"nothing after the box name", "S 18.12.26 07:20 HH2", true},
      {"empty line", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsContactLine(c.line), c.contact) << c.what;
}

}  // namespace
