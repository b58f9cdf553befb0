// Keyboard and line input: key codes, the BIOS buffer, sounds and the field
// editor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/text.h"

// 256 bits, bit n of byte n div 8 = code n. Used for character sets, exit-key
// sets and the editable positions of a field.
struct CharSet {
  std::uint8_t Bits[32] = {};
  constexpr CharSet() = default;
  constexpr CharSet(std::initializer_list<int> codes) {
    for (int c : codes) Add(c);
  }
  constexpr void Add(int c) {
    if (c >= 0 && c <= 255) Bits[c / 8] |= static_cast<std::uint8_t>(1 << (c % 8));
  }
  constexpr void AddRange(int from, int to) {
    for (int c = from; c <= to; ++c) Add(c);
  }
  constexpr bool Has(int c) const { return c >= 0 && c <= 255 && (Bits[c / 8] >> (c % 8)) & 1; }
  constexpr CharSet With(std::initializer_list<int> codes) const {
    CharSet s = *this;
    for (int c : codes) s.Add(c);
    return s;
  }
  static constexpr CharSet Range(int from, int to) {
    CharSet s;
    s.AddRange(from, to);
    return s;
  }
};

// Character codes of keys (Key::Char).
enum KeyCharCode : std::uint8_t {
  kCharBackspace = 8,
  kCharTab = 9,
  kCharCtrlEnter = 10,
  kCharEnter = 13,
  kCharCtrlN = 14,
  kCharCtrlY = 25,
  kCharEscape = 27,
};

// Folded codes of extended keys (Key::Ext).
enum KeyExtCode : std::uint8_t {
  kKeyF1 = 127,  // F1..F10 = 127..136
  kKeyF11 = 137,
  kKeyF12 = 138,
  kKeyAltF1 = 139,  // Alt-F1..Alt-F10 = 139..148
  kKeyAltA = 151,   // Alt-A..Alt-Z = 151..176
  kKeyPgUp = 178,
  kKeyPgDn = 179,
  kKeyUp = 180,
  kKeyDown = 181,
  kKeyLeft = 191,
  kKeyRight = 192,
  kKeyHome = 196,
  kKeyEnd = 197,
  kKeyCtrlF1 = 200,  // Ctrl-F1..Ctrl-F10 = 200..209
  kKeyShiftTab = 212,
  kKeyCtrlPgDn = 220,
  kKeyCtrlPgUp = 221,
  kKeyIns = 253,
  kKeyDel = 254,
};
constexpr std::uint8_t KeyF(int n) {
  return static_cast<std::uint8_t>(kKeyF1 + n - 1);
}
constexpr std::uint8_t KeyCtrlF(int n) {
  return static_cast<std::uint8_t>(kKeyCtrlF1 + n - 1);
}
constexpr std::uint8_t KeyAltLetter(char c) {
  return static_cast<std::uint8_t>(kKeyAltA + ((c | 0x20) - 'a'));
}
inline constexpr std::uint8_t kKeyAltC = KeyAltLetter('c');

// BIOS scan code -> Key::Ext (0 for keys not in the table).
std::uint8_t FoldScanCode(std::uint8_t scan);
// Key::Ext -> BIOS scan code (0 when none), for scripted keys in tests.
std::uint8_t ScanCodeOf(std::uint8_t keyExt);

// Option codes of an exit-key set.
inline constexpr int kExitContinuesDown = 1;
inline constexpr int kExitStartBlank = 253;
inline constexpr int kExitAtEdges = 254;
inline constexpr int kExitDisplayOnly = 255;

// Option codes steer the field editors and never end them as keys.
constexpr bool IsExitKey(const CharSet& exitKeys, std::uint8_t code) {
  if (code == kExitContinuesDown || code == kExitStartBlank || code == kExitAtEdges ||
      code == kExitDisplayOnly)
    return false;
  return exitKeys.Has(code);
}

// One key as read: its character, and for an extended key (character 0)
// its folded code.
struct Key {
  std::uint8_t Char = 0;
  std::uint8_t Ext = 0;
};

// What a field editor call takes and gives besides its text. The caller
// keeps one for a field, or for the fields it edits in turn.
struct FieldState {
  int StartPos = 1;  // where the cursor starts; back to 1 after each call
  int CursorPos = 1;
  bool Changed = false;
  // The cursor was moved: the content no longer shows as unchanged.
  bool CursorMoved = false;
  // What insert mode pushed off the end of the field.
  Str<1> OverflowChar;
};

Key ReadKeyCode(bool echo);
void StuffKeys(std::string_view text);
// The bell, never a wait: keys that arrive together (typed ahead, pasted)
// ring it once however many of them are refused.
void ErrorBeep();
void Click();

struct ScreenLook;
// Returns the key that ended the field (as the exit options report it).
Key EditField(int x, int y, int width, std::uint8_t labelAttr, std::string_view label,
              std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
              const CharSet& editablePositions, const CharSet& exitKeys, int startMode,
              int caseMode, FieldState& field, const ScreenLook& look);
