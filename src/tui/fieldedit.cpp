/*
 * Lets the user edit one line of text in place and returns the key that ended the edit. EditField
 * pads the caller's text, binds it by reference into a Field and passes key after key to
 * HandleExtendedKey or HandleCharacter. These steer the exit by rewriting Field::Pressed, so the
 * loop tests the rewritten key rather than the one typed. Edits reach the caller's text at once
 * and stay there after Escape too. FieldState carries cursor and change information back to the
 * caller.
 */
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

// From 200 on, letters typed are capitals; from 100 to 199 just those at the start or after a
// blank, so "new york" becomes "New York". Below 100 they stay as typed.
bool IsUpperCaseDue(int caseMode, int pos, const Text& text) {
  if (caseMode >= 200) return true;
  return caseMode >= 100 && (pos == 1 || text.at(static_cast<std::size_t>(pos - 1)) == ' ');
}

char CaseFolded(std::uint8_t code, bool upper) {
  char c = static_cast<char>(code);
  // Folds a to z alone; umlauts pass unchanged.
  return upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The state of one EditField call.
struct Field {
  int X, Y, Width;
  std::uint8_t FieldAttr;
  Text& Content;
  const CharSet& Editable;
  const CharSet& ExitKeys;
  FieldState& State;
  Key Pressed;  // the key being handled, as the exit options rewrite it
  int Pos = 1;
  // Becomes the returned Char when kExitAtEdges is set, in place of the internal signal value.
  std::uint8_t Reported = 0;
  bool Leaving = false;  // an edge was reached with option 254

  // Positions outside 0..Width are never editable, so the scans stop at the ends.
  bool IsEditable(int p) const { return p >= 0 && p <= Width && Editable.Has(p); }
  // Inserting and deleting shift the text, which would push characters through fixed positions;
  // hence they need a field that is editable throughout.
  bool IsFree() const {
    for (int p = 1; p <= Width; ++p)
      if (!Editable.Has(p)) return false;
    return true;
  }
  // May stop at Width + 1 when nothing editable follows, as Retreat may stop at 0. Callers pair
  // the two to bring the cursor back to an editable cell.
  void Advance() {
    while (!IsEditable(Pos) && Pos <= Width) ++Pos;
  }
  void Retreat() {
    while (!IsEditable(Pos) && Pos > 0) --Pos;
  }
  void Redraw() const { WriteAt(X, Y, FieldAttr, Content); }
  // With kExitAtEdges the edge itself ends the edit and reported is returned. Without it, fallback
  // goes into Char, where the loop's exit test sees it as if that key had been pressed.
  void Leave(std::uint8_t reported, std::uint8_t fallback) {
    if (ExitKeys.Has(kExitAtEdges)) {
      Reported = reported;
      Pressed.Char = kExitAtEdges;
      Leaving = true;
    } else {
      Pressed.Char = fallback;
    }
  }
  void LeaveRight() { Leave(kKeyRight, kKeyDown); }
  void LeaveLeft(std::uint8_t reported = kKeyLeft) { Leave(reported, kKeyUp); }
  void DeleteAt(int p) {  // 1-based; the text keeps its width
    Content = Copy(Content, 1, static_cast<std::size_t>(p - 1)) +
              Copy(Content, static_cast<std::size_t>(p + 1)) + " ";
  }
};

void GoToEnd(Field& f) {
  f.Pos = f.Width;
  while (f.Pos > 2 && f.Content.at(static_cast<std::size_t>(f.Pos - 1)) == ' ') --f.Pos;
  f.Advance();
  f.Retreat();
  if (f.Pos < 1 || (f.Pos == 2 && f.Content.at(1) == ' ' && f.IsEditable(1))) f.Pos = 1;
}

// True when the move leaves the field at its right edge.
bool MoveRight(Field& f) {
  f.State.CursorMoved = true;
  if (f.Pos < f.Width) {
    ++f.Pos;
    f.Advance();
    if (!f.IsEditable(f.Pos)) {
      f.LeaveRight();
      // Advance has run past the last cell, so the cursor must return to one that can be edited.
      f.Retreat();
      return true;
    }
  } else if (f.ExitKeys.Has(kExitContinuesDown)) {
    f.Pressed = {0, kKeyDown};
    f.Pos = 1;
  }
  return false;
}

// True when the move leaves the field at its left edge.
bool MoveLeft(Field& f) {
  f.State.CursorMoved = true;
  if (f.Pos > 1) {
    --f.Pos;
    while (!f.IsEditable(f.Pos) && f.Pos > 1) --f.Pos;
    // The cursor is at position 1 and that is fixed, so nothing editable lies to the left.
    if (!f.IsEditable(f.Pos)) {
      f.LeaveLeft();
      f.Advance();
      return true;
    }
  } else if (!f.ExitKeys.Has(kExitAtEdges)) {
    f.Pressed = {0, kKeyUp};
  }
  return false;
}

void ClearField(Field& f) {
  for (int p = 1; p <= f.Width; ++p)
    if (f.IsEditable(p)) f.Content[static_cast<std::size_t>(p - 1)] = ' ';
  f.Pos = 1;
  f.Redraw();
  f.Advance();
}

// Returns true when the key was a signal for the edges, not a typed character.
bool HandleExtendedKey(Field& f) {
  switch (f.Pressed.Ext) {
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
      // Insert mode is not part of Field, so it carries over to the next field edited.
      SetInsertActive(!InsertActive());
      SetCursorShape(InsertActive() && f.IsFree() ? kCursorUnderline : kCursorHalf);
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
  // Deletes in a free field; with fixed positions the cursor just moves left.
  if (f.Pos > 1 && f.IsFree()) {
    f.DeleteAt(f.Pos - 1);
    f.Redraw();
    --f.Pos;
    while (!f.IsEditable(f.Pos) && f.Pos > 1) --f.Pos;
    f.Advance();
  } else if (f.Pos > 0) {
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
  if (InsertActive() && f.IsFree()) {
    // The character pushed out on the right is kept for the caller: X typed at position 2 of
    // "ABCD" gives "AXBC" and overflow "D".
    f.State.OverflowChar = Copy(f.Content, f.Content.size());
    Text kept = Copy(f.Content, 1, f.Content.size() - 1);
    f.Content = Copy(kept, 1, at) + std::string_view(&c, 1) + Copy(kept, at + 1);
    ++f.Pos;
    if (f.Pos > f.Width && f.ExitKeys.Has(kExitContinuesDown)) {
      f.Pressed.Ext = kKeyDown;
      f.Pos = 1;
    }
    f.Advance();
    f.Retreat();
    f.Redraw();
  } else {
    f.Content[at] = c;
    WriteAt(f.X + f.Pos - 1, f.Y, f.FieldAttr, std::string_view(&c, 1));
    ++f.Pos;
    // Typing over the last cell acts like cursor down, with the position back at the start.
    if (f.Pos > f.Width) {
      f.Reported = kKeyRight;
      f.Pressed.Ext = kKeyDown;
      f.Pos = 1;
    }
    f.Advance();
    if (!f.IsEditable(f.Pos)) f.LeaveRight();
    f.Retreat();
  }
}

void HandleCharacter(Field& f, const CharSet& allowedChars, int caseMode) {
  const std::uint8_t c = f.Pressed.Char;
  if (c == 8) {
    Backspace(f);
  } else if (c >= 9 && c <= 254 && allowedChars.Has(c)) {
    TypeCharacter(f, CaseFolded(c, IsUpperCaseDue(caseMode, f.Pos, f.Content)));
  } else if (std::string_view pair = GermanLetterPair(c); !pair.empty()) {
    // A German letter the field does not allow is fed back as its letter pair, and each of the two
    // then passes the same checks as a typed key.
    StuffKeys(pair);
  }
}

}  // namespace

Key EditField(int x, int y, int width, std::uint8_t labelAttr, std::string_view label,
              std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
              const CharSet& editablePositions, const CharSet& exitKeys, int startMode,
              int caseMode, FieldState& field, const ScreenLook& look) {
  // A width below 1 or above 80 is brought to the nearest bound.
  width = width < 1 ? 1 : width > 80 ? 80 : width;
  Str<80> cutLabel = label;
  SetCursorShape(InsertActive() ? kCursorUnderline : kCursorHalf);
  Text original = text;

  text = exitKeys.Has(kExitStartBlank) ? Blanks(width) : PadToWidth(text, width);
  WriteAt(x, y, labelAttr, cutLabel);
  Field f{x + static_cast<int>(cutLabel.size()),
          y,
          width,
          fieldAttr,
          text,
          editablePositions,
          exitKeys,
          field};
  f.Pos = field.StartPos;
  f.Redraw();

  // On a fresh entry the used part takes the label's colours: "AB" at column 10 recolours columns
  // 10 and 11. The next Redraw puts the field's colour back.
  if (field.StartPos == 1 && !field.CursorMoved) {
    std::size_t last = text.sv().find_last_not_of(' ');
    int used = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
    ColumnSet unchanged;
    unchanged.AddRange(f.X, f.X + used - 1);
    RecolourColumns(unchanged, y, labelAttr, look);
  }

  f.Advance();
  // From 100 on the cursor starts in the last cell; Retreat then moves it left if that cell is
  // fixed.
  if (startMode >= 100) f.Pos = width;
  f.Retreat();

  // A display-only field is drawn and left without reading a key.
  if (!exitKeys.Has(kExitDisplayOnly)) {
    for (;;) {
      PlaceCursor(f.X + f.Pos - 1, y);
      f.Pressed = ReadKeyCode(false);
      f.Reported = f.Pressed.Char;
      // After a signal, Char holds a code set by Leave; treating it as typed could put it into the
      // text.
      bool signal = f.Pressed.Ext != 0 && HandleExtendedKey(f);
      if (!signal && f.Pressed.Char != 0) HandleCharacter(f, allowedChars, caseMode);
      if (f.Pos > width) {
        f.Pos = width;
        if (exitKeys.Has(kExitContinuesDown)) f.Pressed.Ext = kKeyDown;
      }
      if (f.Pressed.Char == 27 || f.Leaving || IsExitKey(exitKeys, f.Pressed.Char) ||
          IsExitKey(exitKeys, f.Pressed.Ext) || InsertActive())
        break;
    }
  }

  if (exitKeys.Has(kExitAtEdges)) f.Pressed.Char = f.Reported;
  field.CursorPos = f.Pos;
  // Leaving downwards from the last cell sets the cursor back to the first for whatever takes up
  // CursorPos.
  if (f.Pos == width && f.Pressed.Char == kKeyDown) field.CursorPos = 1;
  // StartPos holds for one call; the next starts at 1 unless the caller sets it again.
  field.StartPos = 1;
  SetCursorShape(kCursorUnderline);
  field.Changed = text != original;
  return f.Pressed;
}
