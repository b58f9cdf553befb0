/*
 * Builds German messages for DOS error codes by looking up the words in a table and putting the
 * numbered text in brackets after them.
 */
#include "tui/texts.h"

#include <string>

#include "platform/platform.h"

namespace {

struct ErrorWords {
  int Code;
  std::string_view Text;
};
constexpr ErrorWords kWords[] = {
    {kErrFileNotFound, "nicht gefunden"},
    {kErrPathNotFound, "Pfad nicht gefunden"},
    {kErrAccessDenied, "Zugriff verweigert"},
    {kErrTooManyFiles, "zu viele offene Dateien"},
    {kErrDiskRead, "Lesefehler"},
    {kErrDiskWrite, "Schreibfehler"},
    {kErrFileNotOpen, "Datei nicht offen"},
    {kErrDriveNotReady, "Laufwerk nicht bereit"},
};

}  // namespace

Text DosErrorText(int code) {
  Text text = Text("Fehler ") + std::to_string(code);
  // The search goes on after a match, so a code listed twice would be wrapped twice.
  for (const ErrorWords& w : kWords)
    if (w.Code == code) text = Text(w.Text) + " (" + text + ")";
  return text;
}
