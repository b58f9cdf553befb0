// The toolkit's texts: DOS error codes in words and the exit handler's screens.
#pragma once

#include <string_view>

#include "platform/text.h"

// "Zugriff verweigert (Fehler 5)"; a code without words as "Fehler 42".
Text DosErrorText(int code);

// The screen after Ctrl-Break, and after a run-time error (values from the
// value column on in the lines 2 to 4).
inline constexpr std::string_view BreakScreenText[] = {
    "Program Terminated by Operator !",
    "Press <any key> to Continue",
};
inline constexpr std::string_view ErrorScreenText[] = {
    "Program Terminated by Run-Time Error!", "Program       -            ",
    "Error Code    -            ",           "Error Address -            ",
    "Press <any key> to Continue",
};
