// Text and file utilities shared by every screen and file writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

Text Blanks(int n);
Text RepeatChar(char ch, int n);
Text PadToWidth(std::string_view text, int n);
Text UpperCase(std::string_view text);
char UpCaseChar(char c);  // a..z only, as UpperCase
// The same for a text of any length (an order's line, a path in a list).
std::string UpperCaseString(std::string_view text);
// Whether two texts differ at most in the case of a..z.
bool SameUpperCase(std::string_view a, std::string_view b);
Text TrimText(std::string_view text, bool collapse);
Text TransliterateUmlauts(std::string_view text);
Text BlanksToHardSpaces(std::string_view text);
std::size_t LastPos(char ch, std::string_view text);
// The last two decimal digits of n (0..), a leading zero included.
Text TwoDigits(int n);
Str<2> HexByte(std::uint8_t b);
Str<4> HexWord(std::uint16_t w);
Str<8> HexLong(std::uint32_t l);
bool FileExists(std::string_view name);
Text ProgramDir();
void FlushDisks();
// The two-letter form of a German special letter (ü -> "ue", ß -> "ss"),
// empty for every other character.
std::string_view GermanLetterPair(unsigned char c);
