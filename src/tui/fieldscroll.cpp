/*
 * Edits a text of up to 255 characters through a window of at most 80 columns. Each cursor move
 * shifts either the cursor inside the window or, at its border, the window over the text.
 * EditScrollField pads the text to its full length before a position is looked up, then redraws,
 * reads a key and handles it until Escape, an exit key or an edge ends the loop. KeyChar, KeyExt
 * and the shared field variables carry the outcome to the caller.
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
  // Offset is the text position in the first visible column and Col the cursor's column, both from
  // 1: with Offset 11 and Col 5 the cursor is on character 15.
  int Offset = 1, Col = 1;
  bool Insert = false;
  std::uint8_t Reported = 0;
  bool Leaving = false;

  int Cursor() const { return Offset + Col - 1; }
  char CharAt(int p) const { return Content.at(static_cast<std::size_t>(p)); }
  void Redraw() const {
    WriteAt(X, Y, FieldAttr,
            PadToWidth(
                Copy(Content, static_cast<std::size_t>(Offset), static_cast<std::size_t>(Visible)),
                Visible));
  }
  void Leave(std::uint8_t fallback) {
    // The signal ends the loop, and the pressed key is put back into KeyChar afterwards. Without
    // the option, KeyChar becomes the fallback key.
    if (ExitKeys.Has(kExitAtEdges)) {
      KeyChar = kExitAtEdges;
      Leaving = true;
    } else {
      KeyChar = fallback;
    }
  }
  void MoveRight(bool typed = false) {
    if (Col < Visible) {
      ++Col;
    } else if (Offset + Visible <= MaxLen) {
      ++Offset;
    } else {
      // A typed character that fills the last position reports Right instead of itself.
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
    // The added blank keeps the length at MaxLen, on which CharAt and Type depend.
    Content = Copy(Content, 1, static_cast<std::size_t>(p - 1)) +
              Copy(Content, static_cast<std::size_t>(p + 1)) + " ";
  }
  void End() {
    int e = MaxLen;
    while (e > 2 && CharAt(e - 1) == ' ') --e;
    // Leaves room for the cursor behind the text. With MaxLen 30, 10 visible columns and 20
    // characters, e is 21, Offset 13 and Col 9, so the cursor stands on 21.
    Offset = e - (Visible - 2);
    if (Offset < 1) Offset = 1;
    Col = Visible;
    while (Col > 1 && CharAt(Offset + Col - 2) == ' ') --Col;
    // Keeps the window inside the text: with all 30 positions filled, Offset comes to 22 and goes
    // back to 21.
    if (Col + Offset > MaxLen && Offset > 1) --Offset;
  }
  void Type(char c, int caseMode) {
    int p = Cursor();
    bool upper = caseMode >= 200 || (caseMode >= 100 && (p == 1 || CharAt(p - 1) == ' '));
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (Insert) {
      // Inserting pushes the last character out, so it is refused with a beep while that position
      // is in use.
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
  // Each extended key handled here returns at once, so KeyChar is looked at only for the others.
  switch (KeyExt) {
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
  if (KeyChar == 8) {
    if (f.Col > 1) {
      f.DeleteAt(f.Cursor() - 1);
      --f.Col;
    } else {
      f.Leave(kKeyUp);
    }
  } else if (KeyChar >= 32 && KeyChar <= 126 && allowedChars.Has(KeyChar)) {
    f.Type(static_cast<char>(KeyChar), caseMode);
  }
}

}  // namespace

void EditScrollField(int x, int y, int maxLen, std::uint8_t labelAttr, std::string_view label,
                     std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
                     const CharSet& exitKeys, int startMode, int caseMode, int visibleWidth) {
  maxLen = maxLen < 1 ? 1 : maxLen > 255 ? 255 : maxLen;
  visibleWidth = visibleWidth < 1 ? 1 : visibleWidth > 80 ? 80 : visibleWidth;
  // The window must not be wider than the text, or the offset computed below could fall under 1.
  if (visibleWidth > maxLen) visibleWidth = maxLen;
  Str<80> cutLabel = label;
  Text original = text;

  if (startMode >= 100) FieldStartPos = maxLen;
  if (FieldStartPos > maxLen) FieldStartPos = maxLen;
  if (FieldStartPos < 1) FieldStartPos = 1;
  ScrollField f{
      x + static_cast<int>(cutLabel.size()), y, maxLen, visibleWidth, fieldAttr, text, exitKeys};
  // A start beyond the first window scrolls to it, but not past the end. With maxLen 30, 10
  // visible columns and start 28, Offset is cut from 28 to 21 and Col becomes 8, which is
  // character 28 again.
  f.Offset = FieldStartPos > visibleWidth ? FieldStartPos : 1;
  if (f.Offset + visibleWidth > maxLen) f.Offset = maxLen - visibleWidth + 1;
  f.Col = FieldStartPos > visibleWidth ? FieldStartPos - f.Offset + 1 : FieldStartPos;
  f.Reported = KeyChar;

  text = exitKeys.Has(kExitStartBlank) ? Blanks(maxLen) : PadToWidth(text, maxLen);
  WriteAt(x, y, labelAttr, cutLabel);
  f.Redraw();
  SetCursorShape(kCursorUnderline);

  if (!exitKeys.Has(kExitDisplayOnly)) {
    for (;;) {
      f.Redraw();
      PlaceCursor(f.X + f.Col - 1, y);
      ReadKeyCode(KeyChar, false);
      // Must follow the read and precede the handler, which may replace it with Right.
      f.Reported = KeyChar;
      HandleKey(f, allowedChars, caseMode);
      if (f.Col > maxLen) f.Col = maxLen;
      if (KeyChar == 27 || f.Leaving || IsExitKey(exitKeys, KeyChar) || IsExitKey(exitKeys, KeyExt))
        break;
    }
    f.Redraw();
  }

  if (exitKeys.Has(kExitAtEdges)) KeyChar = f.Reported;
  FieldStartPos = 1;
  FieldCursorPos = f.Cursor();
  SetCursorShape(kCursorUnderline);
  FieldChanged = text != original;
}
