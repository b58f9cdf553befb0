// The global settings and the box table, filled once at start.
#pragma once

#include <cstdint>

#include "platform/text.h"

inline constexpr int kMaxBoxes = 10;

struct BoxEntry {
  Str<80> Name;
  Str<50> Address;
  Str<12> BoxFile;
  Str<3> DescKind;  // "K", "M", "L20".."L45" or empty
  Str<20> OwnAddress;
  Str<5> PointNumber;
  Str<19> TicPassword;
  bool NoAnnouncement = false;
};

struct HatchConfigRec {
  Text CommandLine;
  bool RaisedLook = true;
  bool AutoRun = false;
  bool BlindMode = false;
  Text InboundDir;
  Text OutboundDir;
  Text AutoexecDir;
  Text CrossPointDir;
  Text LogDir;
  Text ScratchDir;
  bool CopyToOutbound = false;
  int BoxCount = 0;
  bool HasMausBox = false;
  std::uint8_t Colours[10] = {};  // [1..9]
  std::uint8_t HighlightColour = 0;
  int TopRow = 3;
  // [1..10] the boxes; while the box list is shown, the names behind BoxCount
  // hold its extra entries (two more rows than the table's ten boxes).
  BoxEntry Boxes[kMaxBoxes + 3];
};
extern HatchConfigRec HatchConfig;

void LoadConfiguration();
bool IsMausBoxName(std::string_view name);  // "SAUG TAUSCH" in upper case
