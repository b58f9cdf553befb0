// Joins the CRC-32 values of two pieces of data into the CRC-32 of both one
// after the other, so parts of a file can be summed apart.
#pragma once

#include <cstdint>

// first and second as ZIP and FidoNet TIC files use them (crc32_gzip_refl from
// 0); secondLength is the length of the second piece in bytes.
std::uint32_t Crc32Join(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength);
