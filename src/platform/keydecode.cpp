/*
 * Turns the bytes a terminal sends into BIOS keys, a character plus scan code, one key per call.
 * DecodeKey tries the caller's table of sequences first and then the built-in rules, which branch
 * on the first bytes into CSI, SS3, UTF-8 or Meta, and plain characters. Each result tells how
 * many bytes it used; zero means that more input is needed, and with atEnd set the decoders settle
 * for what is there. Nothing is kept between calls, so the caller holds the pending bytes and
 * removes the used ones.
 */
#include "platform/keydecode.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/scancodes.h"

namespace {

// The bits are those of xterm's modifier parameter less one, so ModsOf can cast instead of
// translating.
enum Mod : unsigned { kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8 };

// BIOS scan codes of an extended key, plain and with one modifier.
struct ScanRow {
  std::uint8_t Plain, Shift, Ctrl, Alt;
};

// The values index kScans, so both must keep the same order. The arrows must also stay in the
// order up, down, right, left, because rxvt's final letters a to d are added to kUp.
enum KeyId : int {
  kF1 = 0,  // .. kF12 = 11
  kUp = 12,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kIns,
  kDel,
  kPgUp,
  kPgDn,
  kNoKey = -1,
};

constexpr ScanRow FunctionRow(int n) {
  using namespace scan;
  return {FKey(n), FKey(n, kShiftF1, kShiftF11), FKey(n, kCtrlF1, kCtrlF11),
          FKey(n, kAltF1, kAltF11)};
}

// In KeyId order; Shift leaves the cursor keys as they are.
constexpr ScanRow kScans[] = {
    FunctionRow(1),
    FunctionRow(2),
    FunctionRow(3),
    FunctionRow(4),
    FunctionRow(5),
    FunctionRow(6),
    FunctionRow(7),
    FunctionRow(8),
    FunctionRow(9),
    FunctionRow(10),
    FunctionRow(11),
    FunctionRow(12),
    {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp},
    {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown},
    {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight},
    {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome},
    {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    {scan::kIns, scan::kIns, scan::kCtrlIns, scan::kAltIns},
    {scan::kDel, scan::kDel, scan::kCtrlDel, scan::kAltDel},
    {scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, scan::kAltPgUp},
    {scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, scan::kAltPgDn},
};

// Final bytes of CSI and SS3 sequences that name a key (xterm, VT220).
struct FinalKey {
  char Final;
  KeyId Key;
};
constexpr FinalKey kFinals[] = {
    {'A', kUp},  {'B', kDown}, {'C', kRight},   {'D', kLeft},    {'H', kHome},
    {'F', kEnd}, {'P', kF1},   {'Q', KeyId(1)}, {'R', KeyId(2)}, {'S', KeyId(3)},
};

// The numbers of "CSI n ~" (VT220, Linux console, tmux/screen, rxvt).
struct TildeKey {
  int Number;
  KeyId Key;
};
constexpr TildeKey kTildes[] = {
    {1, kHome},     {2, kIns},      {3, kDel},      {4, kEnd},       {5, kPgUp},
    {6, kPgDn},     {7, kHome},     {8, kEnd},      {11, KeyId(0)},  {12, KeyId(1)},
    {13, KeyId(2)}, {14, KeyId(3)}, {15, KeyId(4)}, {17, KeyId(5)},  {18, KeyId(6)},
    {19, KeyId(7)}, {20, KeyId(8)}, {21, KeyId(9)}, {23, KeyId(10)}, {24, KeyId(11)},
};

// SS3 keys of the numeric keypad in application mode: the characters they type.
struct KeypadKey {
  char Final;
  char Char;
};
constexpr KeypadKey kKeypad[] = {
    {'M', 13},  {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

// Bounds how far a sequence is followed, so that a garbled one is given up instead of being waited
// for without end.
constexpr std::size_t kLongestSequence = 32;

KeyDecode Key(std::size_t used, std::uint8_t ch, std::uint8_t scan = 0) {
  KeyDecode d;
  d.Used = used;
  d.HasKey = true;
  d.Key = DecodedKey{ch, scan, false};
  return d;
}
// A key with neither character nor scan code: the bytes are used up and the caller still learns
// that something was pressed.
KeyDecode Unknown(std::size_t used) {
  return Key(used, 0, 0);
}
// Bytes that are used up without any key being reported.
KeyDecode NoKey(std::size_t used) {
  KeyDecode d;
  d.Used = used;
  return d;
}
// No bytes used: the caller should come back with the same bytes and more behind them.
KeyDecode Incomplete() {
  return KeyDecode{};
}
KeyDecode Break(std::size_t used) {
  KeyDecode d = Key(used, 3);
  d.Key.Break = true;
  return d;
}

// A control character or a plain character as typed.
KeyDecode Plain(std::size_t used, std::uint8_t c) {
  switch (c) {
    case 3:
      return Break(used);
    case 0:
      return Key(used, 0, 0x03);  // Ctrl-@
    case 8:
    case 127:
      return Key(used, 8);
    case 13:
      return Key(used, 13, kScanEnter);
    case 27:
      return Key(used, 27, kScanEsc);
    default:
      return Key(used, c);
  }
}

KeyDecode ExtendedKey(std::size_t used, KeyId key, unsigned mods) {
  // Alt wins over Ctrl and Ctrl over Shift, as a row has no scan codes for combinations. The key
  // must not be kNoKey, which would index before the table.
  const ScanRow& r = kScans[key];
  std::uint8_t scan = (mods & (kAlt | kMeta)) ? r.Alt
                      : (mods & kCtrl)        ? r.Ctrl
                      : (mods & kShift)       ? r.Shift
                                              : r.Plain;
  return Key(used, 0, scan);
}

bool IsLetter(long c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

KeyDecode AltLetter(std::size_t used, long c) {
  return Key(used, 0, AltLetterScan(static_cast<char>(c)));
}

// A character with modifiers, as kitty's "CSI code;mods u" and xterm's
// modifyOtherKeys "CSI 27;mods;code ~" report it.
KeyDecode ModifiedChar(std::size_t used, long cp, unsigned mods) {
  bool ctrl = mods & kCtrl, alt = mods & (kAlt | kMeta), shift = mods & kShift;
  if (cp == 13) return ctrl ? Key(used, 10, kScanEnter) : Key(used, 13, kScanEnter);
  if (cp == 9)
    return shift ? Key(used, 0, kScanShiftTab) : ctrl || alt ? Unknown(used) : Key(used, 9);
  if (cp == 27) return Key(used, 27, kScanEsc);
  if (cp == 8 || cp == 127) return Key(used, 8);
  if (IsLetter(cp) && alt) return AltLetter(used, cp);
  if (ctrl) {
    // Ctrl keeps the low five bits: 'c' is 99, and 99 & 0x1F = 3, which Plain turns into the
    // break. '@' becomes 0 and so Ctrl-@.
    if (IsLetter(cp) || (cp >= '@' && cp <= '_'))
      return Plain(used, static_cast<std::uint8_t>(cp & 0x1F));
    return Unknown(used);
  }
  if (alt) return Unknown(used);
  if (cp >= 32 && cp < 127) return Key(used, static_cast<std::uint8_t>(cp));
  // A parameter that was left out arrives as -1 and ends here as no key, like a character that
  // CP437 lacks.
  int b = cp >= 128 ? cp437::FromCodePoint(static_cast<char32_t>(cp)) : -1;
  return b >= 0 ? Key(used, static_cast<std::uint8_t>(b)) : NoKey(used);
}

// The parameter is one more than the bits: 6 gives 5, Shift with Ctrl. 1, 0 and a missing
// parameter all mean no modifier.
unsigned ModsOf(int param) {
  return param >= 2 ? static_cast<unsigned>(param - 1) : 0u;
}

// Parameters of a sequence, sub-parameters after ':' ignored; -1 = left out.
struct Params {
  int V[4] = {-1, -1, -1, -1};
  int Count = 0;
  bool Private = false;
  int operator[](int i) const { return i < Count ? V[i] : -1; }
};

// "27;5;99" gives 27, 5, 99 with a count of 3; ";5" gives -1, 5. The -1 lets callers tell a
// parameter left out from a typed 0.
Params ParseParams(std::string_view p) {
  Params r;
  if (!p.empty() && (p[0] == '<' || p[0] == '=' || p[0] == '>' || p[0] == '?')) r.Private = true;
  if (p.empty()) return r;
  bool sub = false;
  r.Count = 1;
  for (char c : p) {
    if (c == ';') {
      sub = false;
      if (r.Count < 4) ++r.Count;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub && r.Count <= 4) {
      int& v = r.V[r.Count - 1];
      v = (v < 0 ? 0 : v) * 10 + (c - '0');
      // Capped at the highest Unicode code point, so that a long run of digits cannot overflow the
      // int.
      if (v > 0x10FFFF) v = 0x10FFFF;
    }
  }
  return r;
}

KeyId FinalToKey(char f) {
  for (const FinalKey& k : kFinals)
    if (k.Final == f) return k.Key;
  return kNoKey;
}

KeyDecode DecodeCsi(std::string_view in, bool atEnd) {
  // in starts with ESC [
  if (in.size() >= 3 && in[2] == '[') {  // Linux console F1..F5
    if (in.size() < 4) return atEnd ? Unknown(in.size()) : Incomplete();
    char c = in[3];
    // ESC [ [ A is F1 and ESC [ [ E is F5. This has to come before the general scan, which would
    // take the second bracket for the final byte.
    return c >= 'A' && c <= 'E' ? ExtendedKey(4, KeyId(c - 'A'), 0) : Unknown(4);
  }
  std::size_t i = 2;
  while (i < in.size() && i <= kLongestSequence && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
  if (i > kLongestSequence) return Unknown(i);
  std::size_t paramEnd = i;
  // rxvt ends modified keys with '$' (Shift); no other key sequence has intermediates.
  if (i < in.size() && in[i] == '$') {
    Params p = ParseParams(in.substr(2, paramEnd - 2));
    // ESC [ 3 $ is Shift with Del.
    for (const TildeKey& t : kTildes)
      if (t.Number == p[0]) return ExtendedKey(i + 1, t.Key, kShift);
    return Unknown(i + 1);
  }
  while (i < in.size() && i <= kLongestSequence && in[i] >= 0x20 && in[i] <= 0x2F) ++i;
  if (i > kLongestSequence) return Unknown(i);
  if (i >= in.size()) {
    return atEnd ? Unknown(in.size()) : Incomplete();
  }
  char final = in[i];
  std::size_t used = i + 1;
  // The offending byte is not used up, so the next call decodes it as the start of a key: of ESC [
  // 1 ESC only three bytes go. Where char is signed, bytes from 0x80 are negative and end here
  // too.
  if (final < 0x40 || final > 0x7E) return Unknown(i);  // broken off by another byte
  if (i != paramEnd) return Unknown(used);
  Params p = ParseParams(in.substr(2, paramEnd - 2));
  if (p.Private) return Unknown(used);
  switch (final) {
    case '~':
      // ESC [ 27;5;99 ~ carries the modifiers second and the character third: Ctrl-C.
      if (p[0] == 27) return ModifiedChar(used, p[2], ModsOf(p[1]));
      for (const TildeKey& t : kTildes)
        if (t.Number == p[0]) return ExtendedKey(used, t.Key, ModsOf(p[1]));
      return Unknown(used);
    case '^':
    case '@':
      // rxvt puts the modifier in the final byte: '^' for Ctrl, '@' for Ctrl with Shift. Both give
      // the Ctrl scan code, since ExtendedKey prefers Ctrl.
      for (const TildeKey& t : kTildes)
        if (t.Number == p[0])
          return ExtendedKey(used, t.Key, final == '^' ? kCtrl : kCtrl | kShift);
      return Unknown(used);
    case 'u':
      return p[0] < 0 ? Unknown(used) : ModifiedChar(used, p[0], ModsOf(p[1]));
    case 'Z':
      return Key(used, 0, kScanShiftTab);
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: Shift with an arrow
      return ExtendedKey(used, KeyId(kUp + (final - 'a')), kShift);
    default: {
      KeyId k = FinalToKey(final);
      if (k == kNoKey) return Unknown(used);
      // Modifiers are the second parameter, or the only one: ESC [ 1;5 A and ESC [ 5 A are both
      // Ctrl-Up.
      int mods = p.Count >= 2 ? p[1] : p[0];
      return ExtendedKey(used, k, ModsOf(mods));
    }
  }
}

KeyDecode DecodeSs3(std::string_view in, bool atEnd) {
  // in starts with ESC O
  std::size_t i = 2;
  while (i < in.size() && i <= kLongestSequence && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';'))
    ++i;
  if (i > kLongestSequence) return Unknown(i);
  if (i >= in.size()) {
    // ESC O with nothing behind it may be Alt-O or the start of a sequence; only the end of input
    // decides for Alt-O.
    if (i == 2) return atEnd ? AltLetter(2, 'O') : Incomplete();
    return atEnd ? Unknown(in.size()) : Incomplete();
  }
  char final = in[i];
  std::size_t used = i + 1;
  // A byte that cannot end the sequence stays for the next call. Directly behind ESC O it shows
  // that Alt-O was typed.
  if (final < 0x40 || final > 0x7E) return i == 2 ? AltLetter(2, 'O') : Unknown(i);
  Params p = ParseParams(in.substr(2, i - 2));
  int mods = p.Count >= 2 ? p[1] : p[0];
  KeyId k = FinalToKey(final);
  if (k != kNoKey) return ExtendedKey(used, k, ModsOf(mods));
  if (final >= 'a' && final <= 'd')  // rxvt: Ctrl with an arrow
    return ExtendedKey(used, KeyId(kUp + (final - 'a')), kCtrl);
  // Goes through Plain so that the keypad's Enter gets the same scan code as the main one.
  for (const KeypadKey& kp : kKeypad)
    if (kp.Final == final) return Plain(used, static_cast<std::uint8_t>(kp.Char));
  return Unknown(used);
}

KeyDecode DecodeUtf8OrMeta(std::string_view in, bool atEnd, bool utf8Locale) {
  unsigned char b = static_cast<unsigned char>(in[0]);
  // The length follows from the first byte. Continuation bytes, 0xC0, 0xC1 and those above 0xF4
  // cannot start a character and count as broken at once.
  std::size_t need = b >= 0xC2 && b <= 0xDF   ? 2
                     : b >= 0xE0 && b <= 0xEF ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
  bool broken = need == 0;
  std::size_t have = 1;
  // Stops before the first byte that does not continue the character, so that byte is left for the
  // next call.
  while (!broken && have < need && have < in.size()) {
    if ((static_cast<unsigned char>(in[have]) & 0xC0) != 0x80)
      broken = true;
    else
      ++have;
  }
  if (!broken && have < need && !atEnd) return Incomplete();
  if (!broken && have == need) {
    std::size_t pos = 0;
    long cp = cp437::DecodeUtf8(in.substr(0, need), pos);
    int c = cp < 0 ? -1 : cp437::FromCodePoint(static_cast<char32_t>(cp));
    return c >= 0 ? Key(need, static_cast<std::uint8_t>(c)) : NoKey(need);
  }
  // A late second byte of an umlaut must not turn its first into Alt-C,
  // which would clear the line.
  if (utf8Locale) return NoKey(have);
  // Not UTF-8: a character with the Meta bit, as terminals set for Alt.
  char plain = static_cast<char>(b & 0x7F);
  // 0xE1 less its top bit is 'a', hence Alt-A. Only this byte is used, even if others seemed to
  // continue it.
  return IsLetter(plain) ? AltLetter(1, plain) : NoKey(1);
}

struct Charset {
  bool Latin1 = false, Utf8 = false;
};

KeyDecode DecodeBuiltIn(std::string_view in, bool atEnd, Charset cs) {
  unsigned char b = static_cast<unsigned char>(in[0]);
  if (b >= 0x80 && cs.Latin1) {
    // Latin-1 codes equal Unicode code points, so no table is needed; 0x80 to 0x9F are control
    // codes and give no key.
    int c = b >= 0xA0 ? cp437::FromCodePoint(static_cast<char32_t>(b)) : -1;
    return c >= 0 ? Key(1, static_cast<std::uint8_t>(c)) : NoKey(1);
  }
  if (b >= 0x80) return DecodeUtf8OrMeta(in, atEnd, cs.Utf8);
  if (b != 27) return Plain(1, b);
  // A lone ESC is the Esc key only once no more bytes are expected, as each sequence starts with
  // it.
  if (in.size() == 1) return atEnd ? Plain(1, 27) : Incomplete();
  char c = in[1];
  if (c == '[') return DecodeCsi(in, atEnd);
  if (c == 'O') return DecodeSs3(in, atEnd);
  // The first ESC is a key by itself; the second stays and may start a sequence.
  if (c == 27) return Plain(1, 27);
  if (IsLetter(c)) return AltLetter(2, c);
  // Alt with any other key: no BIOS key of the table.
  KeyDecode inner = DecodeBuiltIn(in.substr(1), atEnd, cs);
  // The ESC stays pending together with the unfinished character behind it, so Alt is not lost.
  // The second byte is no ESC here, so the recursion goes one level deep.
  if (inner.Used == 0) return inner;
  // Ctrl-C stays a break even with Alt held.
  if (inner.HasKey && inner.Key.Break) return Break(inner.Used + 1);
  return Unknown(inner.Used + 1);
}

}  // namespace

int PendingWaitMs(std::string_view pending, int escDelayMs) {
  // An ESC in front is skipped, so a character begun with Alt gets the longer UTF-8 wait too.
  std::size_t lead = !pending.empty() && pending[0] == 27 ? 1 : 0;
  if (pending.size() > lead) {
    unsigned char b = static_cast<unsigned char>(pending[lead]);
    if (b >= 0xC2 && b <= 0xF4) return std::max(kUtf8WaitMs, escDelayMs);
  }
  return escDelayMs;
}

// An unset or empty setting, or one with a character other than a digit, gives the default; "0" is
// taken as 0. The cap returns as soon as the value passes 60000, before v could overflow.
int EscDelayFrom(const char* setting) {
  if (setting == nullptr || *setting == 0) return kDefaultEscDelayMs;
  long v = 0;
  for (const char* p = setting; *p; ++p) {
    if (*p < '0' || *p > '9') return kDefaultEscDelayMs;
    v = v * 10 + (*p - '0');
    if (v > 60000) return 60000;
  }
  return static_cast<int>(v);
}

std::uint8_t AltLetterScan(char letter) {
  if (letter >= 'a' && letter <= 'z') return scan::kLetters[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return scan::kLetters[letter - 'A'];
  return 0;
}

KeyDecode DecodeKey(std::string_view input, bool atEnd, const KeyTable* extra) {
  if (input.empty()) return Incomplete();
  if (extra && input[0] == 27) {
    const KeySequence* best = nullptr;
    bool longer = false;
    for (const KeySequence& s : extra->Entries) {
      // One-byte entries are passed over, otherwise a bare ESC in the table would swallow the
      // start of every sequence.
      if (s.Bytes.size() < 2 || s.Bytes[0] != 27) continue;
      if (input.starts_with(s.Bytes)) {
        if (!best || s.Bytes.size() > best->Bytes.size()) best = &s;
      } else if (s.Bytes.starts_with(input)) {
        longer = true;
      }
    }
    // While a longer entry could still match, a shorter complete one has to wait; at the end of
    // input the longest complete match wins.
    if (longer && !atEnd) return Incomplete();
    if (best) return Key(best->Bytes.size(), best->Char, best->Scan);
  }
  // Without a table both flags are false: complete UTF-8 characters are still decoded, and other
  // high bytes count as Meta.
  Charset cs;
  if (extra) cs = Charset{extra->Latin1, extra->Utf8};
  return DecodeBuiltIn(input, atEnd, cs);
}

std::vector<DecodedKey> DecodeAllKeys(std::string_view input, const KeyTable* extra) {
  std::vector<DecodedKey> keys;
  while (!input.empty()) {
    KeyDecode d = DecodeKey(input, true, extra);
    // With atEnd set each call should use something; this check keeps the loop from running
    // forever if one does not.
    if (d.Used == 0) break;
    if (d.HasKey) keys.push_back(d.Key);
    input.remove_prefix(d.Used);
  }
  return keys;
}
