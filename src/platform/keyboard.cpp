// The BIOS keyboard buffer in front of the key sources: the headless script,
// the terminal, or standard input bytes when there is no terminal.
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/headless.h"
#include "platform/keydecode.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

namespace {

constexpr std::size_t kBiosBufferKeys = 15;

struct KeyboardState {
  std::deque<DecodedKey> Bios;
  bool HaveScan = false;  // ReadKey gave 0, the scan follows
  std::uint8_t Scan = 0;
  std::string Input;             // undecoded terminal or stdin bytes
  std::deque<DecodedKey> Ready;  // decoded, not yet read
  bool InputEnded = false;
  int EscDelayMs = kDefaultEscDelayMs;
};
KeyboardState kbd;

void Deliver(const DecodedKey& k) {
  if (k.Break) {
    kbd.Ready.clear();
    kbd.Input.clear();
    Halt(kExitBreak);
  }
  kbd.Ready.push_back(k);
}

// Turns buffered bytes into keys; atEnd resolves a sequence still open.
void DecodeInput(bool atEnd) {
  const KeyTable* extra =
      CurrentMachineMode() == MachineMode::Terminal ? TermKeyStrings() : nullptr;
  while (!kbd.Input.empty()) {
    KeyDecode d = DecodeKey(kbd.Input, atEnd, extra);
    if (d.Used == 0) return;
    kbd.Input.erase(0, d.Used);
    if (d.HasKey) Deliver(d.Key);
  }
}

// Reads what the source has; waits up to timeoutMs for a key (negative: until one comes).
void PollSource(int timeoutMs) {
  if (kbd.InputEnded) return;
  bool isTerminal = CurrentMachineMode() == MachineMode::Terminal;
  if (isTerminal) TermEnsureRaw();
  int wait = timeoutMs;
  for (;;) {
    int b = TermReadByte(wait);
    if (b == -2) {
      kbd.InputEnded = true;
      DecodeInput(true);
      return;
    }
    if (b == -1) {
      // The terminal did not finish the sequence in time: take it as it stands.
      if (isTerminal && !kbd.Input.empty()) DecodeInput(true);
      if (!kbd.Ready.empty() || timeoutMs >= 0) return;
      wait = -1;
      continue;
    }
    kbd.Input += static_cast<char>(b);
    DecodeInput(false);
    if (!kbd.Input.empty())
      wait = isTerminal ? PendingWaitMs(kbd.Input, kbd.EscDelayMs) : timeoutMs;
    else if (!kbd.Ready.empty())
      return;
    else
      wait = timeoutMs;
  }
}

bool SourceHasKey(bool wait) {
  switch (CurrentMachineMode()) {
    case MachineMode::Headless:
      return HeadlessHasKey();
    case MachineMode::Terminal:
    case MachineMode::Memory:
      if (kbd.Ready.empty()) PollSource(wait ? -1 : 0);
      return !kbd.Ready.empty() || kbd.InputEnded;
  }
  return false;
}

DecodedKey SourceTake() {
  if (CurrentMachineMode() == MachineMode::Headless) {
    DecodedKey k;
    HeadlessNextKey(k.Char, k.Scan);
    return k;
  }
  while (kbd.Ready.empty()) {
    // Without more input, Escape keys end every dialog.
    if (kbd.InputEnded) return DecodedKey{27, kScanEsc};
    SourceHasKey(true);
  }
  DecodedKey k = kbd.Ready.front();
  kbd.Ready.pop_front();
  return k;
}

}  // namespace

void KeyboardReset() {
  kbd = KeyboardState{};
  kbd.EscDelayMs = EscDelayFrom(std::getenv("ESCDELAY"));
}

bool KeyPressed() {
  if (kbd.HaveScan || !kbd.Bios.empty()) return true;
  // Loops that poll for a key show their progress.
  FlushScreen();
  return SourceHasKey(false);
}

std::uint8_t ReadKey() {
  if (kbd.HaveScan) {
    kbd.HaveScan = false;
    return kbd.Scan;
  }
  FlushScreen();
  DecodedKey k;
  if (!kbd.Bios.empty()) {
    k = kbd.Bios.front();
    kbd.Bios.pop_front();
  } else {
    k = SourceTake();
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
