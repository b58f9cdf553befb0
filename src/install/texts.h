// The installation layer's texts: the program's identification, its messages
// while reading the installation, the usage text, and the names of the keys
// and files by which it finds its settings in the Crosspoint installation.
#pragma once

#include <string_view>

#include "platform/cp437.h"
#include "platform/text.h"

// Identification: window heading, TIC lines, announcements.
inline constexpr std::string_view ProgramTitleText = "keldrin";
inline constexpr std::string_view EditionText = "1.0";
inline constexpr std::string_view CreatorText = "Created by keldrin";
inline constexpr std::string_view AttachNoteText = "Datei mit keldrin gehatcht und angehängt."_cp;

// Keys in a box settings file; the value columns depend on their lengths.
inline constexpr std::string_view PointKey = "Pointname=";  // value from column 11
inline constexpr std::string_view NoAnnounceKey =
    "NoHatchMsgs=";  // a longer line switches announcements off
inline constexpr std::string_view PasswordKey = "FilePasswd=";  // value from column 12
inline constexpr std::string_view MausNameKey = "Username=";    // value from the 10th character

// Keys in XPOINT.CFG.
inline constexpr std::string_view LogDirKey = "LogDir=";       // value from column 8
inline constexpr std::string_view ScratchDirKey = "TempDir=";  // value from column 9

// Files of the Crosspoint installation.
inline constexpr std::string_view ColourFileName = "XPOINT.COL";
inline constexpr std::string_view CrossPointLogName = "XPOINT.LOG";

// keldrin --help, after the version line.
inline constexpr std::string_view UsageText =
    "Aufruf: keldrin [-AUTO] [-BLIND] [-3D] [-MSG] [-DEL]\n"
    "        keldrin --hatch BOX AREA DATEI... [--desc TEXT]\n"
    "                [--desc-from diz|bbs|ion|picture] [--long-desc-file F]\n"
    "                [--replaces NAME] [--group G] [--criteria C...] [--dry-run]\n"
    "        keldrin --check | --help | --version\n"
    "\n"
    "Hatcht Dateien an die Boxen eines Crosspoint-Points: TIC-Datei ins Outbound,\n"
    "Nachrichtenaufträge für Crosspoint, Eintrag in KELDRIN.LOG.\n"
    "\n"
    "  -AUTO    Autoversand ohne Dialog ausführen und beenden (auch per cron)\n"
    "  -BLIND   Cursor sichtbar lassen und auf Eingaben setzen (Screenreader)\n"
    "  -3D      Rahmen ohne hellen oberen und linken Rand\n"
    "  -MSG     Ankündigungen auch für Boxen mit NoHatchMsgs= schreiben\n"
    "  -DEL     kopierte Dateien beim Aufräumen im Outbound behalten\n"
    "  --hatch  jede DATEI (DOS-Pfad oder Pfad in einem Laufwerk) ohne Dialog an\n"
    "           BOX (Nummer, Adresse oder Name) in AREA hatchen (Maus-Box: AREA -);\n"
    "           erst wird alles geprüft, dann geschrieben; --dry-run zeigt nur, was\n"
    "           geschrieben würde\n"
    "  --check  Installation prüfen, nichts ändern (Exit-Code 1 bei Problemen)\n"
    "  --help   diesen Text zeigen,  --version  die Version zeigen\n"
    "\n"
    "Einstellungen: KELDRIN_DRIVES (Laufwerke, z. B. C=/srv/point), KELDRIN_HOME\n"
    "(Verzeichnis von KELDRIN.CFG), KELDRIN_ROWS (25, 43 oder 50), COMSPEC.\n"
    "Ausführlich: man keldrin\n"_cp;

// Reading the installation.
inline constexpr std::string_view NoDescKindText = "Beschreibungsart in CFG nicht angegeben";
inline constexpr std::string_view BoxWrongInCfgText = "oder falsch in CFG angegeben !";
inline constexpr std::string_view NoCrossPointConfigText = "XPOINT.CFG nicht gefunden...";
inline constexpr std::string_view CompilingAreaListText = "Moment! Arealiste wird kompiliert!";
inline constexpr std::string_view NoMausDataText = "Kann die Maus-Datendatei nicht finden...";
// "INBOUND-Verzeichnis nicht in CFG vorhanden !"
Text NoDirectoryText(std::string_view key);
// "Box <name> nicht in Crosspoint eingerichtet"
Text BoxNotSetUpText(std::string_view name);

// Waiting for another run of the same installation; `unattended` names the
// automatic run that waits.
inline constexpr std::string_view AutoSendRunText = "Autoversand";
inline constexpr std::string_view OtherRunText =
    "Ein anderes keldrin arbeitet in dieser Installation.";
inline constexpr std::string_view WaitForOtherRunText =
    "Warte, bis es fertig ist (Strg-C bricht ab)...";
Text AutoWaitsText(std::string_view unattended);
Text AutoGivesUpText(std::string_view unattended);
