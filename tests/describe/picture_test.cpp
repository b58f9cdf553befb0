// GIF and JPEG headers: size and colours, and files that are no pictures.
#include "describe/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "describe_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Gif(const char* signature, int width, int height, std::uint8_t packed) {
  Bytes b(signature, signature + 6);
  for (int v : {width & 0xFF, width >> 8, height & 0xFF, height >> 8}) b.push_back(v);
  b.push_back(packed);
  b.push_back(0);  // background colour
  b.push_back(0);  // aspect ratio
  return b;
}

void Append(Bytes& b, std::initializer_list<int> bytes) {
  for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
}

void Segment(Bytes& b, int marker, const Bytes& payload) {
  std::size_t length = payload.size() + 2;
  Append(b, {0xFF, marker, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)});
  b.insert(b.end(), payload.begin(), payload.end());
}

// A JFIF file: APP0, optional segments, the frame header, start of scan.
Bytes Jpeg(int width, int height, int components, const Bytes& before = {}, int app = 0xE0) {
  Bytes b = {0xFF, 0xD8};
  Segment(b, app, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  b.insert(b.end(), before.begin(), before.end());
  Bytes frame = {8,
                 static_cast<std::uint8_t>(height >> 8),
                 static_cast<std::uint8_t>(height),
                 static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(width),
                 static_cast<std::uint8_t>(components)};
  for (int c = 1; c <= components; ++c) Append(frame, {c, 0x11, 0});
  Segment(b, 0xC0, frame);
  Segment(b, 0xDA, {1, 1, 0, 0, 0x3F, 0});
  return b;
}

// A quantisation table whose values fall in C0..CF, where a search for the
// first such byte would take the table for a frame header.
Bytes TableFullOfFrameBytes() {
  Bytes payload(65, 0xC5);
  payload[0] = 0;
  Bytes b;
  Segment(b, 0xDB, payload);
  return b;
}

TEST(GifHeader, SizeColoursAndDescriptionLine) {
  PictureState picture;
  struct Case {
    const char* signature;
    int width, height;
    std::uint8_t packed;
    const char* line;
  } cases[] = {
      {"GIF89a", 640, 480, 0xF7, "GIF89a: 480x640 256 Farben"},
      {"GIF87a", 320, 200, 0x80, "GIF87a: 200x320 2 Farben"},
      {"GIF87a", 1, 65535, 0x88, "GIF87a: 65535x1 2 Farben"},
      {"GIF89a", 300, 2, 0xF3, "GIF89a: 2x300 16 Farben"},
      // The line goes into descriptions: control bytes of a broken
      // signature must not break it.
      {"GIF\r\n\x1a", 1, 1, 0x80, "GIF   : 1x1 2 Farben"},
  };
  for (const Case& c : cases) {
    picture = PictureState{};
    Bytes b = Gif(c.signature, c.width, c.height, c.packed);
    ParseGifHeader(picture, b.data(), b.size());
    EXPECT_TRUE(picture.PictureInfoValid) << c.line;
    EXPECT_EQ(picture.PictureWidth, c.width);
    EXPECT_EQ(picture.PictureHeight, c.height);
    EXPECT_EQ(PictureDescriptionLine(picture).str(), c.line);
  }
}

TEST(GifHeader, NotAGifOrTooShort) {
  PictureState picture;
  Bytes png = Gif("\x89PNG\r\n", 10, 10, 0xF7);
  ParseGifHeader(picture, png.data(), png.size());
  EXPECT_FALSE(picture.PictureInfoValid);
  Bytes shortGif = Gif("GIF89a", 640, 480, 0xF7);
  ParseGifHeader(picture, shortGif.data(), 9);
  EXPECT_FALSE(picture.PictureInfoValid);
}

TEST(JpegHeader, GreyscaleAndColour) {
  PictureState picture;
  struct Case {
    int width, height, components;
    const char* line;
  } cases[] = {
      {640, 480, 1, "JPG: 480x640 greyscaled"},
      {1024, 768, 3, "JPG: 768x1024 color"},
      {17, 4097, 4, "JPG: 4097x17 color"},
  };
  for (const Case& c : cases) {
    picture = PictureState{};
    Bytes b = Jpeg(c.width, c.height, c.components);
    ParseJpegHeader(picture, b.data(), b.size());
    picture.PictureType = "JPG";
    EXPECT_TRUE(picture.PictureInfoValid);
    EXPECT_EQ(PictureDescriptionLine(picture).str(), c.line);
  }
}

TEST(JpegHeader, FrameFoundBehindTablesAndLargeSegments) {
  PictureState picture;
  // Table bytes that look like frame codes are skipped.
  Bytes tables = Jpeg(800, 600, 3, TableFullOfFrameBytes());
  ParseJpegHeader(picture, tables.data(), tables.size());
  EXPECT_TRUE(picture.PictureInfoValid);
  EXPECT_EQ(picture.PictureWidth, 800);
  EXPECT_EQ(picture.PictureHeight, 600);
  // A comment pushes the frame header far beyond the first 255 bytes.
  Bytes comment;
  Segment(comment, 0xFE, Bytes(3000, 'x'));
  Bytes far = Jpeg(50, 40, 1, comment);
  ParseJpegHeader(picture, far.data(), far.size());
  EXPECT_TRUE(picture.PictureInfoValid);
  EXPECT_EQ(picture.PictureWidth, 50);
  EXPECT_EQ(picture.PictureColours.str(), "greyscaled");
}

// An EXIF block carrying a small JFIF thumbnail, as cameras write it.
Bytes ExifWithThumbnail() {
  Bytes payload = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8};
  Bytes thumbnail = Jpeg(160, 120, 3);
  Append(thumbnail, {0xFF, 0xD9});
  payload.insert(payload.end(), thumbnail.begin(), thumbnail.end());
  Bytes b;
  Segment(b, 0xE1, payload);
  return b;
}

// The size is the main image's, never a thumbnail's: a file that starts
// with EXIF is no JFIF picture, and a thumbnail inside a JFIF file is stepped
// over with its block.
TEST(JpegHeader, ThumbnailsNeverAnswerForThePicture) {
  PictureState picture;
  Bytes exifFirst = {0xFF, 0xD8};
  Bytes exif = ExifWithThumbnail();
  exifFirst.insert(exifFirst.end(), exif.begin(), exif.end());
  Bytes main = Jpeg(1600, 1200, 3);
  exifFirst.insert(exifFirst.end(), main.begin() + 2 + 18, main.end());  // its frame and scan
  ParseJpegHeader(picture, exifFirst.data(), exifFirst.size());
  EXPECT_FALSE(picture.PictureInfoValid)
      << "taken for " << picture.PictureHeight << "x" << picture.PictureWidth;

  Bytes jfif = Jpeg(1600, 1200, 3, ExifWithThumbnail());
  ParseJpegHeader(picture, jfif.data(), jfif.size());
  EXPECT_TRUE(picture.PictureInfoValid);
  picture.PictureType = "JPG";
  EXPECT_EQ(PictureDescriptionLine(picture).str(), "JPG: 1200x1600 color");
}

TEST(JpegHeader, NotRecognised) {
  PictureState picture;
  picture.PictureWidth = 7;
  Bytes exif = Jpeg(640, 480, 3, {}, 0xE1);
  ParseJpegHeader(picture, exif.data(), exif.size());
  EXPECT_FALSE(picture.PictureInfoValid) << "EXIF instead of JFIF";

  Bytes noJfif = Jpeg(640, 480, 3);
  noJfif[6] = 'X';
  ParseJpegHeader(picture, noJfif.data(), noJfif.size());
  EXPECT_FALSE(picture.PictureInfoValid);

  // JFIF, but the image data starts before any frame header.
  Bytes b = {0xFF, 0xD8};
  Segment(b, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  Segment(b, 0xDA, {1, 1, 0, 0, 0x3F, 0});
  ParseJpegHeader(picture, b.data(), b.size());
  EXPECT_FALSE(picture.PictureInfoValid);

  // The frame header is cut off by the end of the file.
  Bytes cut = Jpeg(640, 480, 3);
  ParseJpegHeader(picture, cut.data(), 26);
  EXPECT_FALSE(picture.PictureInfoValid);
  EXPECT_EQ(picture.PictureWidth, 7) << "values of an unrecognised file stay";
}

class PictureFiles : public DescribeTest {
 protected:
  PictureState picture;
};

TEST_F(PictureFiles, ShortFilesAreNotRecognisedAndDoNotEndTheProgram) {
  WriteFile("IN/TINY.GIF", "GIF89");
  WriteFile("IN/TINY.JPG", std::string("\xFF\xD8\xFF\xE0\x00", 5));
  WriteFile("IN/EMPTY.JPG", "");
  EXPECT_NO_THROW(ReadGifInfo(picture, "C:\\IN\\TINY.GIF"));
  EXPECT_FALSE(picture.PictureInfoValid);
  EXPECT_NO_THROW(ReadJpegInfo(picture, "C:\\IN\\TINY.JPG"));
  EXPECT_FALSE(picture.PictureInfoValid);
  EXPECT_NO_THROW(ReadJpegInfo(picture, "C:\\IN\\EMPTY.JPG"));
  EXPECT_FALSE(picture.PictureInfoValid);
}

TEST_F(PictureFiles, ReadsFromFiles) {
  Bytes gif = Gif("GIF89a", 640, 480, 0xF7);
  WriteFile("IN/PIC.GIF", std::string(gif.begin(), gif.end()));
  ReadGifInfo(picture, "C:\\IN\\PIC.GIF");
  EXPECT_TRUE(picture.PictureInfoValid);
  EXPECT_EQ(PictureDescriptionLine(picture).str(), "GIF89a: 480x640 256 Farben");

  Bytes jpg = Jpeg(800, 600, 1, TableFullOfFrameBytes());
  WriteFile("IN/PIC.JPG", std::string(jpg.begin(), jpg.end()));
  ReadJpegInfo(picture, "C:\\IN\\PIC.JPG");
  EXPECT_TRUE(picture.PictureInfoValid);
  EXPECT_EQ(picture.PictureHeight, 600);
  EXPECT_EQ(picture.PictureColours.str(), "greyscaled");
}

// Colour profiles and EXIF blocks may fill the first few hundred KiB; the
// frame header behind them is still found, and the picture data itself is
// not read.
TEST_F(PictureFiles, FrameHeaderFarIntoTheFile) {
  Bytes profiles = ExifWithThumbnail();
  for (int i = 0; i < 6; ++i) Segment(profiles, 0xE2, Bytes(65000, static_cast<std::uint8_t>(i)));
  Bytes jpg = Jpeg(1600, 1200, 3, profiles);
  ASSERT_GT(jpg.size(), 256u * 1024);
  jpg.resize(jpg.size() + 4 * 1024 * 1024, 0x55);
  WriteFile("IN/BIG.JPG", std::string(jpg.begin(), jpg.end()));
  ReadJpegInfo(picture, "C:\\IN\\BIG.JPG");
  EXPECT_TRUE(picture.PictureInfoValid);
  EXPECT_EQ(picture.PictureWidth, 1600);
  EXPECT_EQ(picture.PictureHeight, 1200);
}

}  // namespace
