#include "describe/picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"

Str<6> PictureType;
std::uint16_t PictureHeight = 0;
std::uint16_t PictureWidth = 0;
Str<16> PictureColours;
bool PictureInfoValid = false;

namespace {

constexpr std::size_t kGifHeaderSize = 12;
constexpr std::size_t kJpegSignatureWindow = 255;
// Room for the segments in front of the frame header (JFIF, EXIF, tables).
constexpr std::size_t kJpegReadLimit = 256 * 1024;

std::uint16_t BigEndian16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

bool IsFrameMarker(std::uint8_t m) {
  // C4, C8 and CC share the range but are tables, not frames.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the marker segments from pos; the offset of the frame marker's FF
// byte, or size when the image data starts first or the chain breaks.
std::size_t FindFrameHeader(const std::uint8_t* data, std::size_t size, std::size_t pos) {
  while (pos + 1 < size) {
    if (data[pos] != 0xFF) return size;
    std::uint8_t marker = data[pos + 1];
    if (marker == 0xFF) {
      ++pos;  // fill byte
      continue;
    }
    if (IsFrameMarker(marker)) return pos;
    if (marker == 0xD9 || marker == 0xDA) return size;
    if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
      pos += 2;
      continue;
    }
    if (pos + 3 >= size) return size;
    std::uint16_t length = BigEndian16(data + pos + 2);
    if (length < 2) return size;
    pos += 2 + length;
  }
  return size;
}

std::vector<std::uint8_t> ReadStart(std::string_view path, std::size_t limit) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  std::vector<std::uint8_t> bytes(limit);
  bytes.resize(BlockRead(f, bytes.data(), limit));
  FileClose(f);
  return bytes;
}

}  // namespace

Str<16> ColourCountText(std::uint8_t packed) {
  unsigned count = 2u << (packed & 7);
  return Str<16>(std::to_string(count) + " Farben");
}

void ParseGifHeader(const std::uint8_t* data, std::size_t size) {
  PictureInfoValid = false;
  if (size < kGifHeaderSize) return;
  PictureType = std::string_view(reinterpret_cast<const char*>(data), 6);
  // The signature ends up in description lines; a broken file's control
  // bytes must not break them.
  for (std::size_t i = 0; i < PictureType.size(); ++i)
    if (static_cast<std::uint8_t>(PictureType[i]) < 32) PictureType[i] = ' ';
  PictureInfoValid = PictureType.sv().starts_with("GIF");
  PictureWidth = static_cast<std::uint16_t>(data[6] | data[7] << 8);
  PictureHeight = static_cast<std::uint16_t>(data[8] | data[9] << 8);
  PictureColours = ColourCountText(data[10]);
}

void ParseJpegHeader(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kApp0[] = {0xFF, 0xD8, 0xFF, 0xE0};
  static constexpr std::uint8_t kJfif[] = {'J', 'F', 'I', 'F', 0};
  PictureInfoValid = false;
  std::size_t window = std::min(size, kJpegSignatureWindow);
  std::size_t k = 0;
  while (k + 4 <= window && !std::equal(kApp0, kApp0 + 4, data + k)) ++k;
  if (k + 4 > window) return;
  if (k + 11 > size || !std::equal(kJfif, kJfif + 5, data + k + 6)) return;
  std::size_t frame = FindFrameHeader(data, size, k + 2);
  // Without a frame header there is nothing true to say about the picture.
  if (frame + 10 > size) return;
  PictureInfoValid = true;
  PictureHeight = BigEndian16(data + frame + 5);
  PictureWidth = BigEndian16(data + frame + 7);
  PictureColours = data[frame + 9] < 2 ? "greyscaled" : "color";
}

void ReadGifInfo(std::string_view path) {
  std::vector<std::uint8_t> bytes = ReadStart(path, kGifHeaderSize);
  ParseGifHeader(bytes.data(), bytes.size());
}

void ReadJpegInfo(std::string_view path) {
  std::vector<std::uint8_t> bytes = ReadStart(path, kJpegReadLimit);
  ParseJpegHeader(bytes.data(), bytes.size());
}

Text PictureDescriptionLine() {
  return PictureType + ": " + std::to_string(PictureHeight) + "x" + std::to_string(PictureWidth) +
         " " + PictureColours;
}
