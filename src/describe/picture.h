// Picture information: size and colours from the header of a GIF or JPEG
// file, for a one-line description of a picture that has no FILE_ID.DIZ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

// Left for the callers; they keep their values until the next picture is read.
struct PictureState {
  Str<6> PictureType;
  std::uint16_t PictureHeight = 0;
  std::uint16_t PictureWidth = 0;
  Str<16> PictureColours;
  bool PictureInfoValid = false;
};

// The header readers on bytes already read (the whole file or its start).
void ParseGifHeader(PictureState& picture, const std::uint8_t* data, std::size_t size);
void ParseJpegHeader(PictureState& picture, const std::uint8_t* data, std::size_t size);

// The readers on a file; a file too short for its header is not recognised.
void ReadGifInfo(PictureState& picture, std::string_view path);
void ReadJpegInfo(PictureState& picture, std::string_view path);

// "256 Farben" from the packed byte of the GIF screen descriptor.
Str<16> ColourCountText(std::uint8_t packed);

// Type, height, width and colours as one line, e.g. "GIF89a: 480x640 256 Farben".
Text PictureDescriptionLine(const PictureState& picture);
