#include "install/texts.h"

Text NoDirectoryText(std::string_view key) {
  return Text(key) + "-Verzeichnis nicht in CFG vorhanden !";
}

Text BoxNotSetUpText(std::string_view name) {
  return "Box " + Text(name) + " nicht in Crosspoint eingerichtet";
}

Text AutoWaitsText(std::string_view unattended) {
  return "Der " + Text(unattended) + " wartet bis zu 5 Minuten darauf...";
}

Text AutoGivesUpText(std::string_view unattended) {
  return "Das andere keldrin ist nach 5 Minuten nicht fertig: " + Text(unattended) +
         " abgebrochen.";
}
