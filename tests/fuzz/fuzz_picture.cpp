// GIF and JPEG headers: the readers on bytes and on a file of the drive.
#include <cstring>
#include <string>

#include "describe/picture.h"
#include "fuzz_support.h"

namespace {

// The result of one reader, copied out with strings of its own so that it outlives the reset of
// the PictureState and can be compared with the file reader's result.
struct PictureValues {
  bool Valid;
  std::uint16_t Height, Width;
  std::string Colours, Type;
  friend bool operator==(const PictureValues&, const PictureValues&) = default;
};

PictureValues Current(const PictureState& p) {
  return {p.PictureInfoValid, p.PictureHeight, p.PictureWidth, std::string(p.PictureColours.sv()),
          std::string(p.PictureType.sv())};
}

void CheckLine(const PictureState& p) {
  // The line becomes a description line of the TIC file and the announcement.
  if (p.PictureInfoValid) FUZZ_CHECK(!HasLineBreak(PictureDescriptionLine(p)));
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  PictureState picture;
  ParseGifHeader(picture, data, size);
  // The size test comes first, so memcmp and the reads of data[6] to data[9] below stay within the
  // input.
  FUZZ_CHECK(!picture.PictureInfoValid || (size >= 12 && std::memcmp(data, "GIF", 3) == 0));
  if (picture.PictureInfoValid) {
    // Both sizes are stored low byte first: the bytes 40h 01h give 0140h, a width of 320.
    FUZZ_CHECK(picture.PictureWidth == (data[6] | data[7] << 8));
    FUZZ_CHECK(picture.PictureHeight == (data[8] | data[9] << 8));
  }
  CheckLine(picture);
  PictureValues gif = Current(picture);

  // A fresh state keeps the GIF result from passing as one of the JPEG reader.
  picture = PictureState{};
  ParseJpegHeader(picture, data, size);
  if (picture.PictureInfoValid) {
    FUZZ_CHECK(bytes.substr(0, 255).find("\xFF\xD8\xFF\xE0") != std::string_view::npos);
    // The explicit length 5 keeps the closing zero byte in the search; without it the view would
    // end at JFIF.
    FUZZ_CHECK(bytes.find(std::string_view("JFIF\0", 5)) != std::string_view::npos);
    FUZZ_CHECK(picture.PictureColours.sv() == "color" ||
               picture.PictureColours.sv() == "greyscaled");
  }
  CheckLine(picture);
  PictureValues jpeg = Current(picture);

  // The file readers see the same bytes.
  FreshDrive(false);
  PutFile("BILD.GIF", bytes);
  PutFile("BILD.JPG", bytes);
  picture = PictureState{};
  FUZZ_CHECK(RunPart([&] { ReadGifInfo(picture, "C:\\BILD.GIF"); }) == -1);
  FUZZ_CHECK(Current(picture) == gif);
  picture = PictureState{};
  FUZZ_CHECK(RunPart([&] { ReadJpegInfo(picture, "C:\\BILD.JPG"); }) == -1);
  FUZZ_CHECK(Current(picture) == jpeg);
}
