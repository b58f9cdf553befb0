#include "tui/keyboard.h"

#include <array>

#include "platform/platform.h"

std::uint8_t KeyChar = 0;
std::uint8_t KeyExt = 0;
bool InsertMode = false;
int FieldStartPos = 1;
int FieldCursorPos = 1;
bool FieldChanged = false;
bool FieldCursorMoved = false;
Str<1> OverflowChar;

namespace {

struct KeyFold {
  std::uint8_t Scan, Ext;
};

// Alt letters in alphabetical order, by their US key legends.
constexpr std::uint8_t kAltLetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr KeyFold kSingleKeys[] = {
    {0x49, kKeyPgUp},     {0x51, kKeyPgDn},     {0x48, kKeyUp},       {0x50, kKeyDown},
    {0x4B, kKeyLeft},     {0x4D, kKeyRight},    {0x47, kKeyHome},     {0x4F, kKeyEnd},
    {0x0F, kKeyShiftTab}, {0x76, kKeyCtrlPgDn}, {0x84, kKeyCtrlPgUp}, {0x52, kKeyIns},
    {0x53, kKeyDel},
};

constexpr std::array<std::uint8_t, 256> BuildFoldTable() {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 10; ++i) {
    t[0x3B + i] = static_cast<std::uint8_t>(kKeyF1 + i);
    t[0x68 + i] = static_cast<std::uint8_t>(kKeyAltF1 + i);
    t[0x5E + i] = static_cast<std::uint8_t>(kKeyCtrlF1 + i);
  }
  for (int i = 0; i < 26; ++i) t[kAltLetterScans[i]] = static_cast<std::uint8_t>(kKeyAltA + i);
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

void ReadKeyCode(std::uint8_t& key, bool echo) {
  KeyExt = 0;
  std::uint8_t ch = ReadKey();
  if (ch == 0) KeyExt = FoldScanCode(ReadKey());
  key = ch;
  if (echo && ch >= 32 && ch <= 126) {
    char c = static_cast<char>(ch);
    ConWrite(std::string_view(&c, 1));
  }
}

void StuffKeys(std::string_view text) {
  StuffKeyboard(text.substr(0, 15));
}

// The terminal has only its bell; the tones keep their length.
void ErrorBeep() {
  RingBell();
  Delay(140);
  Delay(100);
}

void Click() {
  Delay(40);
}
