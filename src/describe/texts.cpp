/*
 * Builds the texts that carry a number or a file name; the fixed ones are constants in the header.
 */
#include "describe/texts.h"

#include <string>

Text DescribePromptText(std::string_view fileName) {
  return "Bitte Beschreibung fuer " + Text(fileName) + " eingeben:";
}

Text LineLabelText(int line) {
  Text label = "Zeile ";
  label += static_cast<char>('0' + line);
  label += ": ";
  return label;
}

Text HiddenRestText(std::size_t more) {
  return Text("+ ") + std::to_string(more) + " weitere Zeichen werden mitgesendet";
}

Text PackerErrorText(int code) {
  return Text("- Packer-Fehler ") + std::to_string(code) + ": FILE_ID.DIZ nicht geschrieben !! -";
}

Str<16> ColoursText(unsigned count) {
  return Str<16>(std::to_string(count) + " Farben");
}
