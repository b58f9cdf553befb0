// Program end through the exit handler.
#include "platform/platform.h"

[[noreturn]] static void HaltAt(int code, void* where) {
  throw ProgramExit{code, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(where))};
}

// Kept out of line so that the return address is the spot in the caller that ended the program;
// inlined, it would be the caller's own return address. Must does the same.
[[noreturn]] __attribute__((noinline)) void Halt(int code) {
  HaltAt(code, __builtin_return_address(0));
}

__attribute__((noinline)) void Must(int dosError) {
  if (dosError != kErrNone) HaltAt(dosError, __builtin_return_address(0));
}

int RuntimeErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramExit& e) {
    // A normal end and the operator's break still end the program.
    if (e.Code == kExitNormal || e.Code == kExitBreak) throw;
    return e.Code;
  }
  return kErrNone;
}

std::optional<ProgramExit> RunToEnd(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramExit& e) {
    return e;
  }
  return std::nullopt;
}
