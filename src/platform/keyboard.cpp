// The BIOS keyboard buffer in front of the machine's keys: the headless
// script, the terminal, or standard input bytes when there is no terminal.
#include <deque>
#include <string>

#include "platform/keydecode.h"
#include "platform/machine.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kBiosBufferKeys = 15;

struct KeyboardState {
  std::deque<DecodedKey> Bios;
  bool HaveScan = false;  // ReadKey gave 0, the scan follows
  std::uint8_t Scan = 0;
  // The BIOS keyboard flags' Insert state.
  bool Insert = false;
  // The bell has rung for the keys that arrived together with the last one
  // read, and how many of them have been read since.
  bool BurstRang = false;
  int KeysSinceRing = 0;
};
KeyboardState kbd;

}  // namespace

void KeyboardReset() {
  kbd = KeyboardState{};
  CurrentMachine().ResetKeys();
}

bool KeyPressed() {
  if (kbd.HaveScan || !kbd.Bios.empty()) return true;
  // Loops that poll for a key show their progress.
  FlushScreen();
  return CurrentMachine().HasKey(false);
}

std::uint8_t ReadKey() {
  if (kbd.HaveScan) {
    kbd.HaveScan = false;
    return kbd.Scan;
  }
  FlushScreen();
  // Nothing waiting: the program has caught up, this key starts a burst.
  if (kbd.Bios.empty() && !CurrentMachine().HasKey(false))
    kbd.BurstRang = false;
  else if (kbd.BurstRang)
    ++kbd.KeysSinceRing;
  DecodedKey k;
  if (!kbd.Bios.empty()) {
    k = kbd.Bios.front();
    kbd.Bios.pop_front();
  } else {
    k = CurrentMachine().TakeKey();
  }
  if (k.Char == 0) {
    kbd.HaveScan = true;
    kbd.Scan = k.Scan;
  }
  return k.Char;
}

void StuffKeyboard(std::string_view chars) {
  kbd.Bios.clear();
  for (std::size_t i = 0; i < chars.size() && i < kBiosBufferKeys; ++i)
    kbd.Bios.push_back(DecodedKey{static_cast<std::uint8_t>(chars[i]), 0});
}

std::string KeyboardBufferContents() {
  std::string s;
  for (const DecodedKey& k : kbd.Bios) s += static_cast<char>(k.Char);
  return s;
}

bool InsertActive() {
  return kbd.Insert;
}

void SetInsertActive(bool on) {
  kbd.Insert = on;
}

void RingBellOncePerBurst() {
  if (kbd.BurstRang && kbd.KeysSinceRing > 0) return;
  RingBell();
  kbd.BurstRang = true;
  kbd.KeysSinceRing = 0;
}
