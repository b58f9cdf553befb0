// What keldrin --hatch makes of its arguments: the box, the area, the
// descriptions as the dialogs would hold them. Pure functions.
#include <algorithm>

#include "output/outtext.h"
#include "output/ticfile.h"
#include "platform/cp437.h"
#include "program/hatchcommand.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

// The fields of the editors: what they take and how wide they are.
constexpr int kShortLineWidth = 50;
constexpr int kMausLineWidth = 60;
constexpr int kShortDescWidth = 45;
constexpr std::size_t kReplacesWidth = 12;

bool SameFolded(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b) && a.size() == b.size();
}

// At most three digits count as a number, so the std::stoi calls behind this test cannot overflow.
// A longer run of digits is treated as text and compared with names.
bool IsNumber(std::string_view s) {
  return !s.empty() && s.size() <= 3 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Pos counts from 1 and gives 0 when there is no @, so "ABC@X" yields 4 and the first three
// characters are kept. A name without @ comes back whole.
Text NameBeforeAt(std::string_view name) {
  std::size_t at = Pos("@", name);
  return at > 0 ? Text(name.substr(0, at - 1)) : Text(name);
}

HatchRefusal TooLong(const std::string& what, std::size_t wanted, std::size_t limit) {
  return Refuse(HatchRefused::TooLong, TooLongText(what, wanted, limit));
}

bool IsLongBox(const BoxEntry& box) {
  return box.DescKind.at(1) == 'L' || !(box.DescKind.sv() == "K" || box.DescKind.sv() == "M");
}

// The width stands in the second and third characters of the kind: "L60" gives 6 * 10 + 0 = 60. A
// kind that is too short, or has no digits there, gets 45.
int LongWidthOf(const BoxEntry& box) {
  const std::string_view kind = box.DescKind;
  if (kind.size() < 3 || kind[1] < '0' || kind[1] > '9' || kind[2] < '0' || kind[2] > '9')
    return 45;
  return (kind[1] - '0') * 10 + (kind[2] - '0');
}

}  // namespace

// Returns the box number counted from 1, or 0 with refusal set; on success refusal stays
// untouched, which PlanHatch relies on. A number outside 1 to count is refused at once and never
// tried as a name.
int FindBox(const HatchConfigRec& config, std::string_view arg, HatchRefusal& refusal) {
  // The configured count is capped at kMaxBoxes, which bounds the index into Boxes.
  const int count = std::min(config.BoxCount, kMaxBoxes);
  if (IsNumber(arg)) {
    int n = std::stoi(std::string(arg));
    if (n >= 1 && n <= count) return n;
  } else {
    const std::string wanted = cp437::FromUtf8(arg);
    // An address first: it names one box where names may share a part.
    for (bool byAddress : {true, false}) {
      // Both counters start afresh in each pass. The pass over names runs only when no address
      // matched, since two or more matching addresses already end the search.
      int found = 0, matches = 0;
      for (int n = 1; n <= count; ++n) {
        const BoxEntry& box = config.Boxes[n];
        bool hit = byAddress
                       ? SameFolded(box.Address, wanted)
                       : SameFolded(box.Name, wanted) || SameFolded(NameBeforeAt(box.Name), wanted);
        if (hit && ++matches == 1) found = n;
      }
      if (matches == 1) return found;
      if (matches > 1) {
        refusal = Refuse(HatchRefused::UnknownBox, BoxNotUniqueText(arg, matches));
        return 0;
      }
    }
  }
  refusal = Refuse(HatchRefused::UnknownBox, BoxUnknownText(arg));
  return 0;
}

// Compares only the tag of each line but returns the line itself, because the job keeps the line
// as its area text. The first matching line wins.
std::optional<Str<57>> FindArea(const std::vector<Str<79>>& boxAreas, std::string_view arg) {
  const std::string wanted = cp437::FromUtf8(arg);
  for (const Str<79>& line : boxAreas)
    if (SameFolded(FidoAreaTag(line), wanted)) return Str<57>(line);
  return std::nullopt;
}

// Characters outside lowest to highest are replaced by what GermanLetterPair gives. In CP437 ä is
// 132, so it stays as it is with a highest of 254 but is replaced with 126. The length in wanted
// is taken after replacing and before cutting, so callers can refuse a text that would lose its
// end.
Text TypedText(std::string_view utf8, int lowest, int highest, std::size_t maxLength,
               std::size_t& wanted) {
  std::string typed;
  for (char ch : cp437::FromUtf8(utf8)) {
    // Where plain char is signed, 132 would read as -124 and fall below lowest, hence the cast.
    const int c = static_cast<unsigned char>(ch);
    if (c >= lowest && c <= highest)
      typed += ch;
    else
      typed += GermanLetterPair(static_cast<unsigned char>(c));
  }
  wanted = typed.size();
  return Text(std::string_view(typed).substr(0, std::min(typed.size(), maxLength)));
}

// A long box takes the text as its one short line and leaves job.Description to
// FinishLongDescription. A short box spreads it over the lines and assembles job.Description here.
// job.IsMaus must be set before, as it decides the width.
HatchRefusal FillTypedDescription(HatchJobRec& job, const BoxEntry& box, std::string_view utf8) {
  std::size_t wanted = 0;
  if (IsLongBox(box)) {
    Text typed = TypedText(utf8, 28, 128, kShortDescWidth, wanted);
    if (wanted > kShortDescWidth) return TooLong(ShortDescWhatText, wanted, kShortDescWidth);
    // A field that was edited holds its text padded to the field's width.
    job.DescLines[1] = typed.empty() ? Str<80>() : Str<80>(PadToWidth(typed, kShortDescWidth));
    return {};
  }
  const int width = job.IsMaus ? kMausLineWidth : kShortLineWidth;
  const int lines = box.DescKind.sv() == "M" ? kDescLineCount : 1;
  const std::size_t limit = static_cast<std::size_t>(width * lines);
  Text typed = TypedText(utf8, 28, 126, limit, wanted);
  if (wanted > limit) return TooLong(DescWhatText, wanted, limit);
  std::string all;
  for (int i = 1; i <= kDescLineCount; ++i) {
    Text line =
        Copy(typed, static_cast<std::size_t>((i - 1) * width + 1), static_cast<std::size_t>(width));
    if (!line.empty()) line = PadToWidth(line, width);
    job.DescLines[i] = line;
    all += line.sv();
  }
  // As the editor assembles it: blank runs collapsed, then cut to 255.
  std::string collapsed;
  for (char c : all) {
    // Drops leading blanks and every blank after another, so "a  b" becomes "a b". A word split at
    // the line's edge joins up again, because a full line has no padding.
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  job.Description = Text(collapsed);
  return {};
}

HatchRefusal FillReplaces(HatchJobRec& job, const BoxEntry& box, std::string_view utf8) {
  std::string_view name = utf8;
  // Only the part after the last separator counts: "C:\IN\FILE.ZIP" leaves "FILE.ZIP".
  if (std::size_t cut = name.find_last_of("\\/:"); cut != std::string_view::npos)
    name.remove_prefix(cut + 1);
  std::size_t wanted = 0;
  Text typed = TypedText(name, 28, IsLongBox(box) ? 254 : 250, kReplacesWidth, wanted);
  if (wanted > kReplacesWidth) return TooLong(ReplacesWhatText, wanted, kReplacesWidth);
  // Trimmed after the length check, so blanks typed around the name count toward the limit.
  job.Replaces = TrimText(typed, false);
  return {};
}

// Lines are checked and stored one by one, so a refusal can leave earlier lines in the job; the
// caller must then give the job up, as PlanHatch does.
HatchRefusal FillLongLines(HatchJobRec& job, const BoxEntry& box, std::string_view fileText) {
  const int width = LongWidthOf(box);
  job.LongDescWidth = width;
  std::vector<std::string_view> lines;
  // A line feed at the very end opens no further line: "a\nb\n" gives two lines.
  for (std::size_t start = 0; start < fileText.size();) {
    std::size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // Blank lines at the end do not count against the limit, while those between texts stay.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
    lines.pop_back();
  if (lines.size() > static_cast<std::size_t>(kLongDescLineCount))
    return Refuse(HatchRefused::TooLong, TooManyLongLinesText(lines.size(), kLongDescLineCount));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A tab is character 9, below the lowest that TypedText keeps, so it becomes one blank first.
    std::string tabs(lines[i]);
    for (char& c : tabs)
      if (c == '\t') c = ' ';
    std::size_t wanted = 0;
    Text typed = TypedText(tabs, 28, 254, static_cast<std::size_t>(width), wanted);
    // Trailing blanks go only as far as the width demands: 47 characters ending in five blanks
    // lose two at width 45. Other characters are never dropped; the line is refused instead.
    while (wanted > static_cast<std::size_t>(width) && !tabs.empty() && tabs.back() == ' ') {
      tabs.pop_back();
      typed = TypedText(tabs, 28, 254, static_cast<std::size_t>(width), wanted);
    }
    if (wanted > static_cast<std::size_t>(width))
      return TooLong(LongLineWhatText(i + 1), wanted, static_cast<std::size_t>(width));
    job.LongDescLines[i + 1] = typed.empty() ? Str<80>() : Str<80>(PadToWidth(typed, width));
  }
  return {};
}

// The fallback to the first long line must come before Description is taken from DescLines[1].
void FinishLongDescription(HatchJobRec& job) {
  if (TrimText(job.DescLines[1], false).empty()) job.DescLines[1] = job.LongDescLines[1];
  job.Replaces = TrimText(job.Replaces, false);
  job.Description = TrimRight(job.DescLines[1]);
}

// Returns a position counted from 1. Whole entries are compared before first letters, so an entry
// that is just that letter wins over an earlier one that begins with it.
std::optional<int> FindChoice(const std::vector<Str<57>>& entries, std::string_view arg,
                              bool byLetter) {
  const int count = static_cast<int>(entries.size());
  if (IsNumber(arg)) {
    int n = std::stoi(std::string(arg));
    if (n >= 1 && n <= count) return n;
    return std::nullopt;
  }
  const std::string wanted = cp437::FromUtf8(arg);
  for (int i = 0; i < count; ++i)
    if (SameFolded(TrimText(entries[i], false), wanted)) return i + 1;
  if (byLetter && wanted.size() == 1) {
    for (int i = 0; i < count; ++i)
      if (!entries[i].empty() && UpperCase(entries[i].sv().substr(0, 1)) == UpperCase(wanted))
        return i + 1;
  }
  return std::nullopt;
}
