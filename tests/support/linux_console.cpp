/*
 * Turns the bytes a program sends to its terminal into a grid of 80 x 25 cells. Feed splits them
 * into escape sequences, shift codes and UTF-8 characters; Csi updates cursor and colours, and Put
 * stores a glyph with the colours then in force.
 */
#include "support/linux_console.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

void LinuxConsole::Feed(const std::string& more) {
  // Output read in pieces: a sequence or character cut off waits for the rest.
  std::string bytes = pending_ + more;
  pending_.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size()) break;
      if (bytes[i + 1] != '[') {
        ADD_FAILURE() << "escape " << bytes[i + 1];
        i += 2;
        continue;
      }
      std::size_t j = i + 2;
      while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
      if (j >= bytes.size()) break;
      Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
      i = j + 1;
    } else if (b == 0x0E || b == 0x0F) {
      acs_ = b == 0x0E;
      ++i;
    } else if (b == 0x07) {
      ++i;
    } else {
      // The lead byte tells the length: 0xE2 needs 3 bytes, so a character cut off after two stays
      // in pending_.
      std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (i + need > bytes.size()) break;
      // DecodeUtf8 also moves i past the character; nothing else in this branch does.
      long cp = cp437::DecodeUtf8(bytes, i);
      if (cp < 32) ADD_FAILURE() << "control byte " << int(b);
      Put(static_cast<char32_t>(cp));
    }
  }
  pending_ = bytes.substr(i);
}

void LinuxConsole::Csi(const std::string& params, char final) {
  std::vector<int> p;
  if (!params.empty() && params[0] == '?') return;  // cursor modes
  int v = 0;
  bool any = false;
  for (char c : params) {
    if (c == ';') {
      p.push_back(any ? v : 0);
      v = 0;
      any = false;
    } else {
      v = v * 10 + (c - '0');
      any = true;
    }
  }
  // Pushes the last number; empty parameters thus give a single 0, which makes a bare "m" a reset
  // and a bare "H" row 1, column 1.
  p.push_back(any ? v : 0);
  if (final == 'H') {
    y_ = p.size() > 0 && p[0] ? p[0] : 1;
    x_ = p.size() > 1 && p[1] ? p[1] : 1;
  } else if (final == 'J') {
    for (Cell& c : cells_) c = Cell{U' ', 7, bg_ + (blink_ ? 8 : 0)};
  } else if (final == 'm') {
    for (int n : p) {
      if (n == 0) {
        fg_ = 7;
        bg_ = 0;
        bold_ = false;
        blink_ = false;
      } else if (n == 1) {
        bold_ = true;
      } else if (n == 22) {
        bold_ = false;
      } else if (n == 5 || n == 25) {
        blink_ = n == 5;
      } else if (n >= 30 && n <= 37) {
        fg_ = n - 30;
      } else if (n >= 90 && n <= 97) {
        fg_ = n - 90;
        bold_ = true;
      } else if (n >= 40 && n <= 47) {
        bg_ = n - 40;
      } else if (n >= 100 && n <= 107) {
        bg_ = n - 100;
      } else {
        ADD_FAILURE() << "SGR " << n;
      }
    }
  }
}
void LinuxConsole::Put(char32_t g) {
  // The wrap waits for the next character: after column 80 x_ is 81, so filling the last cell of
  // row 25 is no error.
  if (x_ > 80) {
    x_ = 1;
    ++y_;
  }
  if (y_ > 25) {
    ADD_FAILURE() << "written below the screen";
    return;
  }
  cells_[(y_ - 1) * 80 + x_ - 1] =
      Cell{acs_ ? U'@' : g, fg_ + (bold_ ? 8 : 0), bg_ + (blink_ ? 8 : 0)};
  ++x_;
}
