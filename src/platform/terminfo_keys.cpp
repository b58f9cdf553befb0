// The terminal's capabilities and key strings from terminfo. Kept apart:
// term.h defines many short macro names.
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

std::string Cap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  // Padding such as $<5> is for hardware terminals that need time; drop it.
  std::string r;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p && *p != '>') ++p;
      if (!*p) break;
      continue;
    }
    r += *p;
  }
  return r;
}

}  // namespace

TermCaps LoadTermCaps(bool utf8Locale, bool latin1Locale) {
  TermCaps caps;
  int err = 0;
  if (setupterm(nullptr, 1, &err) != 0) return caps;
  caps.Found = true;
  caps.CanAddress = !Cap("cup").empty() && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
  for (const CapKey& c : kCaps) {
    std::string s = Cap(c.Cap);
    if (s.size() < 2 || s[0] != 27) continue;
    caps.Keys.Entries.push_back(KeySequence{s, 0, c.Scan});
  }
  TermProfile& p = caps.Profile;
  int colours = tigetnum("colors");
  bool setaf = !Cap("setaf").empty() || !Cap("setf").empty();
  p.Colours = colours >= 16 && setaf ? colours : colours >= 8 && setaf ? 8 : 0;
  p.Utf8 = utf8Locale;
  p.Latin1 = !utf8Locale && latin1Locale;
  p.AcsPairs = Cap("acsc");
  p.EnterAcs = Cap("smacs");
  p.ExitAcs = Cap("rmacs");
  if (p.AcsPairs.empty() || p.ExitAcs.empty()) p.EnterAcs.clear();
  if (!p.EnterAcs.empty()) caps.EnableAcs = Cap("enacs");
  p.HideCursor = Cap("civis");
  p.ShowCursor = Cap("cnorm");
  if (p.ShowCursor.empty()) p.HideCursor.clear();
  caps.EnterScreen = Cap("smcup");
  caps.LeaveScreen = Cap("rmcup");
  caps.XtermLike = caps.EnterScreen.find("\x1b[?1049h") != std::string::npos;
  // The xterm, screen and tmux entries count only the eight colours their
  // setaf addresses; all of them take the bright codes 90-97 and 100-107.
  if (p.Colours == 8 && caps.XtermLike) p.Colours = 16;
  del_curterm(cur_term);
  return caps;
}
