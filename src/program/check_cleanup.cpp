// The last contact of each box, and the files the next start's clean-up
// deletes, from the clean-up's own plan (which deletes nothing).
#include "install/texts.h"
#include "outbound/cleanup.h"
#include "outbound/cleanup_logs.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

constexpr std::size_t kShownLineLength = 100;

std::string BoxName(const HatchConfigRec& config, int n) {
  return std::to_string(n) + " " + Utf8(config.Boxes[n].Name);
}

}  // namespace

// Only a box whose last line has a readable date gets an entry. The others keep date 0 and an
// empty text, as all boxes do when the log is missing.
Contacts CheckContacts(CheckOut& out, const HatchConfigRec& c) {
  Contacts contacts;
  Text path = c.LogDir + CrossPointLogName;
  if (!FileExists(path)) {
    out.Line(NoContactsFileText(Utf8(path)));
    return contacts;
  }
  out.Line(ContactsHeadText(Utf8(path)));
  LastContacts read = ReadLastContacts(c);
  for (int n = 1; n <= c.BoxCount; ++n) {
    const Str<80>& last = read.LastLine[n];
    std::string missed = MissedCallsText(read.MissedCalls[n]);
    if (last.empty()) {
      out.Line("  " + BoxName(c, n) + NoContactText + missed);
      continue;
    }
    // Positions count from 1, so this takes characters 3 to 10 of the line, which fill the Str<8>
    // exactly.
    Str<8> text = Copy(last, 3, 8);
    // A line without a readable date is a problem, unlike a box without any line, which is only
    // noted above.
    if (read.Date[n] == 0) {
      out.Line("  " + BoxName(c, n) + DateUnreadableText);
      out.Problem(LastLineWithoutDateText(BoxName(c, n), Utf8(last)));
      continue;
    }
    contacts.Date[n] = read.Date[n];
    contacts.Text[n] = text;
    out.Line("  " + BoxName(c, n) + ": " + Utf8(text) + missed);
  }
  return contacts;
}

void CheckHatchLog(CheckOut& out, const HatchConfigRec& c) {
  Text path = c.LogDir + "KELDRIN.LOG";
  // Only with copies does the clean-up read the hatch log.
  if (!c.CopyToOutbound || !FileExists(path)) return;
  HatchedCopies copies = ReadHatchedCopies(c);
  std::size_t count = copies.Unreadable.size();
  if (count == 0) return;
  out.Line(UnreadableLogLinesText(Utf8(path), count));
  for (const UnreadableLine& line : copies.Unreadable) {
    // The cut is made on the CP437 bytes, one per character, before the conversion, so it cannot
    // split a UTF-8 sequence. A line of 100 bytes is shown whole; one of 101 loses its last byte
    // and gains " ...".
    std::string text = line.Text.size() > kShownLineLength
                           ? line.Text.substr(0, kShownLineLength) + " ..."
                           : line.Text;
    out.Line(LogLineText(line.Number, Utf8(text)));
  }
}

void CheckOutbound(CheckOut& out, const HatchConfigRec& config, const Contacts& contacts) {
  std::vector<CleanUpItem> plan = PlanCleanUp(config);
  out.Line(CleanUpHeadText);
  for (const CleanUpItem& item : plan) {
    // Number 0 marks an item that belongs to no box. It has to leave the loop here, because the
    // lines below use the number to look up a box name and a contact.
    if (item.BoxNo == 0) {
      out.Line("  " + Utf8(item.Path) + AbortedRestText);
      continue;
    }
    // The contact text is for display only; the plan was made from the configuration without it.
    out.Line(CleanUpCopyText(Utf8(item.Path), BoxName(config, item.BoxNo),
                             Utf8(contacts.Text[item.BoxNo])));
    std::uint8_t attr = 0;
    // The attribute counts only when it could be read, so a failed query adds no problem.
    if (GetFileAttr(item.Path, attr) == kErrNone && (attr & kAttrReadOnly))
      out.Problem(ReadOnlyCopyText(Utf8(item.Path)));
  }
  if (plan.empty()) out.Line(NothingText);
}
