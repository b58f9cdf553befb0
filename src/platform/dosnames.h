// DOS names and the host names that stand for them: which host names the
// program can see, in which code page 437 spelling, and under which host name
// a DOS name is created. Pure functions; internal to src/platform/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Upper case as DOS shows names: a-z and the CP437 letters that have an
// upper-case form (ä Ä, ö Ö, ü Ü, é É, ...); ß and the rest stay as they are.
unsigned char DosUpperChar(unsigned char c);
std::string DosUpper(std::string_view s);
// Byte order with each byte taken in its upper-case form: <0, 0 or >0.
int CompareFolded(std::string_view a, std::string_view b);
bool IsDosUpper(std::string_view s);
bool IsAsciiName(std::string_view s);
// ASCII letters, digits and the marks DOS allows, and every CP437 byte from 128 on.
bool IsDosNameChar(unsigned char c);
// A DOS 8.3 name in CP437 ("." and ".." are not names).
bool ValidDosName(std::string_view name);
// An 8.3 name, or "." + an 8.3 name of at most 12 characters in all (shown hidden).
bool VisibleDosName(std::string_view name);

// Valid UTF-8 in its shortest forms, without surrogates.
bool IsUtf8(std::string_view s);
// A text from outside that names DOS paths (a setting): UTF-8 as CP437
// (characters without a CP437 form left out), anything else as CP437 bytes already.
std::string DosTextOfHost(std::string_view text);

// A host name as the program sees it. Raw: the host bytes are the CP437
// bytes themselves (not valid UTF-8, as copied from a DOS disk); otherwise the
// host name is the UTF-8 form of Dos.
struct HostDosName {
  std::string Dos;  // as spelt on the host, not upper-cased
  bool Raw = false;
};
// Nothing for a name the program cannot see: one with characters CP437 does
// not have, or whose CP437 form is no visible DOS name.
std::optional<HostDosName> DosNameOfHost(std::string_view hostName);
bool VisibleHostName(std::string_view hostName);
// The host name a DOS name is created under: its UTF-8 form.
std::string HostNameOfDos(std::string_view dosName);
// The host name of a seen name: the bytes as found.
std::string HostNameOf(const HostDosName& name);
