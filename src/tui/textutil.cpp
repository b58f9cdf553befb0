/*
 * Pads, trims, folds and transliterates short strings, formats hex digits, and asks the platform
 * layer about files and the program's path. No function keeps state between calls; larger ones
 * lean on smaller ones, as Blanks on RepeatChar, TransliterateUmlauts on GermanLetterPair and
 * ProgramDir on LastPos. Letters beyond ASCII are CP437 bytes, and case folding leaves them as
 * they are.
 */
#include "tui/textutil.h"

#include "platform/platform.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The German special letters and their two-letter forms.
struct LetterPair {
  unsigned char Code;
  std::string_view Pair;
};
constexpr LetterPair kGermanLetters[] = {
    {129, "ue"}, {132, "ae"}, {142, "Ae"}, {148, "oe"}, {153, "Oe"}, {154, "Ue"}, {225, "ss"},
};

// Fills from the last digit back, four bits a step: for 0x2F and N = 2, r[1] becomes F, then r[0]
// becomes 2.
template <std::size_t N>
Str<N> HexDigits(std::uint32_t value) {
  Str<N> r;
  r.resize(N);
  for (std::size_t i = N; i-- > 0; value >>= 4) r[i] = kHexDigits[value & 0xF];
  return r;
}

}  // namespace

std::string_view GermanLetterPair(unsigned char c) {
  for (const LetterPair& l : kGermanLetters)
    if (l.Code == c) return l.Pair;
  return {};
}

Text Blanks(int n) {
  // Clamped here because RepeatChar returns an empty text above 255: Blanks(300) gives 255 blanks,
  // not none.
  return RepeatChar(' ', n > 255 ? 255 : n);
}

Text RepeatChar(char ch, int n) {
  Text r;
  if (n < 1 || n > 255) return r;
  for (int i = 0; i < n; ++i) r += ch;
  return r;
}

Text PadToWidth(std::string_view text, int n) {
  if (n < 0) n = 0;
  Text r = text.substr(0, static_cast<std::size_t>(n));
  r.resize(static_cast<std::size_t>(n));
  // Zero bytes turn into blanks, those inside the given text as well.
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == '\0') r[i] = ' ';
  return r;
}

char UpCaseChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

Text UpperCase(std::string_view text) {
  Text r = text;
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = UpCaseChar(r[i]);
  return r;
}

std::string UpperCaseString(std::string_view text) {
  std::string r(text);
  for (char& c : r) c = UpCaseChar(c);
  return r;
}

bool SameUpperCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCaseChar(a[i]) != UpCaseChar(b[i])) return false;
  return true;
}

Text TrimText(std::string_view text, bool collapse) {
  Text t = text;
  // Tabs go first, so that one at either end is trimmed like a blank.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\t') t[i] = ' ';
  std::string_view s = t.sv();
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!collapse) return Text(s);
  // s starts with a non-blank, so r.back() is asked only once r holds a character.
  Text r;
  for (char c : s)
    if (!(c == ' ' && r.back() == ' ')) r += c;
  return r;
}

Text TransliterateUmlauts(std::string_view text) {
  Text r;
  for (char c : text) {
    char single[1] = {c};
    std::string_view piece = GermanLetterPair(static_cast<unsigned char>(c));
    if (piece.empty()) piece = std::string_view(single, 1);
    // Tested after the lookup: ü (129) has become "ue" by now and passes, while other bytes
    // outside 32..126 are dropped.
    if (piece[0] < 32 || piece[0] > 126) continue;
    if (piece == " " && r.back() == ' ') r.resize(r.size() - 1);
    r += piece;
  }
  // Runs of blanks are already down to one, so removing a single leading blank is enough.
  if (r.at(1) == ' ') r = Copy(r, 2);
  return r;
}

Text BlanksToHardSpaces(std::string_view text) {
  Text r = text;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == ' ') r[i] = '\xFF';
  return r;
}

std::size_t LastPos(char ch, std::string_view text) {
  std::size_t p = text.rfind(ch);
  // Counts from 1, which leaves 0 free for "not found".
  return p == std::string_view::npos ? 0 : p + 1;
}

Text TwoDigits(int n) {
  Text t;
  t += static_cast<char>('0' + (n / 10) % 10);
  t += static_cast<char>('0' + n % 10);
  return t;
}

Str<2> HexByte(std::uint8_t b) {
  return HexDigits<2>(b);
}
Str<4> HexWord(std::uint16_t w) {
  return HexDigits<4>(w);
}
Str<8> HexLong(std::uint32_t l) {
  return HexDigits<8>(l);
}

bool FileExists(std::string_view name) {
  constexpr std::uint8_t kAnyButDirectory =
      kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrVolumeId | kAttrArchive;
  if (name.empty()) return false;
  SearchRec rec;
  return FindFirst(name, kAnyButDirectory, rec) == kErrNone;
}

Text ProgramDir() {
  Text path = Copy(ProgramPath(), 1, 79);
  return Copy(path, 1, LastPos('\\', path));
}

void FlushDisks() {
  DiskReset();
}
