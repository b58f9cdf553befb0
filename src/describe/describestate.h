// What the describing keeps from file to file for as long as the program
// runs; what it finds about one file lives with the editor that shows it.
#pragma once

struct DescribeState {
  // The long editor's palette chosen with Ctrl-F2..Ctrl-F10 (2..10).
  int Palette = 2;
};
