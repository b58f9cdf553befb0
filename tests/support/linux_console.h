// A model of the Linux console for tests: how it shows the bytes it is sent,
// with its own colour rules.
#pragma once

#include <string>
#include <vector>

// The Linux console's own rules: 90..97 also switch bold on, bold stays on
// through 30..37 until 22 or 0, a bold foreground shows bright, blink gives
// the bright background, 100..107 are the dark backgrounds.
class LinuxConsole {
 public:
  struct Cell {
    char32_t Glyph = U' ';
    int Fg = 7, Bg = 0;  // ANSI numbers as shown, 8..15 bright
  };
  LinuxConsole() : cells_(25 * 80) {}

  void Feed(const std::string& bytes);
  const Cell& At(int x, int y) const { return cells_[(y - 1) * 80 + x - 1]; }

 private:
  void Csi(const std::string& params, char final);
  void Put(char32_t g);
  std::vector<Cell> cells_;
  std::string pending_;
  int x_ = 1, y_ = 1, fg_ = 7, bg_ = 0;
  bool bold_ = false, blink_ = false, acs_ = false;
};
