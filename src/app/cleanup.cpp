#include "app/cleanup.h"

#include "app/config.h"
#include "app/fixedtexts.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

bool Digits(std::string_view s, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

bool CalendarDate(int day, int month, int year, long& yyyymmdd) {
  static constexpr int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month]) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  yyyymmdd = year * 10000L + month * 100L + day;
  return true;
}

// Dot-separated DD.MM. followed by yearDigits digits.
bool ParseDate(std::string_view s, int yearDigits, int& day, int& month, int& year) {
  if (s.size() != static_cast<std::size_t>(6 + yearDigits) || s[2] != '.' || s[5] != '.')
    return false;
  return Digits(s, 0, 2, day) && Digits(s, 3, 2, month) && Digits(s, 6, yearDigits, year);
}

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An occurrence of text with no character of the given kind glued to it on
// either side.
bool ContainsWhole(std::string_view line, std::string_view text, bool (*glued)(char)) {
  if (text.empty()) return false;
  for (std::size_t at = line.find(text); at != std::string_view::npos;
       at = line.find(text, at + 1)) {
    std::size_t end = at + text.size();
    if ((at == 0 || !glued(line[at - 1])) && (end == line.size() || !glued(line[end]))) return true;
  }
  return false;
}

// A line about 2:999/99 or HH20 does not name the box 2:999/9 or HH2.
bool NamesAddress(std::string_view line, std::string_view address) {
  return ContainsWhole(line, address, IsLetterOrDigit);
}

// The hatch log writes the name between blanks; DATA.TXT does not name A.TXT.
bool NamesFile(std::string_view line, std::string_view name) {
  return ContainsWhole(line, name, [](char c) { return c != ' '; });
}

// The date of the last line of Crosspoint's log that names the address;
// false when none does or its date is not valid.
bool LastContactDate(std::string_view address, long& date) {
  Text path = HatchConfig.LogDir + CrossPointLogName;
  if (address.empty() || !FileExists(path)) return false;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line, last;
  bool found = false;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (NamesAddress(line, address)) {
      last = line;
      found = true;
    }
  }
  FileClose(f);
  return found && ParseShortDate(Copy(last, 3, 8), date);
}

// A copy is sent when the last hatch log entry of it for this box is older
// than the contact; an earlier entry does not vouch for a newer hatch.
bool CopyWasFetched(std::string_view name, std::string_view address, long contact) {
  DosFile f;
  Must(FileOpen(f, HatchConfig.LogDir + "KELDRIN.LOG", FileMode::Read));
  Str<80> line;
  long hatched = 0;
  while (!FileEof(f)) {
    ReadLn(f, line);
    long date = 0;
    if (NamesFile(line, name) && NamesAddress(line, address) &&
        ParseLongDate(Copy(line, 1, 10), date))
      hatched = date;
  }
  FileClose(f);
  return hatched != 0 && hatched < contact;
}

void CleanUpBox(int boxNo) {
  const HatchConfigRec& c = HatchConfig;
  std::string_view address = c.Boxes[boxNo].Address;
  long contact = 0;
  if (!LastContactDate(address, contact)) return;
  char boxChar = BoxTicChar(boxNo);
  bool copiesToo =
      FileExists(c.LogDir + "KELDRIN.LOG") && c.CopyToOutbound && !Contains(c.CommandLine, "-DEL");

  SearchRec rec;
  for (int err = FindFirst(c.OutboundDir + "*.*", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    if (rec.Attr & kAttrDirectory) continue;
    Text path = c.OutboundDir + rec.Name;
    long fileDate = 0;
    if (!ParseShortDate(Copy(EntryInfoText(path), 11, 8), fileDate)) continue;
    std::string_view name = rec.Name;
    bool isTic = name.starts_with("TK") && name.size() >= 4 && name.ends_with(".TIC");
    bool remove = isTic ? fileDate < contact && rec.Name.at(3) == boxChar
                        : copiesToo && CopyWasFetched(name, address, contact);
    if (remove) Must(DeleteFile(path));
  }
}

}  // namespace

bool ParseShortDate(std::string_view ddmmyy, long& yyyymmdd) {
  int day, month, year;
  if (!ParseDate(ddmmyy, 2, day, month, year)) return false;
  return CalendarDate(day, month, year < 80 ? 2000 + year : 1900 + year, yyyymmdd);
}

bool ParseLongDate(std::string_view ddmmyyyy, long& yyyymmdd) {
  int day, month, year;
  return ParseDate(ddmmyyyy, 4, day, month, year) && CalendarDate(day, month, year, yyyymmdd);
}

char BoxTicChar(int boxNo) {
  return boxNo == 10 ? 'X' : static_cast<char>('0' + boxNo);
}

void CleanUpSentFiles() {
  for (int n = 1; n <= HatchConfig.BoxCount; ++n) CleanUpBox(n);
}
