/*
 * Edits one line of text in place, where a set of positions says which columns may change.
 * EditField pads the text to the field width, then reads keys and hands them to the extended-key
 * or character handler until Escape, an exit key, a field edge or active insert mode ends the
 * loop. Besides the text, the result travels in shared variables: KeyChar and KeyExt tell how the
 * field was left, FieldCursorPos where, and FieldChanged whether the text differs. FieldStartPos
 * is used at entry and set back to 1 at the end.
 */
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

bool IsUpperCaseDue(int caseMode, int pos, const Text& text) {
  if (caseMode >= 200) return true;
  // From 100 up, the first column and each column after a blank get a capital: "anna b" comes out
  // as "Anna B". Text positions count from 1, so pos - 1 is the character before the cursor.
  return caseMode >= 100 && (pos == 1 || text.at(static_cast<std::size_t>(pos - 1)) == ' ');
}

char CaseFolded(std::uint8_t code, bool upper) {
  char c = static_cast<char>(code);
  return upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The state of one EditField call.
struct Field {
  int X, Y, Width;
  std::uint8_t FieldAttr;
  // The caller's own text, so an edit takes effect there at once.
  Text& Content;
  const CharSet& Editable;
  const CharSet& ExitKeys;
  // Counts from 1; 0 lies left of the text and Width + 1 right of it.
  int Pos = 1;
  // The key given to the caller when kExitAtEdges is set, since KeyChar then carries the edge
  // signal itself.
  std::uint8_t Reported = 0;
  bool Leaving = false;  // an edge was reached with option 254

  // Positions outside 0..Width are never editable, so the scans stop at the ends.
  bool IsEditable(int p) const { return p >= 0 && p <= Width && Editable.Has(p); }
  // Inserting and deleting shift the rest of the line, so they are allowed only when no column is
  // fixed.
  bool IsFree() const {
    for (int p = 1; p <= Width; ++p)
      if (!Editable.Has(p)) return false;
    return true;
  }
  // May end at Width + 1 when nothing editable follows, as Retreat may end at 0. Calling Advance
  // and then Retreat therefore settles on the nearest editable column to the right or, failing
  // that, to the left.
  void Advance() {
    while (!IsEditable(Pos) && Pos <= Width) ++Pos;
  }
  void Retreat() {
    while (!IsEditable(Pos) && Pos > 0) --Pos;
  }
  void Redraw() const { WriteAt(X, Y, FieldAttr, Content); }
  // With kExitAtEdges the field ends and reports the key; otherwise the fallback takes the place
  // of the pressed key, as if the user had moved up or down.
  void Leave(std::uint8_t reported, std::uint8_t fallback) {
    if (ExitKeys.Has(kExitAtEdges)) {
      Reported = reported;
      KeyChar = kExitAtEdges;
      Leaving = true;
    } else {
      KeyChar = fallback;
    }
  }
  void LeaveRight() { Leave(kKeyRight, kKeyDown); }
  void LeaveLeft(std::uint8_t reported = kKeyLeft) { Leave(reported, kKeyUp); }
  void DeleteAt(int p) {  // 1-based; the text keeps its width
    // The blank at the end keeps the width: deleting position 2 of "ABCD" gives "ACD ".
    Content = Copy(Content, 1, static_cast<std::size_t>(p - 1)) +
              Copy(Content, static_cast<std::size_t>(p + 1)) + " ";
  }
};

void GoToEnd(Field& f) {
  f.Pos = f.Width;
  while (f.Pos > 2 && f.Content.at(static_cast<std::size_t>(f.Pos - 1)) == ' ') --f.Pos;
  f.Advance();
  f.Retreat();
  // The scan above stops at 2, so a blank there means a text of at most one character, and the
  // cursor goes to the start.
  if (f.Pos < 1 || (f.Pos == 2 && f.Content.at(1) == ' ' && f.IsEditable(1))) f.Pos = 1;
}

// True when the move leaves the field at its right edge.
bool MoveRight(Field& f) {
  FieldCursorMoved = true;
  if (f.Pos < f.Width) {
    ++f.Pos;
    f.Advance();
    if (!f.IsEditable(f.Pos)) {
      f.LeaveRight();
      // Advance has run past the right edge; this brings the cursor back to the last editable
      // column.
      f.Retreat();
      return true;
    }
  } else if (f.ExitKeys.Has(kExitContinuesDown)) {
    // At the last column the key is turned into Down, so that the caller moves on to the next
    // field.
    KeyExt = kKeyDown;
    KeyChar = 0;
    f.Pos = 1;
  }
  return false;
}

// True when the move leaves the field at its left edge.
bool MoveLeft(Field& f) {
  FieldCursorMoved = true;
  if (f.Pos > 1) {
    --f.Pos;
    while (!f.IsEditable(f.Pos) && f.Pos > 1) --f.Pos;
    if (!f.IsEditable(f.Pos)) {
      f.LeaveLeft();
      f.Advance();
      return true;
    }
  } else if (!f.ExitKeys.Has(kExitAtEdges)) {
    KeyExt = kKeyUp;
    KeyChar = 0;
  }
  return false;
}

void ClearField(Field& f) {
  // Fixed columns keep their characters: "12.05" with column 3 fixed becomes "  .  ".
  for (int p = 1; p <= f.Width; ++p)
    if (f.IsEditable(p)) f.Content[static_cast<std::size_t>(p - 1)] = ' ';
  f.Pos = 1;
  f.Redraw();
  f.Advance();
}

// Returns true when the key was a signal for the edges, not a typed character.
bool HandleExtendedKey(Field& f) {
  switch (KeyExt) {
    case kKeyHome:
      f.Pos = 1;
      f.Advance();
      break;
    case kKeyEnd:
      GoToEnd(f);
      break;
    case kKeyRight:
      return MoveRight(f);
    case kKeyLeft:
      return MoveLeft(f);
    case kKeyIns:
      InsertMode = !InsertMode;
      SetCursorShape(InsertMode && f.IsFree() ? kCursorUnderline : kCursorHalf);
      break;
    case kKeyDel:
      if (f.IsFree() && f.Pos >= 1) {
        f.DeleteAt(f.Pos);
        f.Redraw();
      }
      break;
    case kKeyAltC:
      ClearField(f);
      break;
    default:
      break;
  }
  return false;
}

void Backspace(Field& f) {
  if (f.Pos > 1 && f.IsFree()) {
    f.DeleteAt(f.Pos - 1);
    f.Redraw();
    --f.Pos;
    while (!f.IsEditable(f.Pos) && f.Pos > 1) --f.Pos;
    f.Advance();
  } else if (f.Pos > 0) {
    // With fixed columns the key just moves left and deletes nothing. If no editable place is
    // found there, Advance returns to the first one on the right.
    --f.Pos;
    while (!f.IsEditable(f.Pos) && f.Pos > 0) --f.Pos;
    f.Advance();
  } else {
    f.Reported = 8;
    f.LeaveLeft(8);
  }
}

void TypeCharacter(Field& f, char c) {
  // Position 0 lies left of the text: there is no cell to type into.
  if (f.Pos < 1) return;
  std::size_t at = static_cast<std::size_t>(f.Pos - 1);
  if (InsertMode && f.IsFree()) {
    // The character pushed out at the right is kept for the caller: X typed at position 2 of
    // "ABCD" gives "AXBC" and leaves D in OverflowChar.
    OverflowChar = Copy(f.Content, f.Content.size());
    Text kept = Copy(f.Content, 1, f.Content.size() - 1);
    f.Content = Copy(kept, 1, at) + std::string_view(&c, 1) + Copy(kept, at + 1);
    ++f.Pos;
    if (f.Pos > f.Width && f.ExitKeys.Has(kExitContinuesDown)) {
      KeyExt = kKeyDown;
      f.Pos = 1;
    }
    f.Advance();
    f.Retreat();
    f.Redraw();
  } else {
    f.Content[at] = c;
    WriteAt(f.X + f.Pos - 1, f.Y, f.FieldAttr, std::string_view(&c, 1));
    ++f.Pos;
    if (f.Pos > f.Width) {
      // Filling the last column counts as moving on: Right is reported and KeyExt becomes Down.
      f.Reported = kKeyRight;
      KeyExt = kKeyDown;
      f.Pos = 1;
    }
    f.Advance();
    if (!f.IsEditable(f.Pos)) f.LeaveRight();
    f.Retreat();
  }
}

void HandleCharacter(Field& f, const CharSet& allowedChars, int caseMode) {
  if (KeyChar == 8) {
    Backspace(f);
  } else if (KeyChar >= 9 && KeyChar <= 254 && allowedChars.Has(KeyChar)) {
    TypeCharacter(f, CaseFolded(KeyChar, IsUpperCaseDue(caseMode, f.Pos, f.Content)));
  } else if (std::string_view pair = GermanLetterPair(KeyChar); !pair.empty()) {
    // A letter outside the allowed set that has a two-letter spelling is put back as two keys,
    // which then pass through the loop themselves.
    StuffKeys(pair);
  }
}

}  // namespace

void EditField(int x, int y, int width, std::uint8_t labelAttr, std::string_view label,
               std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
               const CharSet& editablePositions, const CharSet& exitKeys, int startMode,
               int caseMode) {
  width = width < 1 ? 1 : width > 80 ? 80 : width;
  Str<80> cutLabel = label;
  SetCursorShape(InsertMode ? kCursorUnderline : kCursorHalf);
  Text original = text;

  // From here on the text has the full width, on which the column access of the handlers depends.
  text = exitKeys.Has(kExitStartBlank) ? Blanks(width) : PadToWidth(text, width);
  WriteAt(x, y, labelAttr, cutLabel);
  Field f{x + static_cast<int>(cutLabel.size()),
          y,
          width,
          fieldAttr,
          text,
          editablePositions,
          exitKeys};
  f.Pos = FieldStartPos;
  f.Reported = KeyChar;
  f.Redraw();

  // Until the cursor has been moved, the used part of the text shows in the label's colour. For
  // "abc  " these are the first three columns.
  if (FieldStartPos == 1 && !FieldCursorMoved) {
    std::size_t last = text.sv().find_last_not_of(' ');
    int used = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
    ColumnSet unchanged;
    unchanged.AddRange(f.X, f.X + used - 1);
    RecolourColumns(unchanged, y, labelAttr);
  }

  f.Advance();
  if (startMode >= 100) f.Pos = width;
  f.Retreat();

  if (!exitKeys.Has(kExitDisplayOnly)) {
    for (;;) {
      PlaceCursor(f.X + f.Pos - 1, y);
      ReadKeyCode(KeyChar, false);
      // The key itself is the default report; the handlers replace it when the cursor leaves at an
      // edge.
      f.Reported = KeyChar;
      bool signal = KeyExt != 0 && HandleExtendedKey(f);
      if (!signal && KeyChar != 0) HandleCharacter(f, allowedChars, caseMode);
      if (f.Pos > width) {
        f.Pos = width;
        if (exitKeys.Has(kExitContinuesDown)) KeyExt = kKeyDown;
      }
      if (KeyChar == 27 || f.Leaving || IsExitKey(exitKeys, KeyChar) ||
          IsExitKey(exitKeys, KeyExt) || InsertMode)
        break;
    }
  }

  // Puts the real key in place of the edge signal.
  if (exitKeys.Has(kExitAtEdges)) KeyChar = f.Reported;
  FieldCursorPos = f.Pos;
  if (f.Pos == width && KeyChar == kKeyDown) FieldCursorPos = 1;
  FieldStartPos = 1;
  SetCursorShape(kCursorUnderline);
  FieldChanged = text != original;
}
