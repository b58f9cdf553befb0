/*
 * Boils two logs down to the dates that decide whether a file in the outbound directory may go.
 * Crosspoint's log gives the last contact with each configured box, the hatch log the latest hatch
 * of each file name per box. Both are read once from top to bottom, so a later contact line
 * replaces an earlier one.
 */
#include "outbound/cleanup_logs.h"

#include <string>
#include <string_view>

#include "install/texts.h"
#include "outbound/contactline.h"
#include "outbound/hatchlogline.h"
#include "outbound/logdates.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A line about 2:999/99 or HH20 does not name the box 2:999/9 or HH2.
bool NamesAddress(std::string_view line, std::string_view address) {
  // An empty address is found at place 0 of any line, so a box without one could claim lines that
  // do not name it.
  if (address.empty()) return false;
  // The search goes on after a partial hit: in "2:999/99 2:999/9" only the second place names
  // 2:999/9.
  for (std::size_t at = line.find(address); at != std::string_view::npos;
       at = line.find(address, at + 1)) {
    std::size_t end = at + address.size();
    if ((at == 0 || !IsLetterOrDigit(line[at - 1])) &&
        (end == line.size() || !IsLetterOrDigit(line[end])))
      return true;
  }
  return false;
}

constexpr std::size_t kLongestLogLine = 64 * 1024;

}  // namespace

LastContacts ReadLastContacts(const HatchConfigRec& config) {
  LastContacts contacts;
  Text path = config.LogDir + CrossPointLogName;
  if (!FileExists(path)) return contacts;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    bool contact = IsContactLine(line);
    for (int n = 1; n <= BoxCount(config); ++n) {
      if (!NamesAddress(line, config.Boxes[n].Address)) continue;
      if (contact) {
        contacts.LastLine[n] = line;
        contacts.MissedCalls[n] = 0;
      } else {
        ++contacts.MissedCalls[n];
      }
    }
  }
  FileClose(f);
  // Only the last contact line counts: if it holds no valid date, an earlier one does not step in,
  // and with date 0 the box's files stay.
  for (int n = 1; n <= BoxCount(config); ++n)
    if (!contacts.LastLine[n].empty() &&
        !ParseShortDate(Copy(contacts.LastLine[n], 3, 8), contacts.Date[n]))
      contacts.Date[n] = 0;
  return contacts;
}

HatchedCopies ReadHatchedCopies(const HatchConfigRec& config) {
  HatchedCopies copies;
  DosFile f;
  Must(FileOpen(f, config.LogDir + "KELDRIN.LOG", FileMode::Read));
  // Room for torn lines that hold several entries; one longer still is cut
  // and so unreadable.
  std::string buffer(kLongestLogLine, '\0');
  // ReadLogLine can leave this half filled when it fails, so its fields are used only after a
  // Head.
  LogHead head;
  for (long number = 1; !FileEof(f); ++number) {
    std::size_t length = ReadLine(f, buffer.data(), buffer.size());
    std::string_view line(buffer.data(), length);
    LogLineKind kind =
        length == buffer.size() ? LogLineKind::Unreadable : ReadLogLine(config, line, head);
    if (kind == LogLineKind::Unreadable) {
      copies.Unreadable.push_back({number, std::string(line)});
      for (std::string& word : NameWords(line)) copies.Doubtful.insert(std::move(word));
      continue;
    }
    if (kind != LogLineKind::Head) continue;
    CopyHatches& hatches = copies.ByName[head.FileName];
    // An entry for an unknown box keeps the copy, since there is no contact date to compare.
    // Otherwise the greatest date wins, whatever the order of the lines.
    if (head.BoxNo == 0)
      hatches.OtherBox = true;
    else if (head.Date > hatches.Latest[head.BoxNo])
      hatches.Latest[head.BoxNo] = head.Date;
  }
  FileClose(f);
  return copies;
}
