/*
 * Edits a text of up to 255 characters through a window of at most 80 cells. EditScrollField pads
 * the caller's text to full length, then loops: draw, place the cursor, read a key, let HandleKey
 * apply it to the ScrollField, test for the end. ScrollField holds the text by reference, so edits
 * reach the caller's text at once and Escape does not undo them. The padding must last throughout,
 * because the methods index positions up to MaxLen.
 */
#include "tui/fieldscroll.h"

#include "platform/platform.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

struct ScrollField {
  int X, Y, MaxLen, Visible;
  std::uint8_t FieldAttr;
  Text& Content;
  const CharSet& ExitKeys;
  Key Pressed;  // the key being handled, as the exit options rewrite it
  int Offset = 1, Col = 1;
  bool Insert = false;
  std::uint8_t Reported = 0;
  bool Leaving = false;

  // Offset is the text position in the window's first cell and Col the window column, both from 1:
  // Offset 5 with Col 3 is position 7.
  int Cursor() const { return Offset + Col - 1; }
  char CharAt(int p) const { return Content.at(static_cast<std::size_t>(p)); }
  void Redraw() const {
    WriteAt(X, Y, FieldAttr,
            PadToWidth(
                Copy(Content, static_cast<std::size_t>(Offset), static_cast<std::size_t>(Visible)),
                Visible));
  }
  // Called at an edge. With kExitAtEdges the field ends; otherwise the key turns into `fallback`,
  // which ends the field only if the exit keys contain it.
  void Leave(std::uint8_t fallback) {
    if (ExitKeys.Has(kExitAtEdges)) {
      Pressed.Char = kExitAtEdges;
      Leaving = true;
    } else {
      Pressed.Char = fallback;
    }
  }
  void MoveRight(bool typed = false) {
    if (Col < Visible) {
      ++Col;
    } else if (Offset + Visible <= MaxLen) {
      ++Offset;
    } else {
      // Returned in Char under kExitAtEdges, so the caller can tell a field filled by typing from
      // one left with the arrow.
      if (typed) Reported = kKeyRight;
      Leave(kKeyDown);
    }
  }
  void MoveLeft() {
    if (Col > 1)
      --Col;
    else if (Offset > 1)
      --Offset;
    else
      Leave(kKeyUp);
  }
  void DeleteAt(int p) {
    Content = Copy(Content, 1, static_cast<std::size_t>(p - 1)) +
              Copy(Content, static_cast<std::size_t>(p + 1)) + " ";
  }
  void End() {
    int e = MaxLen;
    while (e > 2 && CharAt(e - 1) == ' ') --e;
    // With MaxLen 20, Visible 10 and 12 characters, e is 13, Offset 5 and Col 9, which puts the
    // cursor on 13, the first free position.
    Offset = e - (Visible - 2);
    if (Offset < 1) Offset = 1;
    Col = Visible;
    while (Col > 1 && CharAt(Offset + Col - 2) == ' ') --Col;
    // In a full text of that size Offset 12 and Col 10 would mean position 21; one step back gives
    // 20.
    if (Col + Offset > MaxLen && Offset > 1) --Offset;
  }
  void Type(char c, int caseMode) {
    int p = Cursor();
    // From 200 on every letter is raised, from 100 to 199 only the first of a word. Testing p == 1
    // first avoids a look before the text.
    bool upper = caseMode >= 200 || (caseMode >= 100 && (p == 1 || CharAt(p - 1) == ' '));
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (Insert) {
      // Inserting pushes out the last character, so it is refused unless that one is blank.
      if (CharAt(MaxLen) != ' ') {
        ErrorBeep();
        return;
      }
      Text kept = Copy(Content, 1, static_cast<std::size_t>(MaxLen - 1));
      Content = Copy(kept, 1, static_cast<std::size_t>(p - 1)) + std::string_view(&c, 1) +
                Copy(kept, static_cast<std::size_t>(p));
    } else {
      Content[static_cast<std::size_t>(p - 1)] = c;
    }
    MoveRight(true);
  }
};

void HandleKey(ScrollField& f, const CharSet& allowedChars, int caseMode) {
  switch (f.Pressed.Ext) {
    case kKeyRight:
      f.MoveRight();
      return;
    case kKeyLeft:
      f.MoveLeft();
      return;
    case kKeyHome:
      f.Offset = 1;
      f.Col = 1;
      return;
    case kKeyEnd:
      f.End();
      return;
    case kKeyIns:
      f.Insert = !f.Insert;
      SetCursorShape(f.Insert ? kCursorBlock : kCursorUnderline);
      return;
    case kKeyDel:
      f.DeleteAt(f.Cursor());
      return;
    case kKeyAltC:
      f.Content = Blanks(f.MaxLen);
      f.Offset = 1;
      f.Col = 1;
      return;
    default:
      break;
  }
  const std::uint8_t c = f.Pressed.Char;
  if (c == 8) {
    if (f.Col > 1) {
      f.DeleteAt(f.Cursor() - 1);
      --f.Col;
    } else {
      f.Leave(kKeyUp);
    }
  } else if (c >= 32 && c <= 126 && allowedChars.Has(c)) {
    f.Type(static_cast<char>(c), caseMode);
  }
}

}  // namespace

Key EditScrollField(int x, int y, int maxLen, std::uint8_t labelAttr, std::string_view label,
                    std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
                    const CharSet& exitKeys, int startMode, int caseMode, int visibleWidth,
                    FieldState& field) {
  maxLen = maxLen < 1 ? 1 : maxLen > 255 ? 255 : maxLen;
  visibleWidth = visibleWidth < 1 ? 1 : visibleWidth > 80 ? 80 : visibleWidth;
  if (visibleWidth > maxLen) visibleWidth = maxLen;
  Str<80> cutLabel = label;
  Text original = text;

  int& start = field.StartPos;
  if (startMode >= 100) start = maxLen;
  if (start > maxLen) start = maxLen;
  if (start < 1) start = 1;
  ScrollField f{
      x + static_cast<int>(cutLabel.size()), y, maxLen, visibleWidth, fieldAttr, text, exitKeys};
  // With maxLen 30 and a width of 10, a start of 25 is pulled back to Offset 21, so the window
  // ends with the text, and Col becomes 5.
  f.Offset = start > visibleWidth ? start : 1;
  if (f.Offset + visibleWidth > maxLen) f.Offset = maxLen - visibleWidth + 1;
  f.Col = start > visibleWidth ? start - f.Offset + 1 : start;

  text = exitKeys.Has(kExitStartBlank) ? Blanks(maxLen) : PadToWidth(text, maxLen);
  WriteAt(x, y, labelAttr, cutLabel);
  f.Redraw();
  SetCursorShape(kCursorUnderline);

  if (!exitKeys.Has(kExitDisplayOnly)) {
    for (;;) {
      f.Redraw();
      PlaceCursor(f.X + f.Col - 1, y);
      f.Pressed = ReadKeyCode(false);
      f.Reported = f.Pressed.Char;
      HandleKey(f, allowedChars, caseMode);
      if (f.Col > maxLen) f.Col = maxLen;
      // Ins and Del share the codes 253 and 254 with two exit options, so IsExitKey turns them
      // down and they never end the field.
      if (f.Pressed.Char == 27 || f.Leaving || IsExitKey(exitKeys, f.Pressed.Char) ||
          IsExitKey(exitKeys, f.Pressed.Ext))
        break;
    }
    f.Redraw();
  }

  if (exitKeys.Has(kExitAtEdges)) f.Pressed.Char = f.Reported;
  field.StartPos = 1;
  field.CursorPos = f.Cursor();
  SetCursorShape(kCursorUnderline);
  field.Changed = text != original;
  return f.Pressed;
}
