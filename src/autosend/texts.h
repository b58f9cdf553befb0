// The automatic sending's texts: the editor's screen and the lines of the run.
#pragma once

#include <string_view>

#include "platform/cp437.h"
#include "platform/text.h"

// Editor.
inline constexpr std::string_view EntryListTitleText = "Datei/Verzeichnis:";
inline constexpr std::string_view OptionsTitleText = "Autoversand-Optionen:";
// The command line; the hot letters H, L, E and A are written in front of the words.
inline constexpr std::string_view CommandLineText =
    "inzufügen        öschen         dit        utoversand starten"_cp;
inline constexpr std::string_view NodeLabelText = "Node:";
inline constexpr std::string_view FileLabelText = "File:";
inline constexpr std::string_view DirLabelText = "Dir :";
inline constexpr std::string_view AreaLabelText = "Area:";
inline constexpr std::string_view WeekdaysLabelText = "     Tage:  Mo  Di  Mi  Do  Fr  Sa  So";
inline constexpr std::string_view CrcLabelsText = "CRC-Check             Bei Änderung"_cp;
inline constexpr std::string_view AutoDizLabelText = "Auto-DIZ";
// "Keine / Autoversand-Daten / vorhanden" in the empty list, one word group a row.
inline constexpr std::string_view NoEntriesText[] = {"Keine", "Autoversand-Daten", "vorhanden"};
// The entry has no field for a Maus group, so the automatic hatch sends without one.
inline constexpr std::string_view GroupNoteText = "Maus-Hatch: Kein GPT- oder PPT-Hatch";
inline constexpr std::string_view BackToEditorText =
    "Zurück zum Autoversand-Editor mit einer Taste"_cp;

// Lines of the run.
inline constexpr std::string_view DirectoryWithoutPathText =
    "Verzeichnis ohne Pfad, übersprungen"_cp;
inline constexpr std::string_view RunDoneText = "Fertig...";
inline constexpr std::string_view NothingToHatchText = "Nix zum Hatchen...fertig...";
// "<path>: Zugriff verweigert (Fehler 5), übersprungen"
Text SkippedForErrorText(std::string_view path, int code);
Text WildcardSkippedText(std::string_view path);
Text BoxMissingSkippedText(std::string_view boxName);
Text UnchangedWaitsText(std::string_view fileName);
// "<path> (Eintrag 3): anderes <name> wartet in <tic>, übersprungen"
Text OtherWaitsSkippedText(std::string_view path, int position, std::string_view fileName,
                           std::string_view waitingTic);
Text HatchingToText(std::string_view fileName, std::string_view address);
