// Terminal input bytes to keys as the PC BIOS gives them: a character, or
// character 0 with the scan code of an extended key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DecodedKey {
  std::uint8_t Char = 0;
  std::uint8_t Scan = 0;
  bool Break = false;  // Ctrl-C: the operator's break
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

struct KeyDecode {
  std::size_t Used = 0;  // bytes consumed; 0 = an incomplete sequence, wait for more
  bool HasKey = false;   // false: the bytes mean no key (a character without CP437 form)
  DecodedKey Key;
};

// Extra sequences, e.g. the terminal's own key strings; tried before the built-in forms.
struct KeySequence {
  std::string Bytes;
  std::uint8_t Char = 0;
  std::uint8_t Scan = 0;
};
struct KeyTable {
  std::vector<KeySequence> Entries;
  bool Latin1 = false;  // characters come as ISO 8859-1 bytes, not UTF-8
  // The locale is UTF-8: a byte with the high bit is part of a character,
  // never Alt with a letter, and one whose character does not complete is dropped.
  bool Utf8 = false;
};

// Decodes the key at the front of input. atEnd: nothing more is coming for now
// (the Esc timeout has passed or input has ended), so a sequence that could
// still grow is taken as it stands.
KeyDecode DecodeKey(std::string_view input, bool atEnd, const KeyTable* extra = nullptr);

// All keys of a complete byte string.
std::vector<DecodedKey> DecodeAllKeys(std::string_view input, const KeyTable* extra = nullptr);

// How long to wait for the rest of bytes that do not make a key yet: the Esc
// delay for an escape sequence, longer for a UTF-8 character, which a slow
// link may split but never ends early.
inline constexpr int kUtf8WaitMs = 1000;
inline constexpr int kDefaultEscDelayMs = 100;
int PendingWaitMs(std::string_view pending, int escDelayMs);
// The ESCDELAY setting (milliseconds) or the default; nonsense gives the default.
int EscDelayFrom(const char* setting);

// BIOS scan codes used by the decoder.
inline constexpr std::uint8_t kScanEsc = 0x01;
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanShiftTab = 0x0F;
std::uint8_t AltLetterScan(char letter);  // 0 for a non-letter
