#include "outbound/cleanup_logs.h"

#include <algorithm>

#include "install/fixedtexts.h"
#include "outbound/contactline.h"
#include "outbound/logdates.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A line about 2:999/99 or HH20 does not name the box 2:999/9 or HH2.
bool NamesAddress(std::string_view line, std::string_view address) {
  if (address.empty()) return false;
  for (std::size_t at = line.find(address); at != std::string_view::npos;
       at = line.find(address, at + 1)) {
    std::size_t end = at + address.size();
    if ((at == 0 || !IsLetterOrDigit(line[at - 1])) &&
        (end == line.size() || !IsLetterOrDigit(line[end])))
      return true;
  }
  return false;
}

std::string_view FirstWord(std::string_view text) {
  std::size_t end = text.find(' ');
  return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

}  // namespace

int BoxCount() {
  return HatchConfig.BoxCount < kMaxBoxes ? HatchConfig.BoxCount : kMaxBoxes;
}

LastContacts ReadLastContacts() {
  LastContacts contacts;
  Text path = HatchConfig.LogDir + CrossPointLogName;
  if (!FileExists(path)) return contacts;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    bool contact = IsContactLine(line);
    for (int n = 1; n <= BoxCount(); ++n) {
      if (!NamesAddress(line, HatchConfig.Boxes[n].Address)) continue;
      if (contact) {
        contacts.LastLine[n] = line;
        contacts.MissedCalls[n] = 0;
      } else {
        ++contacts.MissedCalls[n];
      }
    }
  }
  FileClose(f);
  for (int n = 1; n <= BoxCount(); ++n)
    if (!contacts.LastLine[n].empty() &&
        !ParseShortDate(Copy(contacts.LastLine[n], 3, 8), contacts.Date[n]))
      contacts.Date[n] = 0;
  return contacts;
}

bool ParseLogHead(std::string_view line, LogHead& head) {
  if (line.size() < 12 || line[10] != ' ' || !ParseLongDate(line.substr(0, 10), head.Date))
    return false;
  std::string_view rest = line.substr(11);
  // The longest address that stands whole before a blank: 2:999/99 is not 2:999/9.
  head.BoxNo = 0;
  std::size_t taken = 0;
  for (int n = 1; n <= BoxCount(); ++n) {
    std::string_view address = HatchConfig.Boxes[n].Address;
    if (address.empty() || address.size() <= taken || rest.size() <= address.size() ||
        !rest.starts_with(address) || rest[address.size()] != ' ')
      continue;
    head.BoxNo = n;
    taken = address.size();
  }
  std::string_view after = head.BoxNo
                               ? rest.substr(taken + 1)
                               : rest.substr(std::min(rest.size(), FirstWord(rest).size() + 1));
  head.FileName = UpperCase(FirstWord(after)).str();
  return !head.FileName.empty();
}

HatchedCopies ReadHatchedCopies() {
  HatchedCopies copies;
  DosFile f;
  Must(FileOpen(f, HatchConfig.LogDir + "KELDRIN.LOG", FileMode::Read));
  Text line;
  LogHead head;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (!ParseLogHead(line, head)) continue;
    CopyHatches& hatches = copies[head.FileName];
    if (head.BoxNo == 0)
      hatches.OtherBox = true;
    else if (head.Date > hatches.Latest[head.BoxNo])
      hatches.Latest[head.BoxNo] = head.Date;
  }
  FileClose(f);
  return copies;
}
