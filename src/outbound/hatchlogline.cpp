/*
 * Sorts a hatch log line into head, continuation or unreadable and takes date, box and file name
 * out of a head. ReadLogLine looks for a second entry inside the line, then for an indent, and
 * only then parses a head. For a line that fails, NameWords collects the words that could name a
 * copy.
 */
#include "outbound/hatchlogline.h"

#include <algorithm>

#include "install/config.h"
#include "outbound/cleanup_logs.h"
#include "outbound/logdates.h"
#include "tui/textutil.h"

namespace {

constexpr std::string_view kNotInNames = "\"*+,/:;<=>?[\\]|";

bool NameChar(char c) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would not count
  // as name characters.
  return static_cast<unsigned char>(c) > ' ' && kNotInNames.find(c) == std::string_view::npos;
}

// Up to eight characters, optionally a dot and up to three more.
bool IsDosFileName(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  // The split is at the first dot, so A.B.C has the extension B.C and fails, while README. passes
  // with an empty one.
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string_view::npos)
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return c == '.' || NameChar(c); });
}

std::string_view FirstWord(std::string_view text) {
  std::size_t end = text.find(' ');
  return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

// The longest configured address that stands whole at the start of text,
// followed by a blank: 2:999/99 is not 2:999/9. 0 for none.
int BoxAtStart(const HatchConfigRec& config, std::string_view text, std::size_t& length) {
  int box = 0;
  length = 0;
  for (int n = 1; n <= BoxCount(config); ++n) {
    std::string_view address = config.Boxes[n].Address;
    if (address.empty() || address.size() <= length || text.size() <= address.size() ||
        !text.starts_with(address) || text[address.size()] != ' ')
      continue;
    box = n;
    length = address.size();
  }
  return box;
}

bool DateAndBlank(std::string_view text, long& date) {
  return text.size() > 10 && text[10] == ' ' && ParseLongDate(text.substr(0, 10), date);
}

bool ParseHead(const HatchConfigRec& config, std::string_view line, LogHead& head) {
  if (!DateAndBlank(line, head.Date)) return false;
  std::string_view rest = line.substr(11);
  if (rest.empty() || rest[0] == ' ') return false;
  std::size_t taken = 0;
  head.BoxNo = BoxAtStart(config, rest, taken);
  // An unknown address is taken to be one word, so that the file name after it can still be found.
  if (head.BoxNo == 0) taken = FirstWord(rest).size();
  if (taken >= rest.size()) return false;
  std::string_view name = FirstWord(rest.substr(taken + 1));
  if (!IsDosFileName(name)) return false;
  head.FileName = UpperCase(name).str();
  return true;
}

// Another entry's date and box address inside the line: the line was torn
// and the next entry written onto its end.
bool HoldsAnotherEntry(const HatchConfigRec& config, std::string_view line) {
  // Starts at 1, since the line's own date stands at 0. In "01.02.2024 2:999/03.02.2024 2:999/9
  // B.ZIP" the second entry is found at 17, if 2:999/9 is configured.
  for (std::size_t at = 1; at + 11 < line.size(); ++at) {
    long date = 0;
    std::size_t length = 0;
    if (line[at + 2] == '.' && DateAndBlank(line.substr(at), date) &&
        BoxAtStart(config, line.substr(at + 11), length) != 0)
      return true;
  }
  return false;
}

}  // namespace

LogLineKind ReadLogLine(const HatchConfigRec& config, std::string_view line, LogHead& head) {
  // This test goes first: a description or a well-formed head with an entry glued on would
  // otherwise pass, and the glued entry would go unnoticed.
  if (HoldsAnotherEntry(config, line)) return LogLineKind::Unreadable;
  if (line.find_first_not_of(' ') == std::string_view::npos || line[0] == ' ')
    return LogLineKind::Continuation;
  return ParseHead(config, line, head) ? LogLineKind::Head : LogLineKind::Unreadable;
}

// The line "2:999/9 readme.txt." gives 2, 999, 9 and README.TXT; a word too many can only keep a
// copy, not delete one.
std::vector<std::string> NameWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && !NameChar(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && NameChar(line[at])) ++at;
    std::string_view word = line.substr(start, at - start);
    while (!word.empty() && word.back() == '.') word.remove_suffix(1);
    if (!word.empty()) words.push_back(UpperCase(word).str());
  }
  return words;
}
