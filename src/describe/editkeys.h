// The keys the description editors end a field on besides their own: help,
// the Alt commands (FILES.BBS entry, FILES.BBS import, FILE_ID.DIZ import and
// write), the line moves and the keys that finish the description.
#pragma once

#include "tui/keyboard.h"

inline constexpr CharSet kDescCommandKeys{
    kKeyF1, KeyAltLetter('b'), KeyAltLetter('f'), KeyAltLetter('i'), KeyAltLetter('w'),
    kKeyUp, kKeyDown,          kExitAtEdges,      kCharCtrlEnter,    kKeyF12};

// Ctrl-J (Ctrl-Enter where the terminal reports it) or F12: the description
// is done. Ctrl-Enter alone never arrives from the Linux console or PuTTY.
inline bool FinishesDescription(std::uint8_t keyChar, std::uint8_t keyExt) {
  return keyChar == kCharCtrlEnter || (keyChar == 0 && keyExt == kKeyF12);
}
