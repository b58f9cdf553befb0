#include "install/usage.h"

#include "install/fixedtexts.h"
#include "platform/cp437.h"

namespace {

constexpr std::string_view kUsage =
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

}  // namespace

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string InfoText(std::string_view commandTail) {
  const std::string_view tail = Trimmed(commandTail);
  std::string version = std::string(ProgramTitleText) + " " + std::string(EditionText) + "\n";
  if (tail == "--version") return version;
  if (tail == "--help") return version + cp437::ToUtf8(kUsage);
  return {};
}
