/*
 * Builds the TIC text for the current hatch and writes it under the name made from TicNumber.
 * TicFileText picks one of two line sets by HatchJob.IsMaus; both share the helpers for long
 * description and Replaces lines. Everything but the time comes from globals, so the box, the
 * number and, for the FidoNet form, the area must be chosen before WriteTicFile runs.
 */
#include "output/ticfile.h"

#include "app/fixedtexts.h"
#include "app/hatchjob.h"
#include "output/outtext.h"
#include "output/safewrite.h"
#include "tui/textutil.h"

namespace {

std::string_view Sv(std::string_view s) {
  return s;
}

Text ProgramAndEdition() {
  return Text(Sv(ProgramTitleText)) + " " + Sv(EditionText);
}

bool IsBlank(std::string_view text) {
  return TrimText(text, false).empty();
}

void AddLongDescLines(std::string& out) {
  if (!IsLongKind(HatchBox().DescKind)) return;
  int width = HatchJob.LongDescWidth;
  for (int i = 1; i <= kLongDescLineCount; ++i) {
    // A reference into HatchJob, so the filling below stays in the job and later readers of these
    // lines, the log entry among them, see it.
    Str<80>& line = HatchJob.LongDescLines[i];
    if (IsBlank(line)) continue;
    // The width is tested for being positive first, since a negative one would turn into a huge
    // size in the cast.
    if (width > 0 && line.size() < static_cast<std::size_t>(width)) line.resize(width);
    AddLine(out, "LDesc " + BlanksToHardSpaces(line));
  }
}

// TIC processors refuse a Replaces name with a directory in it.
void AddReplacesLine(std::string& out) {
  std::string_view replaces = HatchJob.Replaces;
  // Cuts after the last separator: C:\FILES\OLD.ZIP and C:OLD.ZIP both leave OLD.ZIP. A name
  // ending in a separator leaves nothing, and then no line is written.
  std::size_t cut = replaces.find_last_of("\\/:");
  if (cut != std::string_view::npos) replaces.remove_prefix(cut + 1);
  if (!IsBlank(replaces)) AddLine(out, "Replaces " + Text(replaces));
}

// An AreaNo outside 1..kChoiceCount yields an empty text instead of a read outside the list. The
// empty text is static because a reference to it is returned.
const Str<57>& ChosenArea() {
  static const Str<57> kNone;
  if (HatchJob.AreaNo < 1 || HatchJob.AreaNo > kChoiceCount) return kNone;
  return ChoiceList[HatchJob.AreaNo];
}

std::string FidoTicText(const DosDateTime& now) {
  const BoxEntry& box = HatchBox();
  Text own = PointAddress(box);
  std::string out;
  AddLine(out, "Area " + FidoAreaTag(ChosenArea()));
  AddLine(out, "Origin " + own);
  AddLine(out, "From " + own);
  AddLine(out, "File " + HatchJob.FileName);
  // Description may fill its 255 characters; the line is longer than a Text.
  out += "Desc ";
  AddLine(out, HatchJob.Description);
  AddLongDescLines(out);
  if (!HatchJob.CrcText.empty()) AddLine(out, "CRC " + HatchJob.CrcText);
  AddReplacesLine(out);
  AddLine(out, Text(Sv(CreatorText)) + " " + Sv(EditionText));
  AddLine(out, "Path " + own + " @" + StampDigits(now, ".") + " " + ProgramAndEdition());
  if (!box.OwnAddress.empty()) {
    AddLine(out, "Seenby " + box.OwnAddress);
  } else {
    AddLine(out, "Seenby " + box.Address + "." + box.PointNumber);
    AddLine(out, "Seenby " + box.Address);
  }
  AddLine(out, "Pw " + box.TicPassword);
  return out;
}

std::string MausTicText() {
  const BoxEntry& box = HatchBox();
  std::string out;
  AddLine(out, "Area " + Str<57>("ROVOVUZU " + box.Address));
  AddLine(out, "Origin " + HatchJob.MausName + " @ " + box.Address);
  AddLine(out, "From " + ProgramAndEdition());
  AddLine(out, "File " + HatchJob.FileName);
  AddLine(out, "Desc");
  for (int i = 1; i <= kDescLineCount; ++i) {
    if (!TrimText(HatchJob.DescLines[i], true).empty()) AddLine(out, HatchJob.DescLines[i]);
  }
  AddLine(out, "Enddesc");
  AddLongDescLines(out);
  if (!HatchJob.MausGroupText.empty()) {
    out += "Gruppe";
    AddLine(out, HatchJob.MausGroupText);
  }
  Text criteria = "Pkrits";
  for (int i = 1; i <= 4; ++i) criteria += " " + DecimalText(HatchJob.MausCriteria[i]);
  AddLine(out, criteria);
  AddReplacesLine(out);
  return out;
}

}  // namespace

// Without a colon, find gives npos and substr keeps the whole text; "GAMES : Spiele" gives
// "GAMES".
Str<57> FidoAreaTag(std::string_view areaText) {
  return TrimText(areaText.substr(0, areaText.find(':')), true);
}

Text PointAddress(const BoxEntry& box) {
  if (!box.OwnAddress.empty()) return box.OwnAddress;
  return box.Address + "." + box.PointNumber;
}

std::string TicFileText(const DosDateTime& now) {
  return HatchJob.IsMaus ? MausTicText() : FidoTicText(now);
}

void WriteTicFile() {
  std::string bytes = TicFileText(ClockNow());
  WriteWholeFile(TicPathFor(HatchJob.TicNumber), bytes);
}
