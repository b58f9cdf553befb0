// What the clean-up of sent files reads: each box's last contact from
// Crosspoint's log, and from the hatch log which box each copy went to when.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "install/config.h"

// The configured boxes, no more than there is room for.
inline int BoxCount(const HatchConfigRec& config) {
  return config.BoxCount < kMaxBoxes ? config.BoxCount : kMaxBoxes;
}

// [1..10]: the date of the box's last contact as YYYYMMDD; 0 when Crosspoint's
// log names no contact with the box or that line holds no valid date.
// LastLine: that last contact line, empty when there is none. MissedCalls:
// the calls after it that were no contact (see IsContactLine).
struct LastContacts {
  long Date[kMaxBoxes + 1] = {};
  Str<80> LastLine[kMaxBoxes + 1];
  int MissedCalls[kMaxBoxes + 1] = {};
};
LastContacts ReadLastContacts(const HatchConfigRec& config);

// The hatches of one file name: per box its latest hatch date (0: never
// hatched to it), and whether an entry names a box that is not configured.
struct CopyHatches {
  long Latest[kMaxBoxes + 1] = {};
  bool OtherBox = false;
};
// A line of the hatch log that the clean-up cannot read, counted from 1.
struct UnreadableLine {
  long Number = 0;
  std::string Text;
};
// Read once, from LogDir + "KELDRIN.LOG". ByName: the entries by file name
// in upper case. Doubtful: every word of an unreadable line that may be a
// file name; such a copy stays, whatever its entries say.
struct HatchedCopies {
  std::map<std::string, CopyHatches> ByName;
  std::set<std::string> Doubtful;
  std::vector<UnreadableLine> Unreadable;
};
HatchedCopies ReadHatchedCopies(const HatchConfigRec& config);
