#include "platform/machine.h"

namespace {

// Before the terminal machine is linked in and registered: no keys, no
// output, nothing to restore.
class Detached final : public Machine {
 public:
  void ResetKeys() override {}
  bool HasKey(bool) override { return true; }
  DecodedKey TakeKey() override { return DecodedKey{27, kScanEsc}; }
  void CheckBreak() override {}
  bool StartScreen() override { return false; }
  void ShowFrame(bool) override {}
  bool FullScreen() override { return false; }
  void WritePlain(std::string_view) override {}
  void WriteError(std::string_view) override {}
  void Bell() override {}
  void QueueAfterRestore(std::string_view) override {}
  bool HasTerminal() override { return false; }
  void Stop() override {}
};

Detached detached;
Machine* fallback = nullptr;
Machine* current = nullptr;

}  // namespace

Machine& CurrentMachine() {
  if (current) return *current;
  return fallback ? *fallback : detached;
}

void UseMachine(Machine& machine) {
  current = &machine;
}

void SetDefaultMachine(Machine& machine) {
  fallback = &machine;
}

void UseDefaultMachine() {
  current = nullptr;
}
