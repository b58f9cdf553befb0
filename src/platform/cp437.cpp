/*
 * Translates between CP437 bytes and UTF-8 by way of Unicode code points. ToUtf8 looks a byte up
 * in kGlyph and lets AppendUtf8 encode the result; FromUtf8 runs the other way and silently drops
 * whatever has no CP437 byte.
 */
#include "platform/cp437.h"

namespace cp437 {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    // Control characters keep their meaning on a plain line.
    if (b < 32 || b == 127)
      out += c;
    else
      AppendUtf8(out, kGlyph[b]);
  }
  return out;
}

std::string FromUtf8(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    // DecodeUtf8 must move i even when it fails, or this loop never ends.
    long cp = DecodeUtf8(s, i);
    if (cp < 0) continue;
    int b = FromCodePoint(static_cast<char32_t>(cp));
    if (b >= 0) out += static_cast<char>(b);
  }
  return out;
}

}  // namespace cp437
