// What the program holds through operator new (every standard container), for
// tests that a structure keeps nothing per entry of a large directory. Only a
// test that calls these counts: linking them replaces operator new.
#pragma once

#include <cstddef>

// The heap from its making on: what is held more now, and the most that was
// held more at once.
class HeapWatch {
 public:
  HeapWatch();
  std::size_t Held() const;
  std::size_t Peak() const;

 private:
  std::size_t before_;
};
