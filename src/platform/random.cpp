#include <algorithm>
#include <cstring>
#include <random>

#include "platform/platform.h"

namespace {

bool seeded = false;
std::uint64_t state = 0;

// Once per run: the clock alone repeats for two programs started within the
// same millisecond, so the process adds its own entropy.
void SeedOnce() {
  if (seeded) return;
  std::uint64_t extra = 0;
  if (!SystemRandom(&extra, sizeof extra)) extra = reinterpret_cast<std::uintptr_t>(&extra);
  SeedRandom(ClockTicksMs() ^ extra);
}

// splitmix64
std::uint64_t NextRandom() {
  SeedOnce();
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

bool SystemRandom(void* dest, std::size_t count) {
  try {
    std::random_device device;
    auto* out = static_cast<unsigned char*>(dest);
    while (count > 0) {
      const std::random_device::result_type draw = device();
      const std::size_t n = std::min(count, sizeof draw);
      std::memcpy(out, &draw, n);
      out += n;
      count -= n;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void SeedRandom(std::uint64_t seed) {
  state = seed;
  seeded = true;
}

std::uint32_t RandomBelow(std::uint32_t limit) {
  return static_cast<std::uint32_t>(NextRandom() % limit);
}
