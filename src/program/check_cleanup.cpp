// The last contact of each box, and the files the next start's clean-up
// deletes, from the clean-up's own plan (which deletes nothing).
#include "install/texts.h"
#include "outbound/cleanup.h"
#include "outbound/cleanup_logs.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

constexpr std::size_t kShownLineLength = 100;

std::string BoxName(int n) {
  return std::to_string(n) + " " + Utf8(HatchConfig.Boxes[n].Name);
}

// Calls after the last contact that got the box nothing.
std::string MissedCallsText(int calls) {
  if (calls == 0) return "";
  return " (danach " + std::to_string(calls) + (calls == 1 ? " Anruf" : " Anrufe") +
         " ohne Kontakt)";
}

}  // namespace

Contacts CheckContacts(CheckOut& out) {
  const HatchConfigRec& c = HatchConfig;
  Contacts contacts;
  Text path = c.LogDir + CrossPointLogName;
  if (!FileExists(path)) {
    out.Line("Letzter Kontakt: " + Utf8(path) + " (fehlt, beim Start wird nichts gelöscht)");
    return contacts;
  }
  out.Line("Letzter Kontakt (" + Utf8(path) + "):");
  LastContacts read = ReadLastContacts();
  for (int n = 1; n <= c.BoxCount; ++n) {
    const Str<80>& last = read.LastLine[n];
    std::string missed = MissedCallsText(read.MissedCalls[n]);
    if (last.empty()) {
      out.Line("  " + BoxName(n) + ": kein Kontakt" + missed);
      continue;
    }
    Str<8> text = Copy(last, 3, 8);
    if (read.Date[n] == 0) {
      out.Line("  " + BoxName(n) + ": Datum unlesbar");
      out.Problem("XPOINT.LOG: die letzte Zeile zu Box " + BoxName(n) +
                  " hat in den Spalten 3 bis 10 kein Datum TT.MM.JJ: " + Utf8(last));
      continue;
    }
    contacts.Date[n] = read.Date[n];
    contacts.Text[n] = text;
    out.Line("  " + BoxName(n) + ": " + Utf8(text) + missed);
  }
  return contacts;
}

void CheckHatchLog(CheckOut& out) {
  const HatchConfigRec& c = HatchConfig;
  Text path = c.LogDir + "KELDRIN.LOG";
  // Only with copies does the clean-up read the hatch log.
  if (!c.CopyToOutbound || !FileExists(path)) return;
  HatchedCopies copies = ReadHatchedCopies();
  std::size_t count = copies.Unreadable.size();
  if (count == 0) return;
  out.Line("KELDRIN.LOG: " + Utf8(path) + ", " + std::to_string(count) +
           (count == 1 ? " Zeile" : " Zeilen") +
           " nicht lesbar; Kopien, deren Name darin steht, bleiben in OUTBOUND:");
  for (const UnreadableLine& line : copies.Unreadable) {
    std::string text = line.Text.size() > kShownLineLength
                           ? line.Text.substr(0, kShownLineLength) + " ..."
                           : line.Text;
    out.Line("  Zeile " + std::to_string(line.Number) + ": " + Utf8(text));
  }
}

void CheckOutbound(CheckOut& out, const Contacts& contacts) {
  std::vector<CleanUpItem> plan = PlanCleanUp();
  out.Line("Beim nächsten Start gelöscht:");
  for (const CleanUpItem& item : plan) {
    if (item.BoxNo == 0) {
      out.Line("  " + Utf8(item.Path) + ": Rest eines abgebrochenen Laufs");
      continue;
    }
    out.Line("  " + Utf8(item.Path) + ": Box " + BoxName(item.BoxNo) + ", letzter Kontakt " +
             Utf8(contacts.Text[item.BoxNo]));
    std::uint8_t attr = 0;
    if (GetFileAttr(item.Path, attr) == kErrNone && (attr & kAttrReadOnly))
      out.Problem(Utf8(item.Path) + " ist schreibgeschützt: das Aufräumen bricht den Start ab");
  }
  if (plan.empty()) out.Line("  nichts");
}
