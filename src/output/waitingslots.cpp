#include "output/waitingslots.h"

#include <algorithm>

#include "tui/textutil.h"

namespace {

constexpr std::string_view kPlaces = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The middle of a name, up to six upper-case letters or digits, as a base-37
// number (a place 0 past the end); other names after them.
constexpr std::uint32_t kOddBase = 37u * 37 * 37 * 37 * 37 * 37 + 1;

}  // namespace

std::uint32_t WaitingSlots::Packed(std::string_view ticName) const {
  const std::size_t fixed = prefix_.size() + extension_.size();
  if (ticName.size() < fixed || ticName.size() > fixed + 6 || !ticName.starts_with(prefix_) ||
      !ticName.ends_with(extension_))
    return 0;
  std::uint32_t packed = 0;
  const std::string_view middle = ticName.substr(prefix_.size(), ticName.size() - fixed);
  for (std::size_t i = middle.size(); i-- > 0;) {
    const std::size_t place = kPlaces.find(middle[i]);
    if (place == std::string_view::npos) return 0;
    packed = packed * 37 + static_cast<std::uint32_t>(place) + 1;
  }
  return packed + 1;
}

Str<12> WaitingSlots::NameOf(std::uint32_t packed) const {
  if (packed >= kOddBase) return oddNames_[packed - kOddBase];
  Str<12> name = prefix_;
  for (std::uint32_t rest = packed - 1; rest != 0; rest /= 37) name += kPlaces[rest % 37 - 1];
  name += extension_;
  return name;
}

std::uint32_t WaitingSlots::NameFor(std::string_view ticName) {
  if (const std::uint32_t packed = Packed(ticName)) return packed;
  oddNames_.emplace_back(ticName);
  return kOddBase + static_cast<std::uint32_t>(oddNames_.size() - 1);
}

// The hash's bits mixed, so that names that differ in one place spread over
// the parts as well as within one.
std::uint32_t WaitingSlots::Mixed(std::uint32_t fileHash) {
  fileHash ^= fileHash >> 16;
  fileHash *= 0x85ebca6bu;
  fileHash ^= fileHash >> 13;
  return fileHash;
}

WaitingSlots::Part& WaitingSlots::PartOf(std::uint32_t fileHash) {
  return parts_[Mixed(fileHash) >> (32 - kPartBits)];
}

const WaitingSlots::Part& WaitingSlots::PartOf(std::uint32_t fileHash) const {
  return parts_[Mixed(fileHash) >> (32 - kPartBits)];
}

std::uint16_t WaitingSlots::PrintOf(std::uint32_t fileHash) {
  return static_cast<std::uint16_t>(Mixed(fileHash) >> (16 - kPartBits));
}

// Within its part, by the print: a part of up to 65,536 slots has a first
// slot for every print.
std::size_t WaitingSlots::FirstSlot(std::uint16_t print, std::size_t size) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(print) * size) >> 16);
}

// At most seven eighths full; four fifths after growing. The old slots are
// held only while they move.
void WaitingSlots::Grow(Part& part) {
  static_assert(sizeof(Slot) == 6);
  std::vector<Slot> old(part.Used * 5 / 4 + 16);
  old.swap(part.Slots);
  for (const Slot& s : old) {
    if (s.Free()) continue;
    std::size_t i = FirstSlot(s.Print, part.Slots.size());
    while (!part.Slots[i].Free()) i = (i + 1) % part.Slots.size();
    part.Slots[i] = s;
  }
}

void WaitingSlots::Put(std::uint32_t fileHash, std::string_view ticName) {
  if (!removed_.empty()) removed_.erase(UpperCaseString(ticName));
  Part& part = PartOf(fileHash);
  if ((part.Used + 1) * 8 > part.Slots.size() * 7) Grow(part);
  std::vector<Slot>& slots = part.Slots;
  const std::uint16_t print = PrintOf(fileHash);
  std::size_t i = FirstSlot(print, slots.size());
  for (; !slots[i].Free(); i = (i + 1) % slots.size()) {
    Slot& s = slots[i];
    if (s.Print != print) continue;
    const Str<12> name = NameOf(s.Name());
    if (!SameUpperCase(name, ticName)) continue;
    if (name != ticName) s.SetName(NameFor(ticName));
    return;
  }
  slots[i].Print = print;
  slots[i].SetName(NameFor(ticName));
  ++part.Used;
}

void WaitingSlots::Remove(std::string_view ticName) {
  removed_.insert(UpperCaseString(ticName));
}

std::vector<Str<12>> WaitingSlots::Of(std::uint32_t fileHash) const {
  std::vector<Str<12>> out;
  const std::vector<Slot>& slots = PartOf(fileHash).Slots;
  if (slots.empty()) return out;
  const std::uint16_t print = PrintOf(fileHash);
  for (std::size_t i = FirstSlot(print, slots.size()); !slots[i].Free();
       i = (i + 1) % slots.size()) {
    if (slots[i].Print != print) continue;
    Str<12> name = NameOf(slots[i].Name());
    if (removed_.empty() || !removed_.contains(UpperCaseString(name))) out.push_back(name);
  }
  return out;
}
