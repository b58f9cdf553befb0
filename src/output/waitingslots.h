// The waiting TICs of a directory by the hash of the file they name, six
// bytes a TIC: 22 bits of the hash (six of them the part it is in) and the
// TIC's name, packed. Whether a TIC names that file is for its text to tell:
// another file whose hash shares those bits costs one more read, and a TIC
// written anew for another file stays under its old hash until the text
// says otherwise.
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
  // The TICs put for this hash, and maybe some of another, not removed since.
  std::vector<Str<12>> Of(std::uint32_t fileHash) const;

 private:
  // Two-byte halves keep a slot at six bytes.
  struct Slot {
    std::uint16_t Print = 0;  // the hash's bits below the part's
    std::uint16_t NameLow = 0, NameHigh = 0;
    std::uint32_t Name() const { return static_cast<std::uint32_t>(NameHigh) << 16 | NameLow; }
    void SetName(std::uint32_t name) {
      NameLow = static_cast<std::uint16_t>(name);
      NameHigh = static_cast<std::uint16_t>(name >> 16);
    }
    bool Free() const { return NameLow == 0 && NameHigh == 0; }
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
  static std::uint16_t PrintOf(std::uint32_t fileHash);
  static std::size_t FirstSlot(std::uint16_t print, std::size_t size);

  std::string_view prefix_, extension_;
  std::array<Part, 1u << kPartBits> parts_;
  std::vector<Str<12>> oddNames_;            // names of other forms
  std::unordered_set<std::string> removed_;  // upper case
};
