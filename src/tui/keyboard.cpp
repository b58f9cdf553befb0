/*
 * Reads keys and folds the scan codes of extended ones into the toolkit's own one-byte codes. Two
 * tables built at compile time carry the mapping: BuildFoldTable fills the first, and
 * BuildScanTable inverts it, so a new key is entered only in the first. ReadKeyCode folds through
 * the one, ScanCodeOf goes back through the other.
 */
#include "tui/keyboard.h"

#include <array>

#include "platform/platform.h"
#include "platform/scancodes.h"

namespace {

struct KeyFold {
  std::uint8_t Scan, Ext;
};

constexpr KeyFold kSingleKeys[] = {
    {scan::kPgUp, kKeyPgUp},
    {scan::kPgDn, kKeyPgDn},
    {scan::kUp, kKeyUp},
    {scan::kDown, kKeyDown},
    {scan::kLeft, kKeyLeft},
    {scan::kRight, kKeyRight},
    {scan::kHome, kKeyHome},
    {scan::kEnd, kKeyEnd},
    {scan::kShiftTab, kKeyShiftTab},
    {scan::kCtrlPgDn, kKeyCtrlPgDn},
    {scan::kCtrlPgUp, kKeyCtrlPgUp},
    {scan::kIns, kKeyIns},
    {scan::kDel, kKeyDel},
};

constexpr std::array<std::uint8_t, 256> BuildFoldTable() {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 10; ++i) {
    t[scan::kF1 + i] = static_cast<std::uint8_t>(kKeyF1 + i);
    t[scan::kAltF1 + i] = static_cast<std::uint8_t>(kKeyAltF1 + i);
    t[scan::kCtrlF1 + i] = static_cast<std::uint8_t>(kKeyCtrlF1 + i);
  }
  // F11 and F12 of the enhanced keyboard follow F10.
  t[scan::FKey(11)] = kKeyF11;
  t[scan::FKey(12)] = kKeyF12;
  // kLetters must run from A to Z: index 2 gives 153, which is kKeyAltC.
  for (int i = 0; i < 26; ++i) t[scan::kLetters[i]] = static_cast<std::uint8_t>(kKeyAltA + i);
  for (const KeyFold& k : kSingleKeys) t[k.Scan] = k.Ext;
  return t;
}

constexpr std::array<std::uint8_t, 256> kFoldTable = BuildFoldTable();

constexpr std::array<std::uint8_t, 256> BuildScanTable() {
  std::array<std::uint8_t, 256> t{};
  for (int scan = 1; scan < 256; ++scan)
    if (kFoldTable[scan] != 0) t[kFoldTable[scan]] = static_cast<std::uint8_t>(scan);
  return t;
}

constexpr std::array<std::uint8_t, 256> kScanTable = BuildScanTable();

}  // namespace

std::uint8_t FoldScanCode(std::uint8_t scan) {
  return kFoldTable[scan];
}

std::uint8_t ScanCodeOf(std::uint8_t keyExt) {
  return kScanTable[keyExt];
}

Key ReadKeyCode(bool echo) {
  Key key;
  key.Char = ReadKey();
  // An extended key arrives as a 0 followed by its scan code. The second byte must be read here,
  // or the next call would take it for a character.
  if (key.Char == 0) key.Ext = FoldScanCode(ReadKey());
  if (echo && key.Char >= 32 && key.Char <= 126) {
    char c = static_cast<char>(key.Char);
    ConWrite(std::string_view(&c, 1));
  }
  return key;
}

void StuffKeys(std::string_view text) {
  // The BIOS keyboard buffer holds 15 keys; the rest of a longer text is dropped.
  StuffKeyboard(text.substr(0, 15));
}

// The terminal has only its bell. A wait for the two tones would hold up
// every key behind a refused one: a paste into a full field took minutes.
void ErrorBeep() {
  RingBellOncePerBurst();
}

void Click() {
  Delay(40);
}
