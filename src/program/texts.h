// The program layer's texts: the report of keldrin --check, the lines of
// keldrin --hatch, and the hatch loop's window. The report and --hatch write
// UTF-8 to the terminal; the window's texts are CP437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/text.h"

// ---- keldrin --check ------------------------------------------------------
inline constexpr char ProblemPrefixText[] = "FEHLER: ";
// These five notes open with a blank and stand in brackets, so they can be set straight behind a
// path without a separator. They tell apart missing, present, and present with or without write or
// read access.
inline constexpr char ThereText[] = " (vorhanden)";
inline constexpr char MissingText[] = " (fehlt)";
inline constexpr char WritableText[] = " (vorhanden, beschreibbar)";
inline constexpr char NotWritableText[] = " (vorhanden, nicht beschreibbar)";
// Present but unreadable is a state of its own: such a file exists, so "(fehlt)" would send the
// reader looking for the wrong cause.
inline constexpr char ThereUnreadableText[] = " (vorhanden, nicht lesbar)";
// "<what> <dir> ist nicht beschreibbar, <reason>: <consequence>"
std::string DirNotWritableText(std::string_view what, std::string_view dir, std::string_view reason,
                               std::string_view consequence);
// "<file> ist nicht lesbar: <reason>"
std::string FileUnreadableText(std::string_view file, std::string_view reason);

// Heading, drives, program directory, summary.
std::string CheckHeadText(std::string_view title, std::string_view edition);
// Root passes the permission checks that stop an ordinary user, so a directory found writable here
// may still refuse the user keldrin runs as. The note therefore asks for a check as that user.
inline constexpr char RootNoteText[] =
    "Hinweis: Prüfung als root. root schreibt auch in schreibgeschützte Verzeichnisse; ob "
    "der Benutzer, unter dem keldrin läuft, dort schreiben kann, zeigt nur eine Prüfung als "
    "dieser Benutzer.";
// "Laufwerke (KELDRIN_DRIVES=<setting>):", or that it is not set.
std::string DrivesHeadText(std::string_view setting);
std::string UnusedDriveEntryText(std::string_view entry);
std::string DriveDirMissingText(std::string_view drive, std::string_view root);
std::string RowsWrongText(std::string_view rows);
// Ends in colon and blank, so that the directory can follow on the same line.
inline constexpr char HomeHeadText[] = "Programmverzeichnis (KELDRIN_HOME): ";
// Suits the <what> of DirNotWritableText: "Programmverzeichnis <dir> ist nicht beschreibbar,
// <reason>: ..."
inline constexpr char HomeWhatText[] = "Programmverzeichnis";
// A consequence for DirNotWritableText, read after its colon; hence no prefix and no full stop.
// The other texts named ...UnwritableText have the same shape and must keep it to read well there.
inline constexpr char HomeUnwritableText[] =
    "KELDRIN.LST und KELDRIN.LCK können nicht angelegt werden";
std::string HomeMissingText(std::string_view home);
// Differs from NothingText: without XPOINT.LOG the deletions of the next start cannot be foretold,
// and "nichts" would wrongly promise that no file goes.
inline constexpr char CleanUpUnknownText[] =
    "Beim nächsten Start gelöscht: unbekannt, XPOINT.LOG ist nicht lesbar";
// "<hatch log> oder eine TIC-Datei in <outbound>": what the clean-up reads.
std::string LogOrTicText(std::string_view hatchLog, std::string_view outbound);
// The wording for a count of zero; ProblemsFoundText takes the count for the rest.
inline constexpr char NoProblemsText[] = "Keine Probleme gefunden.";
std::string ProblemsFoundText(int problems);

// KELDRIN.CFG and XPOINT.CFG.
inline constexpr char OutboundUnwritableText[] =
    "TIC-Dateien und Kopien können nicht geschrieben werden";
// What an unwritable AUTOEXEC directory costs: the jobs meant for Crosspoint cannot be left there.
inline constexpr char AutoexecUnwritableText[] =
    "Aufträge für Crosspoint können nicht geschrieben werden";
std::string TooManyBoxesText(std::string_view line);
std::string BoxLineWithoutKindText(std::string_view line);
// "  <key>: nicht angegeben"
std::string NotGivenLineText(std::string_view key);
// "<key>-Verzeichnis"
std::string DirectoryOfText(std::string_view key);
std::string DirMissingStopText(std::string_view key, std::string_view dir);
std::string ConfigMissingText(std::string_view programDir);
// Without OUTBOUND the current directory stands in, so where the TIC files end up depends on where
// keldrin was started.
inline constexpr char NoOutboundText[] =
    "OUTBOUND nicht angegeben: TIC-Dateien landen im aktuellen Verzeichnis";
std::string CrossPointDirLineText(std::string_view dir);
// Here no directory stands in, unlike a missing OUTBOUND: keldrin has no way to Crosspoint.
inline constexpr char NoAutoexecText[] =
    "AUTOEXEC nicht angegeben: keldrin findet Crosspoint nicht";
std::string StartPathMissingText(std::string_view dir);
std::string CopyLineText(bool copy);
// This one is worded as a stop: without XPOINT.CFG keldrin does not start at all, while a missing
// OUTBOUND just moves the output.
inline constexpr char XPointCfgMissingText[] = "XPOINT.CFG nicht gefunden: keldrin startet nicht";
// Fills the <use> of DirGoneText: "<key> <dir> fehlt: KELDRIN.LOG und XPOINT.LOG gehen nicht".
// That sentence has a plural verb, so a use must name more than one thing or be a plural.
inline constexpr char LogDirUseText[] = "KELDRIN.LOG und XPOINT.LOG";
// Names KELDRIN.LOG alone, the log that keldrin has to write. A log directory that is missing
// altogether takes XPOINT.LOG with it, as LogDirUseText says.
inline constexpr char LogDirUnwritableText[] = "KELDRIN.LOG kann nicht geschrieben werden";
// The temporary directory is where FILE_ID.DIZ is unpacked, so without write access there the
// description in an archive stays out of reach.
inline constexpr char TempDirUnwritableText[] = "FILE_ID.DIZ kann nicht entpackt werden";
// "  <key>: nicht gesetzt (das aktuelle Verzeichnis)"
std::string NotSetLineText(std::string_view key);
// "<key> <dir> fehlt: <use> gehen nicht"
std::string DirGoneText(std::string_view key, std::string_view dir, std::string_view use);
std::string ColourFileLineText(std::string_view file, bool there);

// Boxes.
std::string BoxCountText(int count);
// "  <n name>: Boxdatei <file>", the file's state follows.
std::string BoxFileLineText(std::string_view name, std::string_view file);
std::string PointPartText(std::string_view point);
// The parts of a box line that start with a comma are strung one behind the other; the comma
// belongs to the part, so a part left out leaves no stray separator.
inline constexpr char NoTicPasswordText[] = ", kein TIC-Passwort";
// Tells just that a password is set; the password itself stays out of the report.
inline constexpr char TicPasswordText[] = ", TIC-Passwort gesetzt";
inline constexpr char NoAnnouncementText[] = ", ohne Ankündigungen";
// Fits the <kind> of KindAndAreasText, which with 3 areas then reads ", Art keine, 3 Areas".
inline constexpr char NoKindText[] = "keine";
// Fits the same place as NoKindText: ", Art M (Maus-Box), 3 Areas".
inline constexpr char MausKindText[] = "M (Maus-Box)";
std::string LongKindText(std::string_view kind);
// ", Art <kind>, 3 Areas"
std::string KindAndAreasText(std::string_view kind, int areas);
std::string OwnAddressPartText(std::string_view address);
std::string MausDataPartText(std::string_view file);
std::string BoxFileMissingText(std::string_view name, std::string_view file);
std::string BoxWithoutKindText(std::string_view name);
std::string BoxWithoutAreasText(std::string_view name, int boxNo);
std::string MausDataMissingText(std::string_view name, std::string_view file,
                                std::string_view programDir);

// KELDRIN.CRU.
inline constexpr char CruMissingText[] =
    "KELDRIN.CRU fehlt: der erste Blick in ein Archiv beendet keldrin";
std::string ArchiversLineText(std::string_view path, std::size_t count);
std::string CommandMissingText(std::string_view keyword);
std::string NoCommandText(std::string_view keys, std::string_view keyword);
// "<keyword> <program> (gefunden)" or "(fehlt)"
std::string CommandProgramText(std::string_view keyword, std::string_view program, bool found);
std::string ProgramNotInPathText(std::string_view keys, std::string_view program,
                                 std::string_view keyword);
inline constexpr char AltWHeadText[] = "Alt-W: ";  // whether FILE_ID.DIZ can be written back
// Starts in lower case because it can run on from AltWHeadText: "Alt-W: keine ADD-Zeile, ...". The
// archive itself stays usable; what is lost is writing the description back into it.
inline constexpr char NoAddLineText[] =
    "keine ADD-Zeile, FILE_ID.DIZ wird nicht ins Archiv geschrieben";
std::string AddProgramText(std::string_view program, bool found);

// KELDRIN.AUT.
std::string NoAutoSendText(std::string_view path);
std::string AutoSendLineText(std::string_view path, int count);
std::string CutEntryText(std::size_t bytes);
std::string EntryNameText(int position);
std::string EntryLineText(int position, std::string_view path, std::string_view box,
                          bool directory);
std::string EntryBoxMissingText(std::string_view entry, std::string_view box);
std::string EntryDirWithoutPathText(std::string_view entry);
std::string EntryDirMissingText(std::string_view entry, std::string_view dir);
std::string EntryWildcardText(std::string_view entry, std::string_view path);
std::string EntryFileMissingText(std::string_view entry, std::string_view path);
// Indented by four blanks to sit beneath the entry it belongs to. An entry without a weekday is
// not an error in form, but it would silently never be sent.
inline constexpr char NoWeekdayText[] = "    an keinem Wochentag angekreuzt: wird nie gesendet";

// Contacts and clean-up.
std::string MissedCallsText(int calls);
std::string NoContactsFileText(std::string_view path);
std::string ContactsHeadText(std::string_view path);
// Starts with a colon so that it can follow a name directly, as DateUnreadableText does.
inline constexpr char NoContactText[] = ": kein Kontakt";
// Not the same as NoContactText: here a contact is on record, but its date cannot be read, so its
// age stays unknown.
inline constexpr char DateUnreadableText[] = ": Datum unlesbar";
std::string LastLineWithoutDateText(std::string_view box, std::string_view line);
std::string UnreadableLogLinesText(std::string_view path, std::size_t count);
std::string LogLineText(long number, std::string_view text);
// Ends without a blank because the files follow on lines of their own, or NothingText if there are
// none. CleanUpUnknownText opens with the same words but is complete in one line.
inline constexpr char CleanUpHeadText[] = "Beim nächsten Start gelöscht:";
// Gives the reason behind a file's name: it was left over by a run that was broken off.
inline constexpr char AbortedRestText[] = ": Rest eines abgebrochenen Laufs";
std::string CleanUpCopyText(std::string_view path, std::string_view box, std::string_view contact);
std::string ReadOnlyCopyText(std::string_view path);
// Two leading blanks set it beneath CleanUpHeadText.
inline constexpr char NothingText[] = "  nichts";

// ---- keldrin --hatch --------------------------------------------------------
// A refusal of the command line, with the hint at --help.
std::string UsageRefusalText(std::string_view line);
std::string ValueMissingText(std::string_view option);
std::string TwiceText(std::string_view option);
std::string DescFromWrongText(std::string_view value);
std::string UnknownOptionText(std::string_view option);
// BOX, AREA and one file make three the smallest number of plain arguments; more files may follow.
inline constexpr char TooFewArgumentsText[] =
    "keldrin --hatch braucht BOX, AREA und mindestens eine Datei";
// "<one> und <other> schließen einander aus"
std::string ExclusiveText(std::string_view one, std::string_view other);

// "<what> ist zu lang: <wanted> Zeichen, das Feld nimmt <limit>"
std::string TooLongText(std::string_view what, std::size_t wanted, std::size_t limit);
// This text and the next two fill the <what> of TooLongText, so they open a sentence and must be
// singular: 50 characters for a field of 45 give "Die Kurzbeschreibung ist zu lang: 50 Zeichen,
// das Feld nimmt 45".
inline constexpr char ShortDescWhatText[] = "Die Kurzbeschreibung";
inline constexpr char DescWhatText[] = "Die Beschreibung";
// Names the option as well, since the user has to find the name that is too long on the command
// line.
inline constexpr char ReplacesWhatText[] = "Der Name bei --replaces";
std::string LongLineWhatText(std::size_t line);
std::string TooManyLongLinesText(std::size_t lines, int limit);
std::string BoxNotUniqueText(std::string_view box, int matches);
std::string BoxUnknownText(std::string_view box);

// A word for an empty list of areas, so that a refusal listing the areas does not break off after
// its colon.
inline constexpr char NoAreaNamesText[] = "keine";
std::string MausDataNotFoundText(std::string_view box);
std::string MausAreaWrongText(std::string_view area, std::string_view box, std::string_view areas);
std::string CriterionEmptyText(std::string_view criterion, std::string_view dataFile);
std::string CriterionValueWrongText(std::string_view criterion, std::string_view value,
                                    std::string_view offered);
std::string NoGroupFileText(std::string_view programDir);
std::string GroupUnknownText(std::string_view group);
std::string DescFileUnreadableText(std::string_view path);
// Both options choose among things that just Maus boxes have, so with another kind of box they are
// refused by name.
inline constexpr char MausOnlyText[] = "--group und --criteria gelten nur für Maus-Boxen";
std::string AreaUnknownText(std::string_view area, std::string_view box, std::string_view areas);
// The kinds L20 to L45 are the ones with a long description; for other boxes the file named by the
// option would have no place to go.
inline constexpr char LongDescFileOnlyLongText[] =
    "--long-desc-file gilt nur für Boxen mit langer Beschreibung (Art L20 bis L45)";

// The drive map in a refusal: "KELDRIN_DRIVES=<setting>", or that it is not set.
std::string DrivesSettingText(std::string_view setting);
// driveMap is meant to be the finished wording from DrivesSettingText, so the refusal also reads
// properly when KELDRIN_DRIVES is not set.
std::string OutsideDrivesText(std::string_view file, std::string_view driveMap);
std::string NoSuchFileText(std::string_view file);
std::string WildcardFileText(std::string_view file);
std::string HatchFileUnreadableText(std::string_view file, std::string_view reason);
std::string SameNameTwiceText(std::string_view file, std::string_view other);
// The terminal's counterpart to OtherWaitsText, which serves the window: a TIC file is still
// waiting with another file of the same name.
std::string OtherFileWaitsText(std::string_view file, std::string_view tic, std::string_view name);
std::string NoDescriptionFoundText(std::string_view file);

// The run and --dry-run.
inline constexpr char HatchRunText[] = "Hatch";  // who waits for another run
inline constexpr char NoProgramConfigText[] = "File KELDRIN.CFG nicht vorhanden...";
Text HatchedLineText(std::string_view file, std::string_view address, std::string_view tic);
Text DryRunHeadText(std::string_view file, std::string_view box);
// The three notes from here on go behind a file's name, hence the leading blank. This one marks a
// copy; the next two mark a file that grows, by two lines or by an entry.
inline constexpr char CopyNoteText[] = " (Kopie)";
inline constexpr char TwoLinesNoteText[] = " (zwei Zeilen angehängt)";
inline constexpr char EntryNoteText[] = " (Eintrag angehängt)";

// ---- The program's start and the hatch loop ---------------------------------
inline constexpr char NoTerminalText[] =
    "keldrin: Kein Terminal, keine Tasten: ohne Dialog nur mit -AUTO oder --check.";
// A notice, not a demand: with output redirected the screen cannot be seen, but unlike
// NoTerminalText it names no other mode to use.
inline constexpr char ScreenUnseenText[] =
    "keldrin: Standardausgabe ist kein Terminal, der Bildschirm bleibt unsichtbar.";
// The three labels are seven characters long, blanks included. EditField starts its field at x
// plus the label's length, so equal lengths keep the three fields in one column; a new label needs
// the same length.
inline constexpr std::string_view HatchNodeLabelText = "Node : ";
inline constexpr std::string_view HatchAreaLabelText = "Area : ";
inline constexpr std::string_view HatchFileLabelText = "Datei: ";
// Spelt with "ue", the text is plain ASCII and has the same bytes in UTF-8 and CP437, so it needs
// no _cp.
inline constexpr std::string_view ConfirmFileText =
    "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen";
inline constexpr std::string_view AbortedText = "- Abgebrochen -";
// ENTER goes round the loop again, ESCAPE ends it.
inline constexpr std::string_view AnotherFileText =
    "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende";
inline constexpr std::string_view HelpKeyText = "F1 = Hilfe";
// Either key finishes; CTRL-J serves terminals that keep F12 for themselves.
inline constexpr std::string_view DoneKeysText = "F12, CTRL-J = fertig";
inline constexpr std::string_view PleaseWaitText = "Einen Moment bitte....";
inline constexpr std::string_view CopyingText = "File wird kopiert....";
// "  -= <name> wurde gehatcht ! =-"
Text HatchedBannerText(std::string_view file);
// "<tic> wartet noch mit einem anderen <name>."
Text OtherWaitsText(std::string_view tic, std::string_view file);
// The umlaut makes _cp necessary: the window takes CP437, where ü is one byte, while its two UTF-8
// bytes would show as two wrong characters.
inline constexpr std::string_view WithdrawQuestionText =
    "Wartenden Hatch zurückziehen und ersetzen (J/N) ?"_cp;
