#include "outbound/contactline.h"

#include <cstddef>

#include "outbound/logdates.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// S or C, the mark, the date: the start of a call line.
bool IsCallHead(std::string_view line) {
  long date = 0;
  return line.size() >= 10 && (line[0] == 'S' || line[0] == 'C') &&
         (line[1] == ' ' || line[1] == '!' || line[1] == '*') &&
         ParseShortDate(line.substr(2, 8), date);
}

// " hh:mm " after the date, so that the fields after it are where they belong.
bool HasTime(std::string_view line) {
  return line.size() >= 17 && line[10] == ' ' && IsDigit(line[11]) && IsDigit(line[12]) &&
         line[13] == ':' && IsDigit(line[14]) && IsDigit(line[15]) && line[16] == ' ';
}

// The word that starts at or after from; empty at the end of the line.
std::string_view WordFrom(std::string_view line, std::size_t& from) {
  while (from < line.size() && IsBlankOrTab(line[from])) ++from;
  std::size_t start = from;
  while (from < line.size() && !IsBlankOrTab(line[from])) ++from;
  return line.substr(start, from - start);
}

// The bytes sent, the word after the box name; false when it is no number.
bool BytesSent(std::string_view line, bool& none) {
  std::size_t at = 17;
  WordFrom(line, at);  // the box name
  std::string_view sent = WordFrom(line, at);
  if (sent.empty()) return false;
  none = true;
  for (char c : sent) {
    if (!IsDigit(c)) return false;
    none = none && c == '0';
  }
  return true;
}

}  // namespace

bool IsContactLine(std::string_view line) {
  if (!IsCallHead(line)) return true;
  if (line[1] != ' ') return false;
  bool none = false;
  return !(HasTime(line) && BytesSent(line, none) && none);
}
