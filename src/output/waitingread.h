// A hatch still waiting in the outbound directory, as its TIC file tells it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

struct WaitingTic {
  Str<12> Name;  // TK....TIC
  // Upper case, trimmed; empty when the TIC has no such line.
  std::string File, Area, Origin;
  bool HasCrc = false;
  std::uint32_t Crc = 0;
};

// What a TIC file's text says (keywords in any case, lines ended by CR LF or LF).
WaitingTic ParseWaitingTic(std::string_view ticName, std::string_view text);

// The TIC file dir + ticName as ParseWaitingTic reads it; false when it
// cannot be read.
bool ReadWaitingTic(std::string_view dir, std::string_view ticName, WaitingTic& tic);

// The bytes of a file of at most maxBytes; false when it cannot be read or
// is longer.
bool ReadFileBytes(std::string_view dosPath, std::size_t maxBytes, std::string& bytes);
constexpr std::size_t kMaxTicBytes = 65536;

// A text without the blanks and tabs around it (and a line's CR at its end).
std::string_view TrimmedValue(std::string_view s);
