/*
 * Works out where the bar of a pick list goes after a cursor key. ListMoveOf turns the key into a
 * move; MovePaged or MoveScrolled applies it and then pulls the position back into range.
 */
#include "tui/listcursor.h"

#include <algorithm>

#include "tui/keyboard.h"

namespace {

struct KeyMove {
  std::uint8_t Key;
  ListMove Move;
};
constexpr KeyMove kKeyMoves[] = {
    {kKeyUp, ListMove::Up},         {kKeyDown, ListMove::Down},  {kKeyPgUp, ListMove::PageUp},
    {kKeyPgDn, ListMove::PageDown}, {kKeyHome, ListMove::First}, {kKeyEnd, ListMove::Last},
};

}  // namespace

ListMove ListMoveOf(std::uint8_t keyExt) {
  for (const KeyMove& k : kKeyMoves)
    if (k.Key == keyExt) return k.Move;
  return ListMove::None;
}

namespace {

// Up and Down move the bar by a row, PgUp and PgDn by a page.
int RowStep(ListMove move) {
  return move == ListMove::Up ? -1 : move == ListMove::Down ? 1 : 0;
}
int PageStep(ListMove move) {
  return move == ListMove::PageUp ? -1 : move == ListMove::PageDown ? 1 : 0;
}

}  // namespace

void MovePaged(PagedCursor& c, ListMove move, int rows, int lastPage) {
  c.Row += RowStep(move);
  c.Page += PageStep(move);
  if (move == ListMove::First) c.Page = -1;
  // One page too far on purpose: the last check below then sets page and row. Row becomes rows
  // even on a short page, so with 23 entries in tens PickFromList steps back from 10 to 3.
  if (move == ListMove::Last) c.Page = lastPage + 1;
  if (c.Row > rows) {
    ++c.Page;
    c.Row = 1;
  }
  if (c.Row < 1) {
    --c.Page;
    c.Row = rows;
  }
  if (c.Page < 0) {
    c.Page = 0;
    c.Row = 1;
  }
  if (c.Page > lastPage) {
    c.Page = lastPage;
    c.Row = rows;
  }
}

// count must be at least 1; with 0, Top would end at 0.
void MoveScrolled(ScrollCursor& c, ListMove move, int rows, int count) {
  const int end = count + 1;  // behind the last entry
  c.Row += RowStep(move);
  c.Top += rows * PageStep(move);
  if (move == ListMove::First) c = ScrollCursor{};
  if (move == ListMove::Last) {
    // 23 entries in 10 rows give Top 14 and Row 10; 5 entries give Top 1 and Row 5.
    c.Top = std::max(1, end - rows);
    c.Row = end - c.Top;
  }
  if (c.Row > rows) {
    ++c.Top;
    c.Row = rows;
  }
  if (c.Row < 1) {
    --c.Top;
    c.Row = 1;
  }
  if (c.Top < 1) {
    c.Top = 1;
    c.Row = 1;
  }
  while (c.Top >= end) --c.Top;
  while (c.Top + c.Row > end) --c.Row;
}
