#include "install/config.h"
#include "tui/textutil.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

Text ZeroFilled(std::string_view digits, std::size_t width) {
  Text t;
  for (std::size_t i = digits.size(); i < width; ++i) t += '0';
  t += digits;
  return t;
}

// Scans from the first comma: the last K, L or M decides; an L takes the
// two digits after it (clamped to 20..45), otherwise the width 45.
Str<3> DescKindOf(std::string_view line, std::size_t comma) {
  Str<3> kind;
  for (std::size_t i = comma; i < line.size(); ++i) {
    char up = static_cast<char>(line[i] & ~0x20);
    if (up != 'K' && up != 'L' && up != 'M') continue;
    kind = std::string_view(&up, 1);
    if (up != 'L') continue;
    bool twoDigits = i + 2 < line.size() && IsDigit(line[i + 1]) && IsDigit(line[i + 2]);
    if (!twoDigits) {
      kind += "45";
      continue;
    }
    int width = (line[i + 1] - '0') * 10 + (line[i + 2] - '0');
    width = width < 20 ? 20 : width > 45 ? 45 : width;
    kind += static_cast<char>('0' + width / 10);
    kind += static_cast<char>('0' + width % 10);
  }
  return kind;
}

Str<12> FidoBoxFile(std::string_view address) {
  std::size_t colon = Pos(":", address);
  Str<12> nodePart = address.substr(colon);
  std::size_t slash = Pos("/", nodePart);
  Str<8> net = slash ? nodePart.sv().substr(0, slash - 1) : nodePart.sv();
  Str<4> node = slash ? nodePart.sv().substr(slash) : std::string_view();
  return ZeroFilled(net, 4) + ZeroFilled(node, 4) + ".bfg";
}

}  // namespace

bool IsMausBoxName(std::string_view name) {
  return Contains(UpperCase(name), "SAUG TAUSCH");
}

bool ParseBoxLine(std::string_view line, BoxEntry& box) {
  if (std::size_t gt = Pos(">", line)) box.OwnAddress = TrimText(Copy(line, gt + 1, 20), true);
  std::size_t comma = Pos(",", line);
  if (comma == 0) return false;
  box.DescKind = DescKindOf(line, comma - 1);
  box.Name = line.substr(0, comma - 1);
  std::size_t at = Pos("@", line);
  box.Address = at && at < comma ? line.substr(at, comma - at - 1) : std::string_view();
  if (IsMausBoxName(box.Name)) {
    box.BoxFile = Copy(box.Address, 1, 8) + ".bfg";
    box.DescKind = "M";
  } else {
    box.BoxFile = FidoBoxFile(box.Address);
  }
  return true;
}
