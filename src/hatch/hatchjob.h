// One hatch in progress: owned by whoever hatches a file (the interactive
// loop, the automatic run, the automatic-sending editor), a fresh one per
// file, and passed by reference to the dialogs, editors and writers.
#pragma once

#include <cstdint>

#include "platform/text.h"

inline constexpr int kDescLineCount = 5;
inline constexpr int kLongDescLineCount = 24;

struct HatchJobRec {
  int BoxNo = 0;
  int AreaNo = 0;
  Str<57> AreaText;  // the chosen area's KELDRIN.LST line, for a FidoNet box
  Str<12> FileName;
  Text FilePath;
  std::uint32_t Crc = 0;
  Str<12> CrcText;
  Str<6> TicNumber;
  Str<6> TicNumber2;
  Str<2> BoxNoText;
  Str<12> MausDataFile;
  bool IsMaus = false;
  Str<80> MausName;
  std::uint8_t MausCriteria[5] = {};  // [1..4]
  Text MausGroupText;
  Text Description;
  Str<80> DescLines[kDescLineCount + 1];          // [1..5]
  Str<80> LongDescLines[kLongDescLineCount + 1];  // [1..24]
  int LongDescWidth = 45;
  Str<80> Replaces;
};
