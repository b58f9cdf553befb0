/*
 * Draws boxes into video memory: plain frames, frames with a centred title, and one-line message
 * boxes. The latter two call DrawFrame first and then write their text over it, so that order
 * matters. DrawFrame writes border and filling through WriteAt, then recolours the cells below and
 * to the right as a shadow.
 */
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

FrameKind FrameKindOf(int style) {
  if (style == 0 || style == 10) return kFrameBlank;
  if (style == 1 || style == 11) return kFrameSingle;
  return kFrameDouble;
}

void DrawFrame(int x1, int y1, int x2, int y2, int style, std::uint8_t fillAttr,
               std::uint8_t frameAttr, bool fill, const ScreenLook& look) {
  const FrameGlyphs& g = kFrameGlyphs[FrameKindOf(style)];
  // Keeps the background and sets the foreground to 15: 0x17 becomes 0x1F. The right and bottom
  // edges stay in frameAttr.
  std::uint8_t edgeAttr =
      look.Raised ? static_cast<std::uint8_t>((frameAttr & 0xF0) + 0x0F) : frameAttr;
  int inner = x2 - x1 - 1;
  Text line = RepeatChar(g.Horizontal, inner);

  WriteAt(x1, y1, edgeAttr, std::string_view(&g.TopLeft, 1));
  WriteAt(x1 + 1, y1, edgeAttr, line);
  WriteAt(x2, y1, frameAttr, std::string_view(&g.TopRight, 1));
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    WriteAt(x1, y, edgeAttr, std::string_view(&g.Vertical, 1));
    if (fill) WriteAt(x1 + 1, y, fillAttr, Blanks(inner));
    WriteAt(x2, y, frameAttr, std::string_view(&g.Vertical, 1));
  }
  WriteAt(x1, y2, edgeAttr, std::string_view(&g.BottomLeft, 1));
  WriteAt(x1 + 1, y2, frameAttr, line + std::string_view(&g.BottomRight, 1));

  // A window touching the right or bottom edge casts no shadow.
  if (style >= 10 || x2 >= 80 || y2 >= ScreenRowCount()) return;
  // A frame from (10,5) to (30,10) shades columns 12 to 32 of row 11 and columns 31 and 32 of rows
  // 6 to 11. Columns past 80 fit the set, and RecolourColumns passes over them.
  ColumnSet below;
  below.AddRange(x1 + 2, x2 + 2);
  RecolourColumns(below, y2 + 1, kShadowAttr, look);
  ColumnSet right;
  right.AddRange(x2 + 1, x2 + 2);
  for (int y = y1 + 1; y <= y2 + 1; ++y) RecolourColumns(right, y, kShadowAttr, look);
}

void DrawTitledFrame(int x1, int y1, int x2, int y2, int style, std::uint8_t attr,
                     std::uint8_t titleAttr, int titleRow, std::string_view title, bool fill,
                     const ScreenLook& look) {
  DrawFrame(x1, y1, x2, y2, style, attr, attr, fill, look);
  Text t = Copy(title, 1, 80);
  int x = x1 + (x2 - x1) / 2 - static_cast<int>(t.size()) / 2;
  WriteAt(x, titleRow, titleAttr, " ");
  WriteAt(x + 1, titleRow, titleAttr, t);
  WriteAt(x + 1 + static_cast<int>(t.size()), titleRow, titleAttr, " ");
}

void ShowMessageBox(int x, int y, int style, std::uint8_t boxAttr, std::uint8_t textAttr,
                    std::string_view text, const ScreenLook& look) {
  Text t = Copy(text, 1, 80);
  int n = static_cast<int>(t.size());
  // An x of 0 centres the box: 20 characters give 29, so the frame spans columns 29 to 52.
  if (x == 0) x = 40 - (n + 3) / 2;
  DrawFrame(x, y, x + n + 3, y + 2, style, boxAttr, boxAttr, true, look);
  WriteAt(x + 2, y + 1, textAttr, t);
  PlaceCursor(x + n + 2, y + 1);
  Click();
}
