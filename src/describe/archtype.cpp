#include <isa-l/crc.h>

#include <vector>

#include "describe/archiver.h"
#include "platform/platform.h"

namespace {

// Self-extracting stubs are small; the archive starts within this much.
constexpr std::size_t kExeScanLimit = 512 * 1024;
constexpr std::size_t kArjMaxHeader = 2600;
constexpr std::size_t kArjFirstHeaderMin = 30;

struct TypeKey {
  int Code;
  std::string_view Key;
};
constexpr TypeKey kTypeKeys[] = {
    {2, "ZIP"},  {3, "ZOO"},  {4, "LZH"},  {5, "DWC"},  {8, "ARJ"},  {9, "HYP"},
    {14, "SQZ"}, {15, "RAR"}, {16, "PAK"}, {27, "LZH"}, {48, "UC2"},
};

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// An ARJ main header carries the CRC-32 of its basic header, which rules out
// chance occurrences of the two-byte mark in program code. The CRC is the
// only check whose cost grows with the header, so the bytes it may cover in
// one file are limited: a file crafted full of such marks costs no more than
// twice its size, and real program code never comes near the limit.
struct ArjCheck {
  std::size_t Budget;
};

bool IsArjHeader(const std::uint8_t* p, std::size_t left, ArjCheck& check) {
  if (left < 4 || p[0] != 0x60 || p[1] != 0xEA) return false;
  std::size_t size = Le16(p + 2);
  if (size < kArjFirstHeaderMin || size > kArjMaxHeader || left < 4 + size + 4) return false;
  // The header's own size field comes first and never exceeds the header.
  if (p[4] < kArjFirstHeaderMin || p[4] > size) return false;
  if (check.Budget < size) return false;
  check.Budget -= size;
  return crc32_gzip_refl(0, p + 4, size) == Le32(p + 4 + size);
}

bool HasBytes(const std::uint8_t* p, std::size_t left, std::string_view bytes) {
  if (left < bytes.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (p[i] != static_cast<std::uint8_t>(bytes[i])) return false;
  return true;
}

bool IsLzhHeader(const std::uint8_t* p, std::size_t left) {
  if (left < 7 || p[2] != '-' || p[3] != 'l' || p[6] != '-') return false;
  return (p[4] == 'h' && ((p[5] >= '0' && p[5] <= '7') || p[5] == 'd')) ||
         (p[4] == 'z' && (p[5] == 's' || p[5] == '4' || p[5] == '5'));
}

bool IsZooHeader(const std::uint8_t* p, std::size_t left) {
  return HasBytes(p, left, "ZOO ") && left >= 24 && Le32(p + 20) == 0xFDC4A7DCu;
}

int TypeAt(const std::uint8_t* p, std::size_t left, ArjCheck& arj) {
  if (HasBytes(p, left, "PK\x03\x04")) return 2;
  if (IsArjHeader(p, left, arj)) return 8;
  if (IsLzhHeader(p, left)) return 4;
  if (HasBytes(p, left, "Rar!\x1A\x07")) return 15;
  if (IsZooHeader(p, left)) return 3;
  if (HasBytes(p, left, "UC2\x1A")) return 48;
  if (HasBytes(p, left, "HLSQZ")) return 14;
  if (HasBytes(p, left, "\x1AHP%") || HasBytes(p, left, "\x1AST%")) return 9;
  return 0;
}

int ScanRange(const std::uint8_t* data, std::size_t size, std::size_t from, std::size_t to,
              ArjCheck& arj) {
  for (std::size_t i = from; i < to && i < size; ++i)
    if (int code = TypeAt(data + i, size - i, arj)) return code;
  return 0;
}

// Where the DOS program image ends and appended data begins.
std::size_t ImageEnd(const std::uint8_t* data, std::size_t size) {
  if (size < 28 || !(HasBytes(data, size, "MZ") || HasBytes(data, size, "ZM"))) return 0;
  std::size_t pages = Le16(data + 4), lastPage = Le16(data + 2);
  if (pages == 0) return 0;
  std::size_t end = pages * 512 - (lastPage ? 512 - (lastPage & 511) : 0);
  return end < size ? end : 0;
}

}  // namespace

int DetectArchiveType(const std::uint8_t* data, std::size_t size) {
  // The archive normally follows the program image; the stub itself is
  // searched only when nothing was appended.
  std::size_t end = ImageEnd(data, size);
  ArjCheck arj{size + kArjMaxHeader};
  if (int code = ScanRange(data, size, end, size, arj)) return code;
  return ScanRange(data, size, 0, end, arj);
}

int DetectArchiveTypeOfFile(std::string_view path) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  std::vector<std::uint8_t> bytes(kExeScanLimit);
  bytes.resize(BlockRead(f, bytes.data(), kExeScanLimit));
  FileClose(f);
  return DetectArchiveType(bytes.data(), bytes.size());
}

Str<3> ArchiveKeyOfType(int code) {
  for (const TypeKey& t : kTypeKeys)
    if (t.Code == code) return Str<3>(t.Key);
  return "EXE";
}

Str<4> FileExtension(std::string_view path) {
  std::size_t slash = path.find_last_of("\\:");
  std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || dot < name) return Str<4>();
  return Str<4>(path.substr(dot));
}
