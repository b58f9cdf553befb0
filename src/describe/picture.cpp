#include "describe/picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "describe/texts.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kGifHeaderSize = 12;
constexpr std::size_t kJpegSignatureWindow = 255;
// The segments in front of the frame header (JFIF, EXIF with its thumbnail,
// colour profiles, tables) are stepped over by their lengths; this far into
// the file a frame header is still looked for.
constexpr std::uint32_t kJpegWalkLimit = 16u << 20;
constexpr std::size_t kFrameHeaderSize = 10;

std::uint16_t BigEndian16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

bool IsFrameMarker(std::uint8_t m) {
  // C4, C8 and CC share the range but are tables, not frames.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Bytes already in memory.
struct MemoryBytes {
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Read(std::uint32_t pos, std::uint8_t* out, std::size_t n) {
    if (pos >= Size) return 0;
    n = std::min(n, Size - pos);
    std::copy(Data + pos, Data + pos + n, out);
    return n;
  }
};

// A file read in blocks where the walk lands, so segments it steps over are
// never read.
struct FileBytes {
  DosFile& File;
  std::vector<std::uint8_t> Block = std::vector<std::uint8_t>(4096);
  std::uint32_t Start = 0;
  std::size_t Filled = 0;
  std::size_t Read(std::uint32_t pos, std::uint8_t* out, std::size_t n) {
    if (pos < Start || pos + n > Start + Filled) {
      FileSeek(File, pos);
      Start = pos;
      Filled = BlockRead(File, Block.data(), Block.size());
    }
    if (pos >= Start + Filled) return 0;
    n = std::min(n, Start + Filled - pos);
    std::copy(Block.begin() + (pos - Start), Block.begin() + (pos - Start + n), out);
    return n;
  }
};

// Walks the marker segments of the image from pos; true with the frame
// header's bytes, false when the image data starts first or the chain breaks.
template <class Source>
bool FindFrameHeader(Source& src, std::uint32_t pos, std::uint8_t (&frame)[kFrameHeaderSize]) {
  while (pos < kJpegWalkLimit) {
    std::uint8_t m[4];
    std::size_t got = src.Read(pos, m, 4);
    if (got < 2 || m[0] != 0xFF) return false;
    if (m[1] == 0xFF) {
      ++pos;  // fill byte
      continue;
    }
    if (IsFrameMarker(m[1])) return src.Read(pos, frame, kFrameHeaderSize) == kFrameHeaderSize;
    if (m[1] == 0xD9 || m[1] == 0xDA) return false;
    if ((m[1] >= 0xD0 && m[1] <= 0xD8) || m[1] == 0x01) {
      pos += 2;
      continue;
    }
    if (got < 4) return false;
    std::uint16_t length = BigEndian16(m + 2);
    if (length < 2) return false;
    pos += 2u + length;
  }
  return false;
}

// The image is the one that starts first in the file; a JFIF picture inside
// it (the thumbnail of an EXIF block) never answers for it.
template <class Source>
void ParseJpeg(PictureState& picture, Source& src) {
  static constexpr std::uint8_t kStart[] = {0xFF, 0xD8, 0xFF};
  static constexpr std::uint8_t kJfif[] = {'J', 'F', 'I', 'F', 0};
  picture.PictureInfoValid = false;
  std::uint8_t window[kJpegSignatureWindow + 11];
  std::size_t size = src.Read(0, window, sizeof window);
  std::size_t searched = std::min(size, kJpegSignatureWindow);
  std::size_t k = 0;
  while (k + 4 <= searched && !std::equal(kStart, kStart + 3, window + k)) ++k;
  if (k + 4 > searched || window[k + 3] != 0xE0) return;
  if (k + 11 > size || !std::equal(kJfif, kJfif + 5, window + k + 6)) return;
  std::uint8_t frame[kFrameHeaderSize];
  // Without a frame header there is nothing true to say about the picture.
  if (!FindFrameHeader(src, static_cast<std::uint32_t>(k + 2), frame)) return;
  picture.PictureInfoValid = true;
  picture.PictureHeight = BigEndian16(frame + 5);
  picture.PictureWidth = BigEndian16(frame + 7);
  picture.PictureColours = frame[9] < 2 ? GreyPictureText : ColourPictureText;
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
  return ColoursText(count);
}

void ParseGifHeader(PictureState& picture, const std::uint8_t* data, std::size_t size) {
  picture.PictureInfoValid = false;
  if (size < kGifHeaderSize) return;
  picture.PictureType = std::string_view(reinterpret_cast<const char*>(data), 6);
  // The signature ends up in description lines; a broken file's control
  // bytes must not break them.
  for (std::size_t i = 0; i < picture.PictureType.size(); ++i)
    if (static_cast<std::uint8_t>(picture.PictureType[i]) < 32) picture.PictureType[i] = ' ';
  picture.PictureInfoValid = picture.PictureType.sv().starts_with("GIF");
  picture.PictureWidth = static_cast<std::uint16_t>(data[6] | data[7] << 8);
  picture.PictureHeight = static_cast<std::uint16_t>(data[8] | data[9] << 8);
  picture.PictureColours = ColourCountText(data[10]);
}

void ParseJpegHeader(PictureState& picture, const std::uint8_t* data, std::size_t size) {
  MemoryBytes bytes{data, size};
  ParseJpeg(picture, bytes);
}

void ReadGifInfo(PictureState& picture, std::string_view path) {
  std::vector<std::uint8_t> bytes = ReadStart(path, kGifHeaderSize);
  ParseGifHeader(picture, bytes.data(), bytes.size());
}

void ReadJpegInfo(PictureState& picture, std::string_view path) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  FileBytes bytes{f};
  ParseJpeg(picture, bytes);
  FileClose(f);
}

Text PictureDescriptionLine(const PictureState& picture) {
  return picture.PictureType + ": " + std::to_string(picture.PictureHeight) + "x" +
         std::to_string(picture.PictureWidth) + " " + picture.PictureColours;
}
