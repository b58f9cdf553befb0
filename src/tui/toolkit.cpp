#include "tui/toolkit.h"

#include "platform/platform.h"
#include "tui/screen.h"

std::uint8_t SavedTextAttr = 0x07;

void InitToolkit() {
  ScreenRows = ScreenRowCount();
  RaisedLook = true;
  BlindMode = false;
  SetCursorShape(kCursorUnderline);
  SavedTextAttr = ConTextAttr();
}
