// The last contact of each box and the outbound files the next start's
// clean-up deletes, worked out from the same files and rules as the clean-up,
// without deleting anything.
#include "app/cleanup.h"
#include "app/fixedtexts.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ContainsWhole(std::string_view line, std::string_view text, bool (*glued)(char)) {
  if (text.empty()) return false;
  for (std::size_t at = line.find(text); at != std::string_view::npos;
       at = line.find(text, at + 1)) {
    std::size_t end = at + text.size();
    if ((at == 0 || !glued(line[at - 1])) && (end == line.size() || !glued(line[end]))) return true;
  }
  return false;
}

// The date of the last hatch log line that names the file and the box, 0 when none.
long LastHatchDate(std::string_view name, std::string_view address) {
  DosFile f;
  Must(FileOpen(f, HatchConfig.LogDir + "KELDRIN.LOG", FileMode::Read));
  Str<80> line;
  long hatched = 0;
  while (!FileEof(f)) {
    ReadLn(f, line);
    long date = 0;
    if (LineNamesFile(line, name) && LineNamesAddress(line, address) &&
        ParseLongDate(Copy(line, 1, 10), date))
      hatched = date;
  }
  FileClose(f);
  return hatched;
}

std::string BoxName(int n) {
  return std::to_string(n) + " " + Utf8(HatchConfig.Boxes[n].Name);
}

}  // namespace

bool LineNamesAddress(std::string_view line, std::string_view address) {
  return ContainsWhole(line, address, IsLetterOrDigit);
}

bool LineNamesFile(std::string_view line, std::string_view name) {
  return ContainsWhole(line, name, [](char c) { return c != ' '; });
}

bool CleanUpDeletes(const CleanUpFacts& f) {
  bool isTic = f.Name.starts_with("TK") && f.Name.size() >= 4 && f.Name.ends_with(".TIC");
  if (isTic) return f.FileDate < f.Contact && f.Name.size() > 2 && f.Name[2] == f.BoxChar;
  return f.CopiesToo && f.LastHatch != 0 && f.LastHatch < f.Contact;
}

Contacts CheckContacts(CheckOut& out) {
  const HatchConfigRec& c = HatchConfig;
  Contacts contacts;
  Text path = c.LogDir + CrossPointLogName;
  if (!FileExists(path)) {
    out.Line("Letzter Kontakt: " + Utf8(path) + " (fehlt, beim Start wird nichts gelöscht)");
    return contacts;
  }
  out.Line("Letzter Kontakt (" + Utf8(path) + "):");
  Str<80> last[kMaxBoxes + 1];
  bool found[kMaxBoxes + 1] = {};
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    for (int n = 1; n <= c.BoxCount; ++n) {
      if (!LineNamesAddress(line, c.Boxes[n].Address)) continue;
      last[n] = line;
      found[n] = true;
    }
  }
  FileClose(f);
  for (int n = 1; n <= c.BoxCount; ++n) {
    if (!found[n]) {
      out.Line("  " + BoxName(n) + ": kein Kontakt");
      continue;
    }
    Str<8> text = Copy(last[n], 3, 8);
    if (!ParseShortDate(text, contacts.Date[n])) {
      out.Line("  " + BoxName(n) + ": Datum unlesbar");
      out.Problem("XPOINT.LOG: die letzte Zeile zu Box " + BoxName(n) +
                  " hat in den Spalten 3 bis 10 kein Datum TT.MM.JJ: " + Utf8(last[n]));
      continue;
    }
    contacts.Text[n] = text;
    out.Line("  " + BoxName(n) + ": " + Utf8(text));
  }
  return contacts;
}

void CheckOutbound(CheckOut& out, const Contacts& contacts) {
  const HatchConfigRec& c = HatchConfig;
  bool copiesToo =
      FileExists(c.LogDir + "KELDRIN.LOG") && c.CopyToOutbound && !Contains(c.CommandLine, "-DEL");
  std::vector<std::string> gone;  // a file goes once, in the first pass that takes it
  out.Line("Beim nächsten Start gelöscht (" +
           Utf8(c.OutboundDir.empty() ? Text("aktuelles Verzeichnis") : c.OutboundDir) + "):");
  for (int n = 1; n <= c.BoxCount; ++n) {
    if (contacts.Date[n] == 0) continue;
    SearchRec rec;
    for (int err = FindFirst(c.OutboundDir + "*.*", kAttrArchive, rec); err == kErrNone;
         err = FindNext(rec)) {
      if (rec.Attr & kAttrDirectory) continue;
      std::string name(rec.Name.sv());
      bool listed = false;
      for (const std::string& g : gone) listed = listed || g == name;
      if (listed) continue;
      Text path = c.OutboundDir + rec.Name;
      CleanUpFacts facts;
      facts.Name = rec.Name;
      if (!ParseShortDate(Copy(EntryInfoText(path), 11, 8), facts.FileDate)) continue;
      facts.BoxChar = BoxTicChar(n);
      facts.Contact = contacts.Date[n];
      facts.CopiesToo = copiesToo;
      bool isTic = facts.Name.starts_with("TK") && facts.Name.ends_with(".TIC");
      if (!isTic && copiesToo) facts.LastHatch = LastHatchDate(rec.Name, c.Boxes[n].Address);
      if (!CleanUpDeletes(facts)) continue;
      gone.push_back(name);
      out.Line("  " + Utf8(rec.Name) + ": Box " + BoxName(n) + ", letzter Kontakt " +
               Utf8(contacts.Text[n]));
      if (rec.Attr & kAttrReadOnly)
        out.Problem(Utf8(path) + " ist schreibgeschützt: das Aufräumen bricht den Start ab");
    }
  }
  if (gone.empty()) out.Line("  nichts");
}
