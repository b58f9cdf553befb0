#include "install/usage.h"

#include "install/texts.h"
#include "platform/cp437.h"

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string InfoText(std::string_view commandTail) {
  const std::string_view tail = Trimmed(commandTail);
  std::string version = std::string(ProgramTitleText) + " " + std::string(EditionText) + "\n";
  if (tail == "--version") return version;
  if (tail == "--help") return version + cp437::ToUtf8(UsageText);
  return {};
}
