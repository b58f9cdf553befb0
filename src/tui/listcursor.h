// The bar of a pick list and the cursor keys that move it.
#pragma once

#include <cstdint>

enum class ListMove { None, Up, Down, PageUp, PageDown, First, Last };

// The move an extended key (Key::Ext) asks for: Up, Down, PgUp, PgDn, Home or End.
ListMove ListMoveOf(std::uint8_t keyExt);

// A list shown a page of `rows` entries at a time: the bar is on entry
// Page * rows + Row. A move off a page goes on to the next or previous one.
struct PagedCursor {
  int Page = 0;  // 0..lastPage
  int Row = 1;   // 1..rows
};
void MovePaged(PagedCursor& c, ListMove move, int rows, int lastPage);

// A list that scrolls one entry at a time: Top is the number of the first
// entry shown (1..count), the bar is on entry Top + Row - 1.
struct ScrollCursor {
  int Top = 1;
  int Row = 1;  // 1..rows
};
void MoveScrolled(ScrollCursor& c, ListMove move, int rows, int count);
