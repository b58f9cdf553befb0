/*
 * Builds the German messages that carry a value: the lines of keldrin --check, the refusals and
 * results of keldrin --hatch, and two lines of the hatch loop. Each function joins its arguments
 * with fixed words and returns a new string; nothing is printed here and no state is kept, so the
 * order of calls does not matter. Arguments are set in as they come, without trimming or checking,
 * which lets one function's result serve as an argument of another. Most messages end without a
 * line break or full stop, so the caller can add to them.
 */
#include "program/texts.h"

namespace {

// A string_view cannot be joined to a literal with +, so each one is copied into a std::string
// first. One such operand beside a literal is enough to make the whole chain a std::string.
std::string S(std::string_view text) {
  return std::string(text);
}

// The int and long values come through here and widen without loss. Counts of type std::size_t
// call std::to_string directly, which has an unsigned overload.
std::string N(long long n) {
  return std::to_string(n);
}

}  // namespace

// ---- keldrin --check ------------------------------------------------------

std::string DirNotWritableText(std::string_view what, std::string_view dir, std::string_view reason,
                               std::string_view consequence) {
  // The reason follows a comma and the consequence a colon, so both must be fragments that read on
  // in the middle of a German sentence.
  return S(what) + " " + S(dir) + " ist nicht beschreibbar, " + S(reason) + ": " + S(consequence);
}

std::string FileUnreadableText(std::string_view file, std::string_view reason) {
  return S(file) + " ist nicht lesbar: " + S(reason);
}

std::string CheckHeadText(std::string_view title, std::string_view edition) {
  return "Prüfung der Installation von " + S(title) + " " + S(edition);
}

// An empty setting counts as not set, so a variable that is set to nothing gets the same heading
// as a missing one.
std::string DrivesHeadText(std::string_view setting) {
  return setting.empty() ? "Laufwerke (KELDRIN_DRIVES nicht gesetzt):"
                         : "Laufwerke (KELDRIN_DRIVES=" + S(setting) + "):";
}

std::string UnusedDriveEntryText(std::string_view entry) {
  return "KELDRIN_DRIVES: der Eintrag " + S(entry) + " wird übergangen";
}

// No colon is added after the drive, so the caller's text must bring it: "D:" gives "Laufwerk D:
// das Verzeichnis ...".
std::string DriveDirMissingText(std::string_view drive, std::string_view root) {
  return "Laufwerk " + S(drive) + " das Verzeichnis " + S(root) + " fehlt";
}

// The setting is echoed as text, so a value that is no number can be shown too. The permitted rows
// are fixed words here and must be kept in step with the code that reads KELDRIN_ROWS.
std::string RowsWrongText(std::string_view rows) {
  return "KELDRIN_ROWS=" + S(rows) + ": nur 25, 43 oder 50, es gelten 25 Zeilen";
}

std::string HomeMissingText(std::string_view home) {
  return "Programmverzeichnis " + S(home) + " fehlt: KELDRIN.CFG kann dort nicht liegen";
}

// A noun phrase without a verb, to be set into a longer sentence.
std::string LogOrTicText(std::string_view hatchLog, std::string_view outbound) {
  return S(hatchLog) + " oder eine TIC-Datei in " + S(outbound);
}

// Only 1 takes the singular: 0 gives "0 Probleme gefunden.", 1 gives "1 Problem gefunden." The
// other counted messages choose their word the same way.
std::string ProblemsFoundText(int problems) {
  return N(problems) + (problems == 1 ? " Problem gefunden." : " Probleme gefunden.");
}

// The limit is spelled out as a word, so a change to the number of boxes does not reach this
// message by itself.
std::string TooManyBoxesText(std::string_view line) {
  return "KELDRIN.CFG: mehr als zehn Boxen, die Zeile " + S(line) + " wird übergangen";
}

std::string BoxLineWithoutKindText(std::string_view line) {
  return "KELDRIN.CFG: in der Box-Zeile " + S(line) +
         " fehlt das Komma mit der Beschreibungsart: keldrin bricht beim Start ab";
}

std::string NotGivenLineText(std::string_view key) {
  return "  " + S(key) + ": nicht angegeben";
}

std::string DirectoryOfText(std::string_view key) {
  return S(key) + "-Verzeichnis";
}

// DirectoryOfText supplies the start: the key INBOUND gives "INBOUND-Verzeichnis", then the
// directory and the warning that the program will stop.
std::string DirMissingStopText(std::string_view key, std::string_view dir) {
  return DirectoryOfText(key) + " " + S(dir) + " fehlt: keldrin bricht beim Start ab";
}

std::string ConfigMissingText(std::string_view programDir) {
  return "KELDRIN.CFG fehlt in " + S(programDir) + ": keldrin startet nicht";
}

std::string CrossPointDirLineText(std::string_view dir) {
  return "  Crosspoint-Verzeichnis = " + S(dir);
}

std::string StartPathMissingText(std::string_view dir) {
  return "STARTPATH-Verzeichnis " + S(dir) + " fehlt: der Start bleibt im aktuellen Verzeichnis";
}

// The conversion to std::string is needed because two literals cannot be added, and the brackets
// because + binds tighter than the conditional.
std::string CopyLineText(bool copy) {
  return std::string("  COPY: ") + (copy ? "ja" : "nein");
}

// Unlike NotGivenLineText this names what applies instead, so it fits only keys whose empty value
// means the current directory.
std::string NotSetLineText(std::string_view key) {
  return "  " + S(key) + ": nicht gesetzt (das aktuelle Verzeichnis)";
}

// The verb is plural, so use must be a plural noun phrase.
std::string DirGoneText(std::string_view key, std::string_view dir, std::string_view use) {
  return S(key) + " " + S(dir) + " fehlt: " + S(use) + " gehen nicht";
}

// No blank is added before the ending, so ThereText has to start with its own, as the other branch
// does. The same holds for MissingText in CommandProgramText.
std::string ColourFileLineText(std::string_view file, bool there) {
  return "  Farbdatei " + S(file) + (there ? ThereText : " (fehlt, Standardfarben)");
}

std::string BoxCountText(int count) {
  return "Boxen: " + N(count);
}

std::string BoxFileLineText(std::string_view name, std::string_view file) {
  return "  " + S(name) + ": Boxdatei " + S(file);
}

// Starts with a comma because it continues a line already begun, as do the other part texts below.
// An empty point shows as a dash: ", Point -".
std::string PointPartText(std::string_view point) {
  return ", Point " + (point.empty() ? std::string("-") : S(point));
}

std::string LongKindText(std::string_view kind) {
  return S(kind) + " (lang)";
}

// For kind K and one area the result is ", Art K, 1 Area"; with 0 or 3 areas the word is "Areas".
std::string KindAndAreasText(std::string_view kind, int areas) {
  return ", Art " + S(kind) + ", " + N(areas) + (areas == 1 ? " Area" : " Areas");
}

std::string OwnAddressPartText(std::string_view address) {
  return ", eigene Adresse " + S(address);
}

std::string MausDataPartText(std::string_view file) {
  return ", Maus-Datendatei " + S(file);
}

std::string BoxFileMissingText(std::string_view name, std::string_view file) {
  return "Box " + S(name) + ": Boxdatei " + S(file) +
         " fehlt im Crosspoint-Verzeichnis: keldrin bricht beim Start ab";
}

// The three letters matter later: DescribeFile opens EditDescription for M and K, and
// EditLongDescription for anything else.
std::string BoxWithoutKindText(std::string_view name) {
  return "Box " + S(name) + ": keine Beschreibungsart (K, M oder L) nach dem Komma";
}

// The number goes into the brackets unchanged, so 3 gives "[3]"; the caller must pass the
// section's own number, not an index from zero.
std::string BoxWithoutAreasText(std::string_view name, int boxNo) {
  return "Box " + S(name) + ": keine Areas im Abschnitt [" + N(boxNo) + "]";
}

std::string MausDataMissingText(std::string_view name, std::string_view file,
                                std::string_view programDir) {
  return "Box " + S(name) + ": die Maus-Datendatei " + S(file) + " fehlt in " + S(programDir);
}

// No choice between singular and plural is needed, as "Packer" is the same word in both.
std::string ArchiversLineText(std::string_view path, std::size_t count) {
  return "KELDRIN.CRU: " + S(path) + ", " + std::to_string(count) + " Packer";
}

std::string CommandMissingText(std::string_view keyword) {
  return S(keyword) + " fehlt";
}

// The ending "-Befehl" is joined on here, so the keyword is passed bare.
std::string NoCommandText(std::string_view keys, std::string_view keyword) {
  return "Packer " + S(keys) + ": kein " + S(keyword) + "-Befehl, FILE_ID.DIZ wird nie gefunden";
}

std::string CommandProgramText(std::string_view keyword, std::string_view program, bool found) {
  return S(keyword) + " " + S(program) + (found ? " (gefunden)" : MissingText);
}

std::string ProgramNotInPathText(std::string_view keys, std::string_view program,
                                 std::string_view keyword) {
  return "Packer " + S(keys) + ": das Programm " + S(program) + " für " + S(keyword) +
         " ist nicht im PATH";
}

std::string AddProgramText(std::string_view program, bool found) {
  return "ADD-Zeile vorhanden, Programm " + S(program) + (found ? " gefunden" : " fehlt");
}

std::string NoAutoSendText(std::string_view path) {
  return "KELDRIN.AUT: " + S(path) + " (fehlt, kein Autoversand)";
}

std::string AutoSendLineText(std::string_view path, int count) {
  return "KELDRIN.AUT: " + S(path) + ", " + N(count) + (count == 1 ? " Eintrag" : " Einträge");
}

std::string CutEntryText(std::size_t bytes) {
  return "KELDRIN.AUT: " + std::to_string(bytes) +
         " Bytes eines angeschnittenen Eintrags am Ende werden übergangen";
}

// Passed as entry to the messages below, position 3 makes them begin "KELDRIN.AUT Eintrag 3".
std::string EntryNameText(int position) {
  return "Eintrag " + N(position);
}

std::string EntryLineText(int position, std::string_view path, std::string_view box,
                          bool directory) {
  return "  " + N(position) + " " + S(path) + " für " + S(box) +
         (directory ? " (Verzeichnis)" : "");
}

std::string EntryBoxMissingText(std::string_view entry, std::string_view box) {
  return "KELDRIN.AUT " + S(entry) + ": die Box " + S(box) + " fehlt in KELDRIN.CFG";
}

std::string EntryDirWithoutPathText(std::string_view entry) {
  return "KELDRIN.AUT " + S(entry) + ": Verzeichnis ohne Pfad, wird übersprungen";
}

std::string EntryDirMissingText(std::string_view entry, std::string_view dir) {
  return "KELDRIN.AUT " + S(entry) + ": das Verzeichnis " + S(dir) + " fehlt";
}

// Says that the entry is skipped, as EntryDirWithoutPathText does; the messages for a missing file
// or directory make no such statement.
std::string EntryWildcardText(std::string_view entry, std::string_view path) {
  return "KELDRIN.AUT " + S(entry) + ": Platzhalter im Dateinamen " + S(path) +
         ", wird übersprungen";
}

std::string EntryFileMissingText(std::string_view entry, std::string_view path) {
  return "KELDRIN.AUT " + S(entry) + ": die Datei " + S(path) + " fehlt";
}

// Meant for the end of a line, hence the leading blank. No missed calls give an empty string, so
// the caller can append the result without a test.
std::string MissedCallsText(int calls) {
  if (calls == 0) return "";
  return " (danach " + N(calls) + (calls == 1 ? " Anruf" : " Anrufe") + " ohne Kontakt)";
}

std::string NoContactsFileText(std::string_view path) {
  return "Letzter Kontakt: " + S(path) + " (fehlt, beim Start wird nichts gelöscht)";
}

std::string ContactsHeadText(std::string_view path) {
  return "Letzter Kontakt (" + S(path) + "):";
}

// Columns 3 to 10 are eight characters, the length of TT.MM.JJ. The whole line is quoted after the
// colon.
std::string LastLineWithoutDateText(std::string_view box, std::string_view line) {
  return "XPOINT.LOG: die letzte Zeile zu Box " + S(box) +
         " hat in den Spalten 3 bis 10 kein Datum TT.MM.JJ: " + S(line);
}

// Ends with a colon as the heading of a list; LogLineText gives indented lines that fit beneath
// it.
std::string UnreadableLogLinesText(std::string_view path, std::size_t count) {
  return "KELDRIN.LOG: " + S(path) + ", " + std::to_string(count) +
         (count == 1 ? " Zeile" : " Zeilen") +
         " nicht lesbar; Kopien, deren Name darin steht, bleiben in OUTBOUND:";
}

std::string LogLineText(long number, std::string_view text) {
  return "  Zeile " + N(number) + ": " + S(text);
}

std::string CleanUpCopyText(std::string_view path, std::string_view box, std::string_view contact) {
  return "  " + S(path) + ": Box " + S(box) + ", letzter Kontakt " + S(contact);
}

// The clean-up runs inside OpenInstallation, before the main window is drawn.
std::string ReadOnlyCopyText(std::string_view path) {
  return S(path) + " ist schreibgeschützt: das Aufräumen bricht den Start ab";
}

// ---- keldrin --hatch --------------------------------------------------------

std::string UsageRefusalText(std::string_view line) {
  // Wraps a finished refusal: TwiceText for --group becomes "--group steht zweimal in der
  // Befehlszeile (keldrin --help zeigt den Aufruf)". A full stop at the end of a refusal would
  // land before the bracket.
  return S(line) + " (keldrin --help zeigt den Aufruf)";
}

std::string ValueMissingText(std::string_view option) {
  return "Nach " + S(option) + " fehlt der Wert";
}

std::string TwiceText(std::string_view option) {
  return S(option) + " steht zweimal in der Befehlszeile";
}

// The four permitted values are written out, so a new source for the description has to be added
// here by hand.
std::string DescFromWrongText(std::string_view value) {
  return "--desc-from " + S(value) + ": erlaubt sind diz, bbs, ion und picture";
}

std::string UnknownOptionText(std::string_view option) {
  return "Unbekannte Angabe " + S(option);
}

std::string ExclusiveText(std::string_view one, std::string_view other) {
  return S(one) + " und " + S(other) + " schließen einander aus";
}

// The actual length comes first, the limit second; both have the same type, so the compiler does
// not notice a swap. LongLineWhatText supplies a fitting subject.
std::string TooLongText(std::string_view what, std::size_t wanted, std::size_t limit) {
  return S(what) + " ist zu lang: " + std::to_string(wanted) + " Zeichen, das Feld nimmt " +
         std::to_string(limit);
}

std::string LongLineWhatText(std::size_t line) {
  return "Zeile " + std::to_string(line) + " der langen Beschreibung";
}

std::string TooManyLongLinesText(std::size_t lines, int limit) {
  return "Die lange Beschreibung hat " + std::to_string(lines) + " Zeilen, der Editor nimmt " +
         N(limit);
}

// Worded for two or more matches only; there is no singular form.
std::string BoxNotUniqueText(std::string_view box, int matches) {
  return "Box " + S(box) + " ist nicht eindeutig: " + N(matches) + " Boxen in KELDRIN.CFG passen";
}

std::string BoxUnknownText(std::string_view box) {
  return "Box " + S(box) + " steht nicht in KELDRIN.CFG (Nummer, Adresse oder Name einer Box)";
}

std::string MausDataNotFoundText(std::string_view box) {
  return "Kann die Maus-Datendatei der Box " + S(box) + " nicht finden";
}

// The dash is offered in the fixed text, so areas should list only the other choices.
std::string MausAreaWrongText(std::string_view area, std::string_view box, std::string_view areas) {
  return "Area " + S(area) + ": die Maus-Box " + S(box) + " nimmt - oder " + S(areas);
}

std::string CriterionEmptyText(std::string_view criterion, std::string_view dataFile) {
  return S(criterion) + " hat keine Werte in " + S(dataFile);
}

std::string CriterionValueWrongText(std::string_view criterion, std::string_view value,
                                    std::string_view offered) {
  return S(criterion) + " " + S(value) + " gibt es nicht: " + S(offered);
}

std::string NoGroupFileText(std::string_view programDir) {
  return "--group: es gibt keine kdrmaus.gpt in " + S(programDir);
}

std::string GroupUnknownText(std::string_view group) {
  return "Gruppe " + S(group) + " steht nicht in kdrmaus.gpt";
}

std::string DescFileUnreadableText(std::string_view path) {
  return "Die Datei " + S(path) + " für --long-desc-file ist nicht lesbar";
}

std::string AreaUnknownText(std::string_view area, std::string_view box, std::string_view areas) {
  return "Area " + S(area) + " steht nicht in der Arealiste der Box " + S(box) + " (" + S(areas) +
         ")";
}

std::string DrivesSettingText(std::string_view setting) {
  return setting.empty() ? "KELDRIN_DRIVES ist nicht gesetzt, C: ist das Arbeitsverzeichnis"
                         : "KELDRIN_DRIVES=" + S(setting);
}

// Covers two causes, a file outside the mapped drives and a name without a DOS form, and does not
// tell which one applied.
std::string OutsideDrivesText(std::string_view file, std::string_view driveMap) {
  return "Datei " + S(file) + " liegt in keinem Laufwerk der Laufwerkszuordnung (" + S(driveMap) +
         ") oder hat keinen DOS-Namen";
}

std::string NoSuchFileText(std::string_view file) {
  return "Datei " + S(file) + " gibt es nicht";
}

std::string WildcardFileText(std::string_view file) {
  return "Datei " + S(file) + ": Platzhalter gehen hier nicht, jede Datei einzeln";
}

std::string HatchFileUnreadableText(std::string_view file, std::string_view reason) {
  return "Datei " + S(file) + " ist nicht lesbar: " + S(reason);
}

std::string SameNameTwiceText(std::string_view file, std::string_view other) {
  return "Datei " + S(file) + ": eine andere Datei " + S(other) + " steht schon in diesem Aufruf";
}

// Counterpart of OtherWaitsText for a run without dialogs: no question can be asked, so it refuses
// and points to the dialog, where AskToWithdraw offers the withdrawal.
std::string OtherFileWaitsText(std::string_view file, std::string_view tic, std::string_view name) {
  return "Datei " + S(file) + ": " + S(tic) + " wartet noch mit einer anderen Datei " + S(name) +
         "; nichts gehatcht (der wartende Hatch lässt sich im Dialog zurückziehen)";
}

std::string NoDescriptionFoundText(std::string_view file) {
  return "Datei " + S(file) + ": keine Beschreibung zum Übernehmen gefunden";
}

// Text(file) opens the chain, so the string_view arguments can be added directly, without S.
Text HatchedLineText(std::string_view file, std::string_view address, std::string_view tic) {
  return Text(file) + " wurde nach " + address + " gehatcht: " + tic;
}

Text DryRunHeadText(std::string_view file, std::string_view box) {
  return Text(file) + " an " + box;
}

// ---- The program's start and the hatch loop ---------------------------------

Text HatchedBannerText(std::string_view file) {
  // HatchOneFile puts five blanks on each side of this when it writes the banner.
  return "  -= " + Text(file) + " wurde gehatcht ! =-";
}

// Two names of 12 characters make 12 + 31 + 12 + 1 = 56 columns, within the 60 that AskToWithdraw
// allows; longer wording could be cut there.
Text OtherWaitsText(std::string_view tic, std::string_view file) {
  return Text(tic) + " wartet noch mit einem anderen " + file + ".";
}
