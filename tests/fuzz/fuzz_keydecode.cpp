// Terminal input bytes to keys: the whole buffer at once, and byte by byte
// as a slow terminal delivers them.
#include <string>

#include "fuzz_support.h"
#include "platform/keydecode.h"

namespace {

// Every sequence has a length limit: by this many bytes the decoder must
// have decided, or a stream of junk is held back for ever.
constexpr std::size_t kDecideWithin = 64;

// Key strings as a terminfo entry gives them, tried before the built-in forms.
const KeyTable kTerminfo{{
    {"\x1bOP", 0, 0x3B},
    {"\x1b[11~", 0, 0x3B},
    {"\x1b[1;5A", 0, 0x8D},
    {"\x1b[Z", 0, 0x0F},
    {"\x1b[[A", 0, 0x3B},
}};

void WholeBuffer(std::string_view in, const KeyTable* extra) {
  std::string_view rest = in;
  while (!rest.empty()) {
    KeyDecode d = DecodeKey(rest, true, extra);
    // Nothing more is coming: every byte must be taken.
    FUZZ_CHECK(d.Used >= 1 && d.Used <= rest.size());
    FUZZ_CHECK(!d.HasKey || !d.Key.Break || d.Key.Char == 3);
    rest.remove_prefix(d.Used);
  }
  std::size_t keys = DecodeAllKeys(in, extra).size();
  FUZZ_CHECK(keys <= in.size());
}

void ByteByByte(std::string_view in, const KeyTable* extra) {
  std::string pending;
  for (char c : in) {
    pending += c;
    for (;;) {
      KeyDecode d = DecodeKey(pending, false, extra);
      if (d.Used == 0) {
        FUZZ_CHECK(pending.size() < kDecideWithin);
        break;
      }
      FUZZ_CHECK(d.Used <= pending.size());
      pending.erase(0, d.Used);
      if (pending.empty()) break;
    }
  }
  // The Esc timeout: what is left is taken as it stands.
  while (!pending.empty()) {
    KeyDecode d = DecodeKey(pending, true, extra);
    FUZZ_CHECK(d.Used >= 1 && d.Used <= pending.size());
    pending.erase(0, d.Used);
  }
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  for (const KeyTable* extra : {static_cast<const KeyTable*>(nullptr), &kTerminfo}) {
    WholeBuffer(in, extra);
    ByteByByte(in, extra);
  }
}
