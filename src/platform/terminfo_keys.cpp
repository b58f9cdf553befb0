// The terminal's own key strings from terminfo, added in front of the
// built-in sequences. Kept apart: term.h defines many short macro names.
#include "platform/terminfo_keys.h"

#include <term.h>

namespace {

struct CapKey {
  const char* Cap;
  std::uint8_t Scan;
};
// Only capabilities whose meaning is the same on every terminal.
constexpr CapKey kCaps[] = {
    {"kf1", 0x3B},   {"kf2", 0x3C},   {"kf3", 0x3D},   {"kf4", 0x3E},   {"kf5", 0x3F},
    {"kf6", 0x40},   {"kf7", 0x41},   {"kf8", 0x42},   {"kf9", 0x43},   {"kf10", 0x44},
    {"khome", 0x47}, {"kend", 0x4F},  {"kpp", 0x49},   {"knp", 0x51},   {"kich1", 0x52},
    {"kdch1", 0x53}, {"kcuu1", 0x48}, {"kcud1", 0x50}, {"kcub1", 0x4B}, {"kcuf1", 0x4D},
    {"kcbt", 0x0F},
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
