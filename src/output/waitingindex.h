// The waiting TICs by the file they name, for a run that asks for many
// files. A TIC given in memory takes a hash of its file name, its CRC and its
// name; one in a directory the hash and the name alone, its text read again
// on a match, so a clash of two names never mixes their TICs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "output/waitingread.h"
#include "output/waitingslots.h"
#include "platform/text.h"

class WaitingTicIndex {
 public:
  // The TICs given; none is read again, so a TIC of a matching hash stands
  // for the file asked for, with its CRC and without area and origin.
  WaitingTicIndex() = default;
  explicit WaitingTicIndex(const std::vector<WaitingTic>& tics);
  // TICs to be put in from the directory dir (DOS path ending in '\'), where
  // a match is read again: such an index keeps the hash and the name alone,
  // and a TIC that can no longer be read names no file.
  static WaitingTicIndex InDirectory(std::string_view dir);

  // The TICs that name a file of this name, in the order of their names;
  // the TIC named except (the one a hatch replaces) is left out unread.
  std::vector<WaitingTic> Of(std::string_view fileName, std::string_view except = {}) const;
  // Puts the TIC in the place of the one of the same name (any case).
  void Put(const WaitingTic& tic);
  void Remove(std::string_view ticName);

  // The hash of an upper-case file name that the index keeps.
  static std::uint32_t FileHash(std::string_view upperName);

 private:
  std::vector<WaitingTic> InDirectoryOf(const std::string& upperFile,
                                        std::string_view except) const;
  struct Entry {
    std::uint32_t FileHash = 0;
    std::uint32_t Crc = 0;
    // The name between "TK" and ".TIC"; a name of another form is kept in
    // oddNames_, Middle holding its number.
    std::array<char, 6> Middle{};
    std::uint8_t Length = 0;
    std::uint8_t Flags = 0;
  };
  Str<12> NameOf(const Entry& e) const;
  void SetName(Entry& e, std::string_view name);
  // The entry of this TIC name (any case), or npos.
  std::size_t Find(std::string_view ticName) const;
  void Insert(std::vector<std::uint32_t>& table, std::uint32_t hash, std::size_t entry);
  void Erase(std::vector<std::uint32_t>& table, std::uint32_t hash, std::size_t entry);
  void MakeRoom();

  // In blocks: growing never copies the entries nor holds them twice.
  std::deque<Entry> entries_;
  std::vector<Str<12>> oddNames_;
  // Open addressing: entry number + 1, 0 for a free slot, kGone for a freed one.
  std::vector<std::uint32_t> byFile_, byName_;
  std::size_t used_ = 0;  // slots of byFile_ that are not free
  std::size_t live_ = 0;
  std::string dir_;
  WaitingSlots read_;  // the index of a directory
};
