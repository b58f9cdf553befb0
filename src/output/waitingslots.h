// The waiting TICs of a directory by the hash of the file they name, eight
// bytes a TIC: the hash and the TIC's name, packed. Whether a TIC still names
// that file is for its text to tell: a TIC written anew for another file
// stays under its old hash until the text says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text.h"

class WaitingSlots {
 public:
  // The TIC, once for this hash whatever case its name is in; a later
  // spelling takes the place of the earlier.
  void Put(std::uint32_t fileHash, std::string_view ticName);
  // Until it is put again, the TIC is named by no hash.
  void Remove(std::string_view ticName);
  // The TICs put for this hash and not removed since.
  std::vector<Str<12>> Of(std::uint32_t fileHash) const;

 private:
  struct Slot {
    std::uint32_t FileHash = 0;
    std::uint32_t Name = 0;  // 0 for a free slot
  };
  static std::uint32_t Packed(std::string_view ticName);
  Str<12> NameOf(std::uint32_t packed) const;
  std::uint32_t NameFor(std::string_view ticName);
  void Grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::vector<Str<12>> oddNames_;            // names of other forms than TK<A-Z, 0-9>.TIC
  std::unordered_set<std::string> removed_;  // upper case
};
