// The waiting TICs of a directory by the file they name, for a run that asks
// for many files: a few bytes a TIC, its text read again on a match, so a
// clash of two names never mixes their TICs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/waitingread.h"
#include "output/waitingslots.h"
#include "platform/text.h"

class WaitingTicIndex {
 public:
  // TICs to be put in from the directory dir (DOS path ending in '\'); a TIC
  // that can no longer be read names no file. Without one, the current directory.
  WaitingTicIndex() = default;
  explicit WaitingTicIndex(std::string_view dir) : dir_(dir) {}

  // The TICs that name a file of this name, in the order of their names;
  // the TIC named except (the one a hatch replaces) is left out unread.
  std::vector<WaitingTic> Of(std::string_view fileName, std::string_view except = {}) const;
  // Puts the TIC in the place of the one of the same name (any case).
  void Put(const WaitingTic& tic);
  void Remove(std::string_view ticName);

  // The hash of an upper-case file name that the index keeps.
  static std::uint32_t FileHash(std::string_view upperName);

 private:
  std::string dir_;
  WaitingSlots slots_;
};
