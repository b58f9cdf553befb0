// GIF and JPEG headers: the readers on bytes and on a file of the drive.
#include <cstring>
#include <string>

#include "describe/picture.h"
#include "fuzz_support.h"

namespace {

struct PictureValues {
  bool Valid;
  std::uint16_t Height, Width;
  std::string Colours, Type;
  friend bool operator==(const PictureValues&, const PictureValues&) = default;
};

PictureValues Current() {
  return {PictureInfoValid, PictureHeight, PictureWidth, std::string(PictureColours.sv()),
          std::string(PictureType.sv())};
}

void Forget() {
  PictureInfoValid = false;
  PictureHeight = PictureWidth = 0;
  PictureColours.clear();
  PictureType.clear();
}

void CheckLine() {
  // The line becomes a description line of the TIC file and the announcement.
  if (PictureInfoValid) FUZZ_CHECK(!HasLineBreak(PictureDescriptionLine()));
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  Forget();
  ParseGifHeader(data, size);
  FUZZ_CHECK(!PictureInfoValid || (size >= 12 && std::memcmp(data, "GIF", 3) == 0));
  if (PictureInfoValid) {
    FUZZ_CHECK(PictureWidth == (data[6] | data[7] << 8));
    FUZZ_CHECK(PictureHeight == (data[8] | data[9] << 8));
  }
  CheckLine();
  PictureValues gif = Current();

  Forget();
  ParseJpegHeader(data, size);
  if (PictureInfoValid) {
    FUZZ_CHECK(bytes.substr(0, 255).find("\xFF\xD8\xFF\xE0") != std::string_view::npos);
    FUZZ_CHECK(bytes.find(std::string_view("JFIF\0", 5)) != std::string_view::npos);
    FUZZ_CHECK(PictureColours.sv() == "color" || PictureColours.sv() == "greyscaled");
  }
  CheckLine();
  PictureValues jpeg = Current();

  // The file readers see the same bytes.
  FreshDrive(false);
  PutFile("BILD.GIF", bytes);
  PutFile("BILD.JPG", bytes);
  Forget();
  FUZZ_CHECK(RunPart([] { ReadGifInfo("C:\\BILD.GIF"); }) == -1);
  FUZZ_CHECK(Current() == gif);
  Forget();
  FUZZ_CHECK(RunPart([] { ReadJpegInfo("C:\\BILD.JPG"); }) == -1);
  FUZZ_CHECK(Current() == jpeg);
}
