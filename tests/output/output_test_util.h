// Helpers of the hatch-output tests: a known hatch and expected bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogs/dialogsstate.h"
#include "hatch/hatchjob.h"
#include "install/config.h"

// The lines joined, each ended by CR LF.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

inline std::string HardSpaces(int n) {
  return std::string(static_cast<std::size_t>(n), '\xFF');
}

// Empties the shared state and sets up the two boxes the tests hatch to:
// box 2 a FidoNet box of kind L30, box 3 a Maus box.
inline void ResetHatchState() {
  ResetDialogsState();
  HatchConfig.OutboundDir = "C:\\OUT\\";
  HatchConfig.AutoexecDir = "C:\\XP\\AUTOEXEC\\";
  HatchConfig.CrossPointDir = "C:\\XP\\";
  HatchConfig.LogDir = "C:\\LOG\\";
  HatchConfig.BoxCount = 3;

  BoxEntry& fido = HatchConfig.Boxes[2];
  fido.Name = "Fido Box";
  fido.Address = "2:999/99";
  fido.DescKind = "L30";
  fido.PointNumber = "7";
  fido.TicPassword = "GEHEIM";

  BoxEntry& maus = HatchConfig.Boxes[3];
  maus.Name = "MS2 SAUG TAUSCH";
  maus.Address = "MS2";
  maus.DescKind = "M";
  maus.PointNumber = "1";

  HatchJob.BoxNo = 2;
  HatchJob.AreaNo = 3;
  ChoiceList[3] = "UTIL_DOS  : Werkzeuge fuer DOS";
  HatchJob.FileName = "TOOLS.ZIP";
  HatchJob.FilePath = "C:\\IN\\TOOLS.ZIP";
  HatchJob.Description = "Neue Werkzeuge";
  HatchJob.LongDescWidth = 30;
  HatchJob.TicNumber = "212345";
  HatchJob.TicNumber2 = "987654";
}

inline void UseMausBox() {
  HatchJob.BoxNo = 3;
  HatchJob.IsMaus = true;
  HatchJob.MausDataFile = "m";
  HatchJob.MausName = "Karl Klammer";
  HatchJob.FileName = "SPIEL.LZH";
  HatchJob.FilePath = "C:\\IN\\SPIEL.LZH";
  HatchJob.TicNumber = "312345";
}
