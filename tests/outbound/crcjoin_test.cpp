/*
 * Checks that Crc32Join makes the CRC of a whole from the CRCs of two adjoining pieces and the
 * length of the second.
 */
#include "outbound/crcjoin.h"

#include <gtest/gtest.h>
#include <isa-l/crc.h>

#include <random>
#include <string>

namespace {

std::uint32_t Crc(const std::string& s, std::size_t from, std::size_t length) {
  return crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(s.data()) + from, length);
}

TEST(CrcJoin, TwoPiecesGiveTheCrcOfTheWhole) {
  std::mt19937 gen(5);
  std::string data(300001, '\0');
  for (char& c : data) c = static_cast<char>(gen());
  // Cuts at 0 and at the full size leave one piece empty; its CRC is 0 and must not change the
  // other's.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{150000},
                          data.size() - 1, data.size()}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Crc32Join(Crc(data, 0, cut), Crc(data, cut, data.size() - cut), data.size() - cut),
              Crc(data, 0, data.size()));
  }
}

TEST(CrcJoin, TheCheckStringInPieces) {
  const std::string check = "123456789";
  // 0xCBF43926 is the published CRC-32 check value for these nine digits.
  EXPECT_EQ(Crc32Join(Crc(check, 0, 4), Crc(check, 4, 5), 5), 0xCBF43926u);
  EXPECT_EQ(Crc32Join(0, Crc(check, 0, 9), 9), 0xCBF43926u);
}

}  // namespace
