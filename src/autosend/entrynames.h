// The names of the TIC file and orders of each file entry of KELDRIN.AUT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/text.h"

// TicNumber and TicNumber2 of the file entry at 1-based position: "UT" and
// the position (and "A" before it) as long as that fits six characters,
// distinct base-36 names beyond, so that no two entries share a file name.
void AutoEntryTicNumbers(int position, Str<6>& ticNumber, Str<6>& ticNumber2);

// What the names of an entry are made from.
struct AutoEntryName {
  bool IsDirectoryEntry = false;
  Str<12> TicName;
};
// The TicNumber (TIC file, first order) and TicNumber2 (second order) of an
// entry; empty for a directory entry, whose files draw theirs.
struct EntryNumbers {
  Str<6> Tic;
  Str<6> Order;
};
// The numbers of every entry of the file, in file order. The editor's names
// ("UT" and a number, or none) give what AutoEntryTicNumbers gives. Any other
// TicName keeps its own text where it is a free file name of at most six
// characters (five for the order, behind its "A"); otherwise it gets a name
// of its own made from the whole TicName. Distinct TicNames never share a
// name, and the same file gives the same names on every run.
std::vector<EntryNumbers> AutoEntryNumberTable(const std::vector<AutoEntryName>& entries);

// The same numbers, a bit an entry: only the entries that do not carry the
// editor's names of their own position are kept in full.
class EntryNumberTable {
 public:
  EntryNumberTable() = default;
  EntryNumberTable(std::vector<bool> own,
                   std::vector<std::pair<std::uint32_t, EntryNumbers>> others)
      : own_(std::move(own)), others_(std::move(others)) {}
  std::size_t size() const { return own_.size(); }
  EntryNumbers operator[](std::size_t index) const;

 private:
  std::vector<bool> own_;
  std::vector<std::pair<std::uint32_t, EntryNumbers>> others_;  // by index
};
// entryAt is asked for each index from 0 to count - 1, in that order, once.
EntryNumberTable AutoEntryNumberTable(std::size_t count,
                                      const std::function<AutoEntryName(std::size_t)>& entryAt);
