// The machine on standard input and output: a real terminal, or without one
// the screen in memory and keys from standard input bytes.
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/keydecode.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

namespace {

class TermMachine final : public Machine {
 public:
  void ResetKeys() override {
    keys_ = Keys{};
    keys_.EscDelayMs = EscDelayFrom(std::getenv("ESCDELAY"));
    noKeysLine_.reset();
  }

  // Only keys from standard input that is no terminal can be missing.
  void EndIfNoKeysCome(std::string_view cp437Line) {
    if (!TermActive() && !TermInputIsTty()) noKeysLine_ = std::string(cp437Line);
  }

  bool HasKey(bool wait) override {
    if (keys_.Ready.empty()) PollSource(wait ? -1 : 0);
    return !keys_.Ready.empty() || keys_.InputEnded;
  }

  DecodedKey TakeKey() override {
    while (keys_.Ready.empty()) {
      if (keys_.InputEnded && !keys_.KeyCame && noKeysLine_) {
        WriteError(*noKeysLine_);
        Halt(kExitNoKeys);
      }
      // Without more input, Escape keys end every dialog.
      if (keys_.InputEnded) return DecodedKey{27, kScanEsc};
      HasKey(true);
    }
    DecodedKey k = keys_.Ready.front();
    keys_.Ready.pop_front();
    return k;
  }

  void CheckBreak() override { TermCheckBreak(); }

  bool StartScreen() override {
    if (!TermActive()) return false;
    TermStartFullScreen();
    return true;
  }

  void ShowFrame(bool whole) override {
    if (TermActive()) TermShowFrame(whole);
  }

  bool FullScreen() override { return TermFullScreen(); }

  void WritePlain(std::string_view cp437) override {
    std::string out;
    for (char c : cp437) {
      if (c == 13) continue;  // the terminal's own line end does that
      if (c == 7) {
        Bell();
        continue;
      }
      out += cp437::ToUtf8(std::string_view(&c, 1));
    }
    TermWriteOut(out);
  }

  void WriteError(std::string_view cp437Line) override {
    TermWriteError(cp437::ToUtf8(cp437Line) + "\n");
  }

  // No bell characters in a log or pipe.
  void Bell() override {
    if (TermActive()) TermBell();
  }

  void QueueAfterRestore(std::string_view cp437Line) override {
    TermQueueAfterRestore(cp437::ToUtf8(cp437Line));
  }

  bool HasTerminal() override { return TermActive(); }

  void Stop() override {
    TermRestore();
    TermPrintQueued();
    TermFreeSignals();
  }

 private:
  struct Keys {
    std::string Input;             // undecoded terminal or stdin bytes
    std::deque<DecodedKey> Ready;  // decoded, not yet read
    bool InputEnded = false;
    int EscDelayMs = kDefaultEscDelayMs;
    bool KeyCame = false;  // from the source, since the start
  };

  void Deliver(const DecodedKey& k) {
    if (k.Break) {
      keys_.Ready.clear();
      keys_.Input.clear();
      Halt(kExitBreak);
    }
    keys_.KeyCame = true;
    keys_.Ready.push_back(k);
  }

  // Turns buffered bytes into keys; atEnd resolves a sequence still open.
  void DecodeInput(bool atEnd) {
    const KeyTable* extra = TermKeyStrings();
    while (!keys_.Input.empty()) {
      KeyDecode d = DecodeKey(keys_.Input, atEnd, extra);
      if (d.Used == 0) return;
      keys_.Input.erase(0, d.Used);
      if (d.HasKey) Deliver(d.Key);
    }
  }

  // Reads what the source has; waits up to timeoutMs for a key (negative:
  // until one comes).
  void PollSource(int timeoutMs) {
    if (keys_.InputEnded) return;
    bool isTerminal = TermActive();
    if (isTerminal) TermEnsureRaw();
    int wait = timeoutMs;
    for (;;) {
      int b = TermReadByte(wait);
      if (b == -2) {
        keys_.InputEnded = true;
        DecodeInput(true);
        return;
      }
      if (b == -1) {
        // The terminal did not finish the sequence in time: take it as it stands.
        if (isTerminal && !keys_.Input.empty()) DecodeInput(true);
        if (!keys_.Ready.empty() || timeoutMs >= 0) return;
        wait = -1;
        continue;
      }
      keys_.Input += static_cast<char>(b);
      DecodeInput(false);
      if (!keys_.Input.empty())
        wait = isTerminal ? PendingWaitMs(keys_.Input, keys_.EscDelayMs) : timeoutMs;
      else if (!keys_.Ready.empty())
        return;
      else
        wait = timeoutMs;
    }
  }

  Keys keys_;
  std::optional<std::string> noKeysLine_;  // the line of a run that expects keys
};

TermMachine terminalMachine;
const bool kRegistered = (SetDefaultMachine(terminalMachine), true);

}  // namespace

Machine& TerminalMachine() {
  (void)kRegistered;
  return terminalMachine;
}

void EndIfNoKeysCome(std::string_view cp437Line) {
  terminalMachine.EndIfNoKeysCome(cp437Line);
}
