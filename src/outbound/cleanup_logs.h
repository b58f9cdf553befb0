// What the clean-up of sent files reads: each box's last contact from
// Crosspoint's log, and from the hatch log which box each copy went to when.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "install/config.h"

// The configured boxes, no more than there is room for.
int BoxCount();

// [1..10]: the date of the box's last contact as YYYYMMDD; 0 when Crosspoint's
// log names no contact with the box or that line holds no valid date.
// LastLine: that last contact line, empty when there is none. MissedCalls:
// the calls after it that were no contact (see IsContactLine).
struct LastContacts {
  long Date[kMaxBoxes + 1] = {};
  Str<80> LastLine[kMaxBoxes + 1];
  int MissedCalls[kMaxBoxes + 1] = {};
};
LastContacts ReadLastContacts();

// The hatches of one file name: per box its latest hatch date (0: never
// hatched to it), and whether an entry names a box that is not configured.
struct CopyHatches {
  long Latest[kMaxBoxes + 1] = {};
  bool OtherBox = false;
};
// By file name in upper case. Read once, from LogDir + "KELDRIN.LOG".
using HatchedCopies = std::map<std::string, CopyHatches>;
HatchedCopies ReadHatchedCopies();

// The first line of a hatch log entry: its date, the box whose address
// follows it (0 when no configured box's does) and the file name, the word
// after the address. False for every other line.
struct LogHead {
  long Date = 0;
  int BoxNo = 0;
  std::string FileName;
};
bool ParseLogHead(std::string_view line, LogHead& head);
