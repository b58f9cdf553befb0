// The terminal's own key strings from terminfo, added in front of the
// built-in sequences. Kept apart: term.h defines many short macro names.
#include "platform/terminfo_keys.h"

#include <term.h>

#include "platform/scancodes.h"

namespace {

struct CapKey {
  const char* Cap;
  std::uint8_t Scan;
};
// Only capabilities whose meaning is the same on every terminal.
constexpr CapKey kCaps[] = {
    {"kf1", scan::FKey(1)},   {"kf2", scan::FKey(2)},  {"kf3", scan::FKey(3)},
    {"kf4", scan::FKey(4)},   {"kf5", scan::FKey(5)},  {"kf6", scan::FKey(6)},
    {"kf7", scan::FKey(7)},   {"kf8", scan::FKey(8)},  {"kf9", scan::FKey(9)},
    {"kf10", scan::FKey(10)}, {"khome", scan::kHome},  {"kend", scan::kEnd},
    {"kpp", scan::kPgUp},     {"knp", scan::kPgDn},    {"kich1", scan::kIns},
    {"kdch1", scan::kDel},    {"kcuu1", scan::kUp},    {"kcud1", scan::kDown},
    {"kcub1", scan::kLeft},   {"kcuf1", scan::kRight}, {"kcbt", scan::kShiftTab},
};

}  // namespace

KeyTable LoadTerminfoKeys() {
  KeyTable table;
  int err = 0;
  if (setupterm(nullptr, 1, &err) != 0) return table;
  for (const CapKey& c : kCaps) {
    const char* s = tigetstr(c.Cap);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1) || s[0] != 27 || s[1] == 0) continue;
    table.Entries.push_back(KeySequence{s, 0, c.Scan});
  }
  del_curterm(cur_term);
  return table;
}
