// The waiting TICs of a directory by the hash of the file they name, eight
// bytes a TIC: the hash and the TIC's name, packed. Whether a TIC still names
// that file is for its text to tell: a TIC written anew for another file
// stays under its old hash until the text says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text.h"

class WaitingSlots {
 public:
  // Names of prefix, up to six upper-case letters or digits and extension
  // pack into their slot; names of other forms are kept beside.
  explicit WaitingSlots(std::string_view prefix = "TK", std::string_view extension = ".TIC")
      : prefix_(prefix), extension_(extension) {}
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
  std::uint32_t Packed(std::string_view ticName) const;
  Str<12> NameOf(std::uint32_t packed) const;
  std::uint32_t NameFor(std::string_view ticName);
  // The slots are parts by the hash's first bits, each growing on its own,
  // so that growing holds only one small part twice.
  static constexpr int kPartBits = 6;
  struct Part {
    std::vector<Slot> Slots;
    std::size_t Used = 0;
  };
  static void Grow(Part& part);
  static std::uint32_t Mixed(std::uint32_t fileHash);
  Part& PartOf(std::uint32_t fileHash);
  const Part& PartOf(std::uint32_t fileHash) const;
  static std::size_t FirstSlot(std::uint32_t fileHash, std::size_t size);

  std::string_view prefix_, extension_;
  std::array<Part, 1u << kPartBits> parts_;
  std::vector<Str<12>> oddNames_;            // names of other forms
  std::unordered_set<std::string> removed_;  // upper case
};
