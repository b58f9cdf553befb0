/*
 * Builds the lines of the run that name a file, box or address, joining the caller's values with
 * fixed German text. Literals with umlauts go through _cp; the plain ASCII ones need no
 * conversion.
 */
#include "autosend/texts.h"

#include <string>

#include "tui/texts.h"

Text SkippedForErrorText(std::string_view path, int code) {
  return Text(path) + ": " + DosErrorText(code) + ", übersprungen"_cp;
}

Text WildcardSkippedText(std::string_view path) {
  return Text(path) + ": Platzhalter im Dateinamen, übersprungen"_cp;
}

Text BoxMissingSkippedText(std::string_view boxName) {
  return "Box " + Text(boxName) + " fehlt in CFG, übersprungen"_cp;
}

Text UnchangedWaitsText(std::string_view fileName) {
  return Text(fileName) + ": unverändert, wartet noch"_cp;
}

Text OtherWaitsSkippedText(std::string_view path, int position, std::string_view fileName,
                           std::string_view waitingTic) {
  // The entry number tells apart entries that share a path.
  return Text(path) + " (Eintrag " + std::to_string(position) + "): anderes " + fileName +
         " wartet in " + waitingTic + ", übersprungen"_cp;
}

Text HatchingToText(std::string_view fileName, std::string_view address) {
  return Text(fileName) + " wird nach " + address + " gehatcht...";
}
