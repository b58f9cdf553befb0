// Helpers of the hatch-output tests: a known hatch and expected bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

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

// A fresh hatch and installation with the two boxes the tests hatch to:
// box 2 a FidoNet box of kind L30, box 3 a Maus box.
inline void ResetHatchState(HatchJobRec& job, HatchConfigRec& config) {
  job = HatchJobRec{};
  config = HatchConfigRec{};
  config.OutboundDir = "C:\\OUT\\";
  config.AutoexecDir = "C:\\XP\\AUTOEXEC\\";
  config.CrossPointDir = "C:\\XP\\";
  config.LogDir = "C:\\LOG\\";
  config.BoxCount = 3;

  BoxEntry& fido = config.Boxes[2];
  fido.Name = "Fido Box";
  fido.Address = "2:999/99";
  fido.DescKind = "L30";
  fido.PointNumber = "7";
  fido.TicPassword = "GEHEIM";

  BoxEntry& maus = config.Boxes[3];
  maus.Name = "MS2 SAUG TAUSCH";
  maus.Address = "MS2";
  maus.DescKind = "M";
  maus.PointNumber = "1";

  job.BoxNo = 2;
  job.AreaNo = 3;
  job.AreaText = "UTIL_DOS  : Werkzeuge fuer DOS";
  job.FileName = "TOOLS.ZIP";
  job.FilePath = "C:\\IN\\TOOLS.ZIP";
  job.Description = "Neue Werkzeuge";
  job.LongDescWidth = 30;
  job.TicNumber = "212345";
  job.TicNumber2 = "987654";
}

inline void UseMausBox(HatchJobRec& job) {
  job.BoxNo = 3;
  job.IsMaus = true;
  job.MausDataFile = "m";
  job.MausName = "Karl Klammer";
  job.FileName = "SPIEL.LZH";
  job.FilePath = "C:\\IN\\SPIEL.LZH";
  job.TicNumber = "312345";
}
