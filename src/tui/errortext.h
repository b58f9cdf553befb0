// DOS error codes in words, for lines that name what failed.
#pragma once

#include "platform/text.h"

// "Zugriff verweigert (Fehler 5)"; a code without words as "Fehler 42".
Text DosErrorText(int code);
