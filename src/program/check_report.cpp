#include <string>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "tui/dirlist.h"

void CheckOut::Line(std::string_view utf8) {
  Lines += utf8;
  Lines += '\n';
}

void CheckOut::Problem(std::string_view utf8) {
  ++Problems;
  Line("FEHLER: " + std::string(utf8));
}

std::string Utf8(std::string_view cp437Text) {
  return cp437::ToUtf8(cp437Text);
}

std::string DirState(std::string_view dosDir) {
  return IsDirectory(dosDir) ? " (vorhanden)" : " (fehlt)";
}
