// What the terminal named by TERM can do, from its terminfo entry.
#pragma once

#include <string>

#include "platform/frame_writer.h"
#include "platform/keydecode.h"

struct TermCaps {
  bool Found = false;       // a terminfo entry for TERM
  bool CanAddress = false;  // it can put the cursor anywhere
  KeyTable Keys;            // its own key strings
  TermProfile Profile;
  std::string EnterScreen;  // alternate screen on and off, empty without one
  std::string EnableAcs;    // makes the line-drawing set available
  std::string LeaveScreen;
  bool XtermLike = false;  // xterm's private modes (key reports, cursor shapes)
};

// utf8Locale: the locale's character set is UTF-8; latin1Locale: ISO 8859-1.
TermCaps LoadTermCaps(bool utf8Locale, bool latin1Locale);
