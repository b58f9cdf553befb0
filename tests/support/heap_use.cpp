/*
 * Replaces the global operator new and delete so that two atomic counters follow the bytes in use
 * and their highest level. The allocating operators end in Counted and the freeing ones in
 * Release; both measure the block with malloc_usable_size, so the amount added is the amount taken
 * off later. HeapWatch reads the counters against the level at its making.
 */
#include "heap_use.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};

void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  const std::size_t held = gHeld += malloc_usable_size(p);
  std::size_t peak = gPeak.load();
  // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
  // has stored one at least as high.
  while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  gHeld -= malloc_usable_size(p);
  std::free(p);
}

void* Aligned(std::size_t size, std::align_val_t align) {
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32.
  return Counted(std::aligned_alloc(a, (size + a - 1) / a * a));
}

}  // namespace

HeapWatch::HeapWatch() : before_(gHeld.load()) {
  // All watches share one peak, so making a new watch starts the measurement over.
  gPeak = before_;
}

std::size_t HeapWatch::Held() const {
  const std::size_t held = gHeld.load();
  // Freeing older blocks can bring the level below the start, where the unsigned difference would
  // wrap.
  return held > before_ ? held - before_ : 0;
}

std::size_t HeapWatch::Peak() const {
  return gPeak.load() - before_;
}

// NOLINTBEGIN(misc-new-delete-overloads)
void* operator new(std::size_t size) {
  // malloc(0) may return null, which Counted would take for a failure.
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return Aligned(size == 0 ? 1 : size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Aligned(size == 0 ? 1 : size, align);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
// NOLINTEND(misc-new-delete-overloads)
