#include "outbound/crcjoin.h"

#include <array>

// Polynomials over GF(2) modulo the CRC-32 polynomial, in the reflected bit
// order of the CRC itself: bit 31 is x^0, bit 0 is x^31.
namespace {
constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr std::uint32_t kOne = 0x80000000u;  // x^0

constexpr std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t bit = kOne; bit != 0; bit >>= 1) {
    if (a & bit) product ^= b;
    b = (b & 1) ? (b >> 1) ^ kPolynomial : b >> 1;
  }
  return product;
}

// x^(2^n) modulo the polynomial; the sequence repeats every 32 steps, so the
// index wraps for the largest lengths.
constexpr std::array<std::uint32_t, 64> kSquares = [] {
  std::array<std::uint32_t, 64> t{};
  t[0] = kOne >> 1;  // x^1
  for (std::size_t n = 1; n < t.size(); ++n) t[n] = MultiplyModP(t[n - 1], t[n - 1]);
  return t;
}();
}  // namespace

std::uint32_t Crc32Join(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength) {
  // Appending n bytes multiplies the first CRC by x^(8n); the pre- and
  // post-inversion of the two values cancel out in the sum.
  std::uint32_t shift = kOne;
  for (std::size_t n = 3; secondLength != 0; secondLength >>= 1, ++n)
    if (secondLength & 1) shift = MultiplyModP(kSquares[n % kSquares.size()], shift);
  return MultiplyModP(shift, first) ^ second;
}
