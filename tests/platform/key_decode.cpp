// Terminal bytes to BIOS keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keydecode.h"

// Readable keys in failure messages.
void PrintTo(const DecodedKey& k, std::ostream* os) {
  *os << "(" << int(k.Char) << ", 0x" << std::hex << int(k.Scan) << std::dec
      << (k.Break ? ", break)" : ")");
}

namespace {

// A plain character carries scan code 0, which keeps it distinct from keys that have the same
// character but a scan code of their own.
DecodedKey Ch(int c) {
  return DecodedKey{static_cast<std::uint8_t>(c), 0, false};
}
// An extended key has character 0 and is told apart by its scan code. Ext(0) is what an unknown
// sequence turns into.
DecodedKey Ext(int scan) {
  return DecodedKey{0, static_cast<std::uint8_t>(scan), false};
}
DecodedKey Esc() {
  return DecodedKey{27, 0x01, false};
}
// Enter and Ctrl-Enter share scan code 0x1C and differ in the character, 13 or 10. Ctrl-J also
// gives 10 but has scan code 0, so comparing characters alone would confuse it with Ctrl-Enter.
DecodedKey Enter() {
  return DecodedKey{13, 0x1C, false};
}
DecodedKey CtrlEnter() {
  return DecodedKey{10, 0x1C, false};
}

// Keys must list everything the bytes produce, in order. A stray byte that leaks out as an extra
// key makes the comparison fail.
struct Case {
  const char* Name;
  std::string Bytes;
  std::vector<DecodedKey> Keys;
};

// In the xterm forms the number after the semicolon is the modifier: 2 Shift, 3 Alt, 5 Ctrl.
// Function keys count up from a base for each modifier: F1 is 0x3B plain, 0x54 with Shift, 0x5E
// with Ctrl and 0x68 with Alt, so Ctrl-F5 is 0x5E + 4 = 0x62. The Alt-digit string is split in two
// because a hex escape would take the 5 as one more of its digits.
const Case kCases[] = {
    // xterm
    {"xterm F1 (SS3)", "\x1bOP", {Ext(0x3B)}},
    {"xterm F4 (SS3)", "\x1bOS", {Ext(0x3E)}},
    {"xterm Ctrl-F2", "\x1b[1;5Q", {Ext(0x5F)}},
    {"xterm Shift-F1", "\x1b[1;2P", {Ext(0x54)}},
    {"xterm Alt-F1", "\x1b[1;3P", {Ext(0x68)}},
    {"xterm F5", "\x1b[15~", {Ext(0x3F)}},
    {"xterm Ctrl-F5", "\x1b[15;5~", {Ext(0x62)}},
    {"xterm F10", "\x1b[21~", {Ext(0x44)}},
    {"xterm Alt-F10", "\x1b[21;3~", {Ext(0x71)}},
    {"xterm Ctrl-F10", "\x1b[21;5~", {Ext(0x67)}},
    {"xterm Shift-F10", "\x1b[21;2~", {Ext(0x5D)}},
    {"xterm Ctrl-PgUp", "\x1b[5;5~", {Ext(0x84)}},
    {"xterm Ctrl-PgDn", "\x1b[6;5~", {Ext(0x76)}},
    {"xterm PgUp PgDn", "\x1b[5~\x1b[6~", {Ext(0x49), Ext(0x51)}},
    {"xterm Ins Del", "\x1b[2~\x1b[3~", {Ext(0x52), Ext(0x53)}},
    {"xterm arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {Ext(0x48), Ext(0x50), Ext(0x4B), Ext(0x4D)}},
    {"xterm application arrows", "\x1bOA\x1bOD", {Ext(0x48), Ext(0x4B)}},
    {"xterm Home End", "\x1b[H\x1b[F", {Ext(0x47), Ext(0x4F)}},
    {"xterm Shift-Up is Up", "\x1b[1;2A", {Ext(0x48)}},
    {"xterm Shift-Tab", "\x1b[Z", {Ext(0x0F)}},
    // VT220, tmux and screen
    {"vt220 Home End", "\x1b[1~\x1b[4~", {Ext(0x47), Ext(0x4F)}},
    {"vt220 F1 F6", "\x1b[11~\x1b[17~", {Ext(0x3B), Ext(0x40)}},
    {"rxvt Home", "\x1b[7~", {Ext(0x47)}},
    {"rxvt Ctrl-F1", "\x1b[11^", {Ext(0x5E)}},
    {"rxvt Shift-F2", "\x1b[12$", {Ext(0x55)}},
    // Linux console
    {"linux F1", "\x1b[[A", {Ext(0x3B)}},
    {"linux F5", "\x1b[[E", {Ext(0x3F)}},
    {"linux unknown [[", "\x1b[[Zq", {Ext(0), Ch('q')}},
    // Ctrl-Enter and the other extended forms
    {"kitty Ctrl-Enter", "\x1b[13;5u", {CtrlEnter()}},
    {"kitty Ctrl-Enter with event type", "\x1b[13;5:1u", {CtrlEnter()}},
    {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", {CtrlEnter()}},
    {"kitty Esc", "\x1b[27u", {Esc()}},
    {"kitty Ctrl-J", "\x1b[106;5u", {Ch(10)}},
    {"kitty Ctrl-Y", "\x1b[121;5u", {Ch(25)}},
    {"kitty Alt-a", "\x1b[97;3u", {Ext(0x1E)}},
    {"kitty Shift-Tab", "\x1b[9;2u", {Ext(0x0F)}},
    {"kitty Ctrl-C breaks", "\x1b[99;5u", {DecodedKey{3, 0, true}}},
    {"modifyOtherKeys Shift-Enter", "\x1b[27;2;13~", {Enter()}},
    // Alt letters, Esc prefix and Meta bit
    {"Alt-x", "\x1bx", {Ext(0x2D)}},
    {"Alt-Y is US Y", "\x1by", {Ext(0x15)}},
    {"Alt-Z upper case", "\x1bZ", {Ext(0x2C)}},
    {"Meta-a", "\xe1", {Ext(0x1E)}},
    {"Meta-z", "\xfa", {Ext(0x2C)}},
    {"Meta-c then text", "\xe3q", {Ext(0x2E), Ch('q')}},
    {"Esc O at the end is Alt-O", "\x1bO", {Ext(0x18)}},
    // UTF-8
    {"umlauts", "äöüÄÖÜß", {Ch(132), Ch(148), Ch(129), Ch(142), Ch(153), Ch(154), Ch(225)}},
    {"box and section sign", "═§", {Ch(0xCD), Ch(21)}},
    {"no CP437 form", "a€b", {Ch('a'), Ch('b')}},
    // control characters
    {"Enter", "\r", {Enter()}},
    {"Ctrl-J", "\n", {Ch(10)}},
    {"Backspace both ways", "\x7f\x08", {Ch(8), Ch(8)}},
    {"Tab", "\t", {Ch(9)}},
    {"Ctrl-N Ctrl-Y", "\x0e\x19", {Ch(14), Ch(25)}},
    {"Ctrl-C", "\x03", {DecodedKey{3, 0, true}}},
    // Esc
    {"lone Esc", "\x1b", {Esc()}},
    {"two Esc", "\x1b\x1b", {Esc(), Esc()}},
    {"Esc Esc then arrow", "\x1b\x1b[A", {Esc(), Ext(0x48)}},
    // unknown sequences give one key 0/0 and nothing of their bytes leaks
    {"unknown tilde", "\x1b[99~a", {Ext(0), Ch('a')}},
    {"terminal answer", "\x1b[?1;2cb", {Ext(0), Ch('b')}},
    {"unknown final", "\x1b[5Xc", {Ext(0), Ch('c')}},
    {"F11 is not in the table but has its scan", "\x1b[23~", {Ext(0x85)}},
    {"Alt-digit",
     "\x1b"
     "5",
     {Ext(0)}},
    {"Alt with umlaut", "\x1bä", {Ext(0)}},
    {"keypad Enter", "\x1bOM", {Enter()}},
};

TEST(KeyDecode, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeAllKeys(c.Bytes), c.Keys);
  }
}

// The second argument of DecodeKey says whether the time for more bytes is up. While it is false,
// a beginning that could still grow reports Used 0 and the caller keeps the bytes; once it is
// true, something must be consumed.
TEST(KeyDecode, OpenSequencesWaitForMoreBytes) {
  const char* open[] = {"\x1b",  "\x1b[",  "\x1b[1;5", "\x1b[15",
                        "\x1bO", "\x1b[[", "\xc3",     "\xe2\x95"};
  for (const char* s : open) {
    // Leaves out the first byte, an Esc or a UTF-8 lead byte. A string of one byte therefore gives
    // an empty trace.
    SCOPED_TRACE(s + 1);
    EXPECT_EQ(DecodeKey(s, false).Used, 0u);
    EXPECT_GT(DecodeKey(s, true).Used, 0u) << "taken as it stands once the time is up";
  }
  // Outside a UTF-8 locale a lead byte followed by something else is a Meta
  // key, at once.
  KeyDecode d = DecodeKey("\xe1q", false);
  // 0xE1 could start a three-byte character, but 'q' cannot continue one. It is read as 'a' (0x61)
  // with the high bit set, which gives Alt-A, and the 'q' stays for the next call.
  EXPECT_EQ(d.Used, 1u);
  EXPECT_EQ(d.Key, Ext(0x1E));
}

// In a UTF-8 locale a character that does not complete is no key at all:
// its lead byte never becomes Alt with a letter (Alt-C would clear the line).
TEST(KeyDecode, AnUnfinishedUtf8CharacterIsDroppedInAUtf8Locale) {
  // The same decoder gets its locale through the table, so the Meta reading used without one is
  // switched off here.
  KeyTable utf8;
  utf8.Utf8 = true;
  // Bytes that cannot form a character vanish without a key, but the ordinary letter after them
  // must survive. Behind an Esc, a lead byte still counts as an unknown Alt key.
  const Case cases[] = {
      {"lead byte at the end", "\xc3", {}},
      {"lead byte, then a letter", "\xc3q", {Ch('q')}},
      {"three-byte start, then a letter", "\xe2\x95x", {Ch('x')}},
      {"the late second byte alone", "\xa4", {}},
      {"an old Meta byte", "\xe1", {}},
      {"bytes no UTF-8 has", "\xc0\xff!", {Ch('!')}},
      {"a whole umlaut", "\xc3\xa4", {Ch(132)}},
      {"Alt with a lead byte", "\x1b\xc3", {Ext(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeAllKeys(c.Bytes, &utf8), c.Keys);
  }
  EXPECT_EQ(DecodeKey("\xc3", false, &utf8).Used, 0u) << "still waits for the second byte";
  KeyDecode d = DecodeKey("\xc3q", false, &utf8);
  // One byte is used up although no key results. A caller has to advance by Used even when HasKey
  // is false, or it would meet the same byte again and again.
  EXPECT_EQ(d.Used, 1u);
  EXPECT_FALSE(d.HasKey);
}

TEST(KeyDecode, BrokenOffSequenceKeepsTheNextKey) {
  // A control byte inside a sequence ends it; the byte is a key of its own.
  EXPECT_EQ(DecodeAllKeys("\x1b[1\r"), (std::vector<DecodedKey>{Ext(0), Enter()}));
  // Forty digits and no final byte: the decoder must give up by itself, though it is told that
  // more may come. Otherwise a reader would wait on this input forever.
  std::string junk = "\x1b[" + std::string(40, '1');
  EXPECT_GT(DecodeKey(junk, false).Used, 0u) << "an endless sequence is cut off";
}

// Table entries are tried before the built-in rules, which still handle whatever the table does
// not list, such as the arrow after the first sequence.
TEST(KeyDecode, TerminfoStringsComeFirst) {
  KeyTable t;
  // The table gives this sequence the scan code of F1, so the result shows that the entry was
  // used.
  t.Entries.push_back(KeySequence{"\x1b[25~", 0, 0x3B});
  t.Entries.push_back(KeySequence{"\x1b[11;9~", 0, 0x68});
  EXPECT_EQ(DecodeAllKeys("\x1b[25~\x1b[A", &t), (std::vector<DecodedKey>{Ext(0x3B), Ext(0x48)}));
  // The beginning of a table entry has to wait for its last byte just as a built-in sequence does.
  EXPECT_EQ(DecodeKey("\x1b[11;9", false, &t).Used, 0u);
  EXPECT_EQ(DecodeAllKeys("\x1b[11;9~", &t), std::vector<DecodedKey>{Ext(0x68)});
}

// Scan codes follow key positions, not the alphabet: the row from Q to P is 0x10 to 0x19, A to L
// is 0x1E to 0x26 and Z to M is 0x2C to 0x32. Y is therefore 0x15 and Z 0x2C, even for a user
// whose keyboard has the two swapped.
TEST(KeyDecode, AltLetterScansFollowUsLegends) {
  const char* letters = "abcdefghijklmnopqrstuvwxyz";
  // Runs parallel to the letters above, so the order of the two must stay the same: index 0 is A
  // with 0x1E, index 25 is Z with 0x2C.
  const std::uint8_t scans[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(DecodeAllKeys(std::string("\x1b") + letters[i]),
              std::vector<DecodedKey>{Ext(scans[i])})
        << letters[i];
  }
}

}  // namespace
