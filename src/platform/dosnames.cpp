/*
 * Turns host file names into code page 437 and back, and decides which of them have a DOS 8.3
 * shape. DosNameOfHost converts first and checks the shape afterwards; HostNameOf goes the other
 * way and relies on the Raw flag set there. Upper-casing and folded comparison read one constant
 * table, so they agree on which letters are equal.
 */
#include "platform/dosnames.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace {

// Lower-case CP437 letters and their upper-case forms, where CP437 has both.
constexpr std::pair<unsigned char, unsigned char> kCp437Pairs[] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};

// Each byte first maps to itself, then the lower-case letters are overwritten, so a byte without
// an upper-case form stays: 0x61 gives 0x41, 0x84 gives 0x8E, 0xE1 remains 0xE1.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 'a' + 'A');
  for (auto [lower, upper] : kCp437Pairs) t[lower] = upper;
  return t;
}
constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

// Twelve characters of at most three UTF-8 bytes each.
constexpr std::size_t kMaxUtf8NameBytes = 36;

// The CP437 form of valid UTF-8; nothing when a character has none.
std::optional<std::string> Cp437OfUtf8(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // Needs text that passed IsUtf8, as a decoding failure gets no check of its own here.
    // DecodeUtf8 moves i on; the loop has no step.
    const int b = cp437::FromCodePoint(static_cast<char32_t>(cp437::DecodeUtf8(s, i)));
    if (b < 0) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

}  // namespace

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t from = i;
    const long cp = cp437::DecodeUtf8(s, i);
    if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // Only the shortest form: an overlong one could spell "/" or "." in disguise.
    std::string again;
    cp437::AppendUtf8(again, static_cast<char32_t>(cp));
    // C0 AF, if read as 2F, would come back as the single byte 2F and be refused.
    if (s.substr(from, i - from) != again) return false;
  }
  return true;
}

std::string DosTextOfHost(std::string_view text) {
  return IsUtf8(text) ? cp437::FromUtf8(text) : std::string(text);
}

unsigned char DosUpperChar(unsigned char c) {
  return kUpper[c];
}

std::string DosUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return r;
}

int CompareFolded(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = kUpper[static_cast<unsigned char>(a[i])];
    unsigned char y = kUpper[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  // After a common beginning the shorter name comes first: "AB" against "ABC" gives -1.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool IsAsciiName(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsDosUpper(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return kUpper[static_cast<unsigned char>(c)] == static_cast<unsigned char>(c);
  });
}

bool IsDosNameChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c >= 0x80) return true;
  // strchr also finds the terminating zero, so a zero byte is ruled out first.
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool ValidDosName(std::string_view name) {
  // Splits at the first dot; a second one lands in ext and fails the character check, as in
  // "A.B.C". A name ending in its only dot is refused for the empty ext.
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == name.npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != name.npos && (ext.empty() || ext.size() > 3)) return false;
  for (char c : base)
    if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  for (char c : ext)
    if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

bool VisibleDosName(std::string_view name) {
  // The total limit is stricter than the 8.3 check: ".abcdefgh.txt" has 13 characters and is
  // refused, although "abcdefgh.txt" alone would pass.
  if (name.size() > 1 && name[0] == '.' && name != "..")
    return name.size() <= 12 && ValidDosName(name.substr(1));
  return ValidDosName(name);
}

std::optional<HostDosName> DosNameOfHost(std::string_view hostName) {
  // Most names are ASCII, and most long names are cut off here without a copy.
  if (IsAsciiName(hostName)) {
    if (!VisibleDosName(hostName)) return std::nullopt;
    return HostDosName{std::string(hostName), false};
  }
  if (hostName.size() > kMaxUtf8NameBytes) return std::nullopt;
  HostDosName n;
  if (!IsUtf8(hostName)) {
    n.Dos = hostName;
    n.Raw = true;
  } else if (std::optional<std::string> cp = Cp437OfUtf8(hostName)) {
    n.Dos = std::move(*cp);
  } else {
    return std::nullopt;
  }
  // Lengths count in CP437, one byte per character: "übergröß.txt" has a base of 11 bytes in UTF-8
  // but 8 here, and fits.
  if (!VisibleDosName(n.Dos)) return std::nullopt;
  return n;
}

bool VisibleHostName(std::string_view hostName) {
  return DosNameOfHost(hostName).has_value();
}

std::string HostNameOfDos(std::string_view dosName) {
  if (IsAsciiName(dosName)) return std::string(dosName);
  std::string out;
  out.reserve(dosName.size() * 2);
  for (char c : dosName) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      cp437::AppendUtf8(out, cp437::kGlyph[b]);
  }
  return out;
}

std::string HostNameOf(const HostDosName& name) {
  // Raw bytes go back untouched; turning them into UTF-8 would name a different host entry.
  return name.Raw ? name.Dos : HostNameOfDos(name.Dos);
}
