// PC BIOS scan codes of the keys the program knows.
#pragma once

#include <cstdint>

namespace scan {

// F1..F10 are consecutive in each of the four forms; F11 and F12 are apart.
inline constexpr std::uint8_t kF1 = 0x3B, kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;
inline constexpr std::uint8_t kF11 = 0x85, kShiftF11 = 0x87, kCtrlF11 = 0x89, kAltF11 = 0x8B;

inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52, kDel = 0x53;
inline constexpr std::uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75;
inline constexpr std::uint8_t kCtrlPgDn = 0x76, kCtrlHome = 0x77, kCtrlPgUp = 0x84;
inline constexpr std::uint8_t kCtrlUp = 0x8D, kCtrlDown = 0x91, kCtrlIns = 0x92, kCtrlDel = 0x93;
inline constexpr std::uint8_t kAltHome = 0x97, kAltUp = 0x98, kAltPgUp = 0x99, kAltLeft = 0x9B;
inline constexpr std::uint8_t kAltRight = 0x9D, kAltEnd = 0x9F, kAltDown = 0xA0, kAltPgDn = 0xA1;
inline constexpr std::uint8_t kAltIns = 0xA2, kAltDel = 0xA3;

// Function key n (1..12) in its plain form and with one modifier.
constexpr std::uint8_t FKey(int n, std::uint8_t first = kF1, std::uint8_t eleventh = kF11) {
  return static_cast<std::uint8_t>(n <= 10 ? first + n - 1 : eleventh + n - 11);
}

// The letter keys a..z by their US legends (Alt with a letter gives these).
inline constexpr std::uint8_t kLetters[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

}  // namespace scan
