// What the program holds through operator new (every standard container), for
// tests that a structure keeps nothing per entry of a large directory. Only a
// test that calls these counts: linking them replaces operator new.
#pragma once

#include <cstddef>

// The bytes held right now.
std::size_t HeapInUse();
// The most held at once since the last ResetHeapPeak().
std::size_t HeapPeak();
void ResetHeapPeak();
