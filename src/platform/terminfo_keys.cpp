// The terminal's capabilities and key strings from terminfo. Kept apart:
// term.h defines many short macro names.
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
