/*
 * Builds the messages that carry a value, setting numbers, a path or a name into fixed German
 * wording.
 */
#include "dialogs/texts.h"

#include "tui/dirlist.h"

Text MarkedFilesText(std::int64_t bytes, std::int64_t count) {
  return NumberText(bytes, 0) + " Bytes markiert in " + NumberText(count, 0) + " Dateien";
}

Text DirectoryUnreadableText(std::string_view shortenedPath) {
  return Text("Verzeichnis nicht lesbar: ") + shortenedPath;
}

Text NoLongerThereText(std::string_view name) {
  return Text(name) + " ist nicht mehr vorhanden.";
}
