// Start of the toolkit and the exit handler with its two error screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// The console text attribute found at start; the exit handler puts it back.
extern std::uint8_t SavedTextAttr;

void InitToolkit();
// Runs once at the end with the exit code: the operator screen for 255, the
// run-time error screen for any other code but 0; then the saved text attribute.
void ExitHandler(int exitCode, unsigned address);

// The lines of the exit screen as the user reads them, values filled in from
// column 15 and trailing blanks removed; Count is 0 for exit code 0.
struct ExitScreenText {
  int Count = 0;
  Str<80> Lines[5];
};
ExitScreenText ExitScreenLines(int exitCode, unsigned address, std::string_view programPath);
