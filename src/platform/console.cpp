// The console layer on video memory, as a DOS CRT unit does it: an output
// window, its scrolling and line ends. While the screen still shows nothing,
// written text goes to standard output as plain lines instead.
#include <cstring>

#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"

namespace {

struct ConsoleState {
  int X1 = 1, Y1 = 1, X2 = 80, Y2 = 25;
  std::uint8_t Attr = 0x07;
};
ConsoleState con;

std::uint8_t* Cell(int x, int y) {
  return &VideoMemory[(y - 1) * 160 + (x - 1) * 2];
}

void ClearLine(int y) {
  for (int x = con.X1; x <= con.X2; ++x) {
    Cell(x, y)[0] = ' ';
    Cell(x, y)[1] = con.Attr;
  }
}

void ScrollUp() {
  int width = (con.X2 - con.X1 + 1) * 2;
  for (int y = con.Y1; y < con.Y2; ++y) std::memmove(Cell(con.X1, y), Cell(con.X1, y + 1), width);
  ClearLine(con.Y2);
}

void LineFeed(int& y) {
  if (y < con.Y2)
    ++y;
  else
    ScrollUp();
}

bool Plain() {
  return !FullScreenActive() && VideoIsInitialFrame();
}

void WriteScreen(std::string_view text) {
  int x, y;
  GetHardwareCursor(x, y);
  // A cursor put outside the window by the toolkit writes from the window's edge.
  if (x < con.X1 || x > con.X2) x = con.X1;
  if (y < con.Y1 || y > con.Y2) y = con.Y1;
  for (char c : text) {
    switch (c) {
      case 7:
        RingBell();
        break;
      case 8:
        if (x > con.X1) --x;
        break;
      case 10:
        LineFeed(y);
        break;
      case 13:
        x = con.X1;
        break;
      default:
        Cell(x, y)[0] = static_cast<std::uint8_t>(c);
        Cell(x, y)[1] = con.Attr;
        if (++x > con.X2) {
          x = con.X1;
          LineFeed(y);
        }
    }
  }
  SetHardwareCursor(x, y);
}

}  // namespace

void ConsoleReset() {
  con = ConsoleState{};
  con.Y2 = ScreenRowCount();
  SetHardwareCursor(1, 1);
}

void WritePlain(std::string_view cp437) {
  CurrentMachine().WritePlain(cp437);
}

void RingBell() {
  CurrentMachine().Bell();
}

void ConWindow(int x1, int y1, int x2, int y2) {
  // An impossible window is ignored, as CRT does.
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > kScreenCols || y2 > ScreenRowCount()) return;
  con.X1 = x1;
  con.Y1 = y1;
  con.X2 = x2;
  con.Y2 = y2;
  SetHardwareCursor(x1, y1);
}

void ConClrScr() {
  for (int y = con.Y1; y <= con.Y2; ++y) ClearLine(y);
  SetHardwareCursor(con.X1, con.Y1);
}

void ConGotoXY(int x, int y) {
  int ax = con.X1 + x - 1, ay = con.Y1 + y - 1;
  if (x < 1 || y < 1 || ax > con.X2 || ay > con.Y2) return;
  SetHardwareCursor(ax, ay);
}

int ConWhereX() {
  int x, y;
  GetHardwareCursor(x, y);
  return x - con.X1 + 1;
}

int ConWhereY() {
  int x, y;
  GetHardwareCursor(x, y);
  return y - con.Y1 + 1;
}

void ConSetTextAttr(std::uint8_t attr) {
  con.Attr = attr;
}
std::uint8_t ConTextAttr() {
  return con.Attr;
}

void ConWrite(std::string_view text) {
  if (text.empty()) return;
  if (Plain())
    WritePlain(text);
  else
    WriteScreen(text);
}

void ConWriteLn(std::string_view text) {
  if (Plain()) {
    WritePlain(text);
    WritePlain("\n");
  } else {
    WriteScreen(text);
    WriteScreen("\r\n");
  }
}
