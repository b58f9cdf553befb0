// Pick lists: the box list, lists of up to twenty texts in memory, and the
// area list read from the compiled area file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text.h"
#include "tui/screen.h"

// The box list holds up to ten boxes and its two extra entries.
inline constexpr int kPickBoxMax = 12;

struct PickEntry {
  Str<80> Text;
  int Hot = 0;  // position of the hot-key character in Text, 0 = none
};

inline constexpr int kPickSlots = 20;
using PickSlots = Str<57>[kPickSlots + 1];  // [1..20]

// The list is the entries before the first empty text (at most kPickBoxMax).
// Returns the chosen entry (1..count), 0 for Esc or an empty list.
int PickBox(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr, std::uint8_t frameAttr,
            std::string_view title, std::span<const PickEntry> entries, const ScreenLook& look);

struct ListPick {
  int Slot = 0;          // the chosen entry's slot (1..20), 0 for none
  bool Shown = false;    // a list was shown: every slot empty shows none
  bool Escaped = false;  // the list was left with Esc
  int Count = 0;         // how many entries the list shown held
};

// Closes the gaps in entries (in place), then lets the user pick one.
ListPick PickFromList(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr,
                      std::string_view title, PickSlots& entries, const ScreenLook& look);

struct AreaPick {
  Str<79> Text;          // the chosen area, empty for Esc
  bool NoAreas = false;  // the box has none: the message is shown, the run ends
  // Left with Esc, or nothing to choose from (several areas, all unnamed).
  bool Escaped = false;
};

// Offers the areas of one box from the area list file (81-byte records). A
// single area is returned without a window.
AreaPick PickArea(int centreRow, std::uint8_t textAttr, std::uint8_t barAttr,
                  std::string_view title, std::string_view listFileName, int boxNumber,
                  const ScreenLook& look);
