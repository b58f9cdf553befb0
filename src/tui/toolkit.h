// Start of the toolkit and the exit handler with its two error screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// The console's attribute before anything set another: light grey on black.
inline constexpr std::uint8_t kPlainTextAttr = 0x07;

// The toolkit's start; gives the console text attribute found, which the
// exit handler puts back.
std::uint8_t InitToolkit();
// Runs once at the end with the exit code: the operator screen for 255, the
// run-time error screen for any other code but 0; then startAttr, the text
// attribute found at start.
void ExitHandler(int exitCode, unsigned address, std::uint8_t startAttr);

// The lines of the exit screen as the user reads them, values filled in from
// column 15 and trailing blanks removed; Count is 0 for exit code 0.
struct ExitScreenText {
  int Count = 0;
  Str<80> Lines[5];
};
ExitScreenText ExitScreenLines(int exitCode, unsigned address, std::string_view programPath);
