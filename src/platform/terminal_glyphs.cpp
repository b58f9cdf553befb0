// CP437 characters in the terminal's character set: UTF-8, or the
// line-drawing set and plain ASCII where the locale has no UTF-8.
#include <cstring>

#include "platform/cp437.h"
#include "platform/frame_writer.h"

namespace {

struct Fallback {
  std::uint8_t Ch;
  char Acs;    // VT100 line-drawing character, 0 for none
  char Ascii;  // what stands in without one
};

// Double and mixed lines become the single ones.
constexpr Fallback kFallbacks[] = {
    {0xB3, 'x', '|'}, {0xB4, 'u', '+'}, {0xB5, 'u', '+'}, {0xB6, 'u', '+'}, {0xB7, 'k', '+'},
    {0xB8, 'k', '+'}, {0xB9, 'u', '+'}, {0xBA, 'x', '|'}, {0xBB, 'k', '+'}, {0xBC, 'j', '+'},
    {0xBD, 'j', '+'}, {0xBE, 'j', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xC1, 'v', '+'},
    {0xC2, 'w', '+'}, {0xC3, 't', '+'}, {0xC4, 'q', '-'}, {0xC5, 'n', '+'}, {0xC6, 't', '+'},
    {0xC7, 't', '+'}, {0xC8, 'm', '+'}, {0xC9, 'l', '+'}, {0xCA, 'v', '+'}, {0xCB, 'w', '+'},
    {0xCC, 't', '+'}, {0xCD, 'q', '='}, {0xCE, 'n', '+'}, {0xCF, 'v', '+'}, {0xD0, 'v', '+'},
    {0xD1, 'w', '+'}, {0xD2, 'w', '+'}, {0xD3, 'm', '+'}, {0xD4, 'm', '+'}, {0xD5, 'l', '+'},
    {0xD6, 'l', '+'}, {0xD7, 'n', '+'}, {0xD8, 'n', '+'}, {0xD9, 'j', '+'}, {0xDA, 'l', '+'},
    {0xB0, 'a', '#'}, {0xB1, 'a', '#'}, {0xB2, 'a', '#'}, {0xDB, '0', '#'}, {0xDC, 0, '#'},
    {0xDD, 0, '#'},   {0xDE, 0, '#'},   {0xDF, 0, '#'},   {0x04, '`', '*'}, {0xF8, 'f', 'o'},
    {0xF1, 'g', '+'}, {0xFA, '~', '.'}, {0xF9, '~', '.'}, {0x07, '~', '*'}, {0x1A, '+', '>'},
    {0x1B, ',', '<'}, {0x18, '-', '^'}, {0x19, '.', 'v'}, {0x10, '+', '>'}, {0x11, ',', '<'},
    {0x1E, '-', '^'}, {0x1F, '.', 'v'}, {0xE3, '{', 'p'}, {0xF3, 'y', '<'}, {0xF2, 'z', '>'},
    {0x9C, '}', 'L'}, {0x00, 0, ' '},   {0xFF, 0, ' '},
};

// Latin letters with marks as their plain letter, from U+00C0 on.
constexpr char kLatinBase[] =
    "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPs"
    "aaaaaaaceeeeiiiidnooooo/ouuuuypy";

const Fallback* FallbackOf(std::uint8_t ch) {
  for (const Fallback& f : kFallbacks)
    if (f.Ch == ch) return &f;
  return nullptr;
}

// The terminal's byte for a VT100 line-drawing character, from its acsc pairs.
char AcsByte(const std::string& pairs, char vt100) {
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == vt100) return pairs[i + 1];
  return 0;
}

}  // namespace

std::string GlyphBytes(std::uint8_t ch, const TermProfile& profile, bool* acs) {
  *acs = false;
  std::string s;
  char32_t cp = cp437::kGlyph[ch];
  if (profile.Utf8) {
    cp437::AppendUtf8(s, cp);
    return s;
  }
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  const Fallback* f = FallbackOf(ch);
  if (f && f->Acs && !profile.EnterAcs.empty()) {
    char b = AcsByte(profile.AcsPairs, f->Acs);
    if (b) {
      *acs = true;
      return std::string(1, b);
    }
  }
  if (f) return std::string(1, f->Ascii);
  if (profile.Latin1 && cp >= 0xA0 && cp <= 0xFF)
    return std::string(1, static_cast<char>(static_cast<unsigned char>(cp)));
  if (cp >= 0xC0 && cp <= 0xFF) return std::string(1, kLatinBase[cp - 0xC0]);
  return "?";
}
