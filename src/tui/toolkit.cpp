/*
 * Sets screen, cursor and field state to their starting values, taking the row count and text
 * attribute from the platform.
 */
#include "tui/toolkit.h"

#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

std::uint8_t SavedTextAttr = 0x07;

void InitToolkit() {
  ScreenRows = ScreenRowCount();
  RaisedLook = true;
  BlindMode = false;
  FieldStartPos = 1;
  FieldCursorPos = 1;
  SetCursorShape(kCursorUnderline);
  SavedTextAttr = ConTextAttr();
}
