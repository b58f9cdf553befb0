// The keys the description editors end a field on besides their own: help,
// the Alt commands (FILES.BBS entry, FILES.BBS import, FILE_ID.DIZ import and
// write) and the line moves.
#pragma once

#include "tui/keyboard.h"

inline constexpr CharSet kDescCommandKeys{
    kKeyF1, KeyAltLetter('b'), KeyAltLetter('f'), KeyAltLetter('i'), KeyAltLetter('w'),
    kKeyUp, kKeyDown,          kExitAtEdges};
