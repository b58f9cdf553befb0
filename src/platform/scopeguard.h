// Clean-up on the way out of a scope: at its end, at an early return and at
// a program end that unwinds through it, unless dismissed before.
#pragma once

#include <utility>

template <typename CleanUp>
class ScopeGuard {
 public:
  explicit ScopeGuard(CleanUp cleanUp) : Work(std::move(cleanUp)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() {
    if (Armed) Work();
  }
  // The clean-up is no longer needed: the work it would undo has been kept.
  void Dismiss() { Armed = false; }

 private:
  CleanUp Work;
  bool Armed = true;
};
