/*
 * Sets the underline cursor, then returns the console's current text attribute.
 */
#include "tui/toolkit.h"

#include "platform/platform.h"
#include "tui/screen.h"

std::uint8_t InitToolkit() {
  SetCursorShape(kCursorUnderline);
  return ConTextAttr();
}
