// Host names and their DOS spellings: which host names are seen under which
// CP437 name, how DOS upper-cases them, and the host name a DOS name gets.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/dosnames.h"

namespace {

std::string Hex(std::string_view s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += digits[b >> 4];
      out += digits[b & 15];
    }
  }
  return out;
}

TEST(DosNames, HostNamesSeenInTheirCp437Form) {
  struct Case {
    std::string host;
    std::string dos;  // "" when the name is invisible
    bool raw;
  } cases[] = {
      {"readme.txt", "readme.txt", false},
      {"grüße.txt", std::string("grüße.txt"_cp), false},
      {"ÄPFEL.ZIP", std::string("ÄPFEL.ZIP"_cp), false},
      {"ß.txt", std::string("ß.txt"_cp), false},
      {"│x.txt", "\xB3x.txt", false},
      {".grüß", std::string(".grüß"_cp), false},
      // Eight characters count, not the bytes of their UTF-8 form.
      {"überlang.txt", std::string("überlang.txt"_cp), false},
      {"überlange.txt", "", false},
      {"name.tßxt", "", false},
      // Characters CP437 lacks, or has only as control glyphs, hide the name.
      {"€uro.txt", "", false},
      {"日本.txt", "", false},
      {"☺.txt", "", false},
      {"a b.txt", "", false},
      // Not UTF-8: the bytes are CP437 as a DOS disk holds them.
      {"\x8EPFEL.ZIP", "\x8EPFEL.ZIP", true},
      {"\x81"
       "ber.txt",
       "\x81"
       "ber.txt",
       true},
      {"\xFF.txt", "\xFF.txt", true},
      // Overlong forms and surrogates are no UTF-8 either.
      {"\xC1\x81.TXT", "\xC1\x81.TXT", true},
      {"\xED\xA0\x80.txt", "\xED\xA0\x80.txt", true},
      {"\x8E\x8E\x8E\x8E\x8E\x8E\x8E\x8E\x8E.ZIP", "", true},
      // A cut UTF-8 sequence at the end.
      {"ab\xC3", "ab\xC3", true},
      // Not UTF-8 as a whole, though it begins with a character CP437 lacks.
      {"\xE2\x82\xAC\x8E.txt", "\xE2\x82\xAC\x8E.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.host));
    std::optional<HostDosName> seen = DosNameOfHost(c.host);
    EXPECT_EQ(VisibleHostName(c.host), !c.dos.empty());
    if (c.dos.empty()) {
      EXPECT_FALSE(seen.has_value()) << Hex(seen ? seen->Dos : "");
      continue;
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(Hex(seen->Dos), Hex(c.dos));
    EXPECT_EQ(seen->Raw, c.raw);
    // Each seen name leads back to the very host name it came from.
    EXPECT_EQ(Hex(HostNameOf(*seen)), Hex(c.host));
  }
}

TEST(DosNames, UpperCaseAsDosShowsNames) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"grüße.txt"_cp, "GRÜßE.TXT"_cp},
      {"äöüéçåæñ"_cp, "ÄÖÜÉÇÅÆÑ"_cp},
      // Letters without an upper-case form in CP437 stay.
      {"âàáÿß"_cp, "âàáÿß"_cp},
      {"ÄÖÜ{~}"_cp, "ÄÖÜ{~}"_cp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(DosUpper(c.in)), Hex(c.out));
    EXPECT_EQ(CompareFolded(c.in, c.out), 0) << Hex(c.in);
    EXPECT_TRUE(IsDosUpper(c.out)) << Hex(c.out);
  }
  EXPECT_FALSE(IsDosUpper("GRüSSE"_cp));
  EXPECT_LT(CompareFolded("äb"_cp, "ÄC"_cp), 0);
  EXPECT_GT(CompareFolded("ÜBER"_cp, "über"_cp.substr(0, 3)), 0);
}

TEST(DosNames, SettingsTypedInUtf8BecomeCp437) {
  EXPECT_EQ(Hex(DosTextOfHost("C:\\ÜBER\\GRÜßE")), Hex("C:\\ÜBER\\GRÜßE"_cp));
  EXPECT_EQ(DosTextOfHost("C:\\KELDRIN"), "C:\\KELDRIN");
  // Already CP437 bytes: kept.
  EXPECT_EQ(Hex(DosTextOfHost("C:\\\x9A"
                              "BER")),
            Hex("C:\\\x9A"
                "BER"));
}

TEST(DosNames, NamesCp437AllowsAndTheirHostNames) {
  EXPECT_TRUE(ValidDosName("GRÜßE.TXT"_cp));
  EXPECT_TRUE(ValidDosName("ÄÄÄÄÄÄÄÄ.ÖÖÖ"_cp));
  EXPECT_FALSE(ValidDosName("ÄÄÄÄÄÄÄÄÄ"_cp));
  EXPECT_FALSE(ValidDosName("A\x01.TXT"));
  EXPECT_FALSE(VisibleDosName(".."));
  EXPECT_TRUE(VisibleDosName(".ÄPFEL"_cp));
  EXPECT_EQ(HostNameOfDos("GRÜßE.TXT"_cp), "GRÜßE.TXT");
  EXPECT_EQ(HostNameOfDos("KELDRIN.LST"), "KELDRIN.LST");
  // Every CP437 byte of a name has a UTF-8 form that is seen as that byte again.
  for (int b = 0x80; b <= 0xFF; ++b) {
    std::string dos = std::string("A") + static_cast<char>(b) + ".TXT";
    std::optional<HostDosName> seen = DosNameOfHost(HostNameOfDos(dos));
    ASSERT_TRUE(seen.has_value()) << b;
    EXPECT_EQ(seen->Dos, dos) << b;
    EXPECT_FALSE(seen->Raw) << b;
  }
}

}  // namespace
