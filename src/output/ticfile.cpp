/*
 * Turns a hatch job into the lines of its TIC file and writes them. WriteTicFile has the whole
 * text ready before it calls WriteWholeFile: TicFileText finds the box, and TicText picks the Fido
 * or the Maus layout. Both layouts share the helpers for the LDesc and Replaces lines. The file's
 * name comes from TicNumber, which must be set by then.
 */
#include "output/ticfile.h"

#include "hatch/hatchjob.h"
#include "install/texts.h"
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

// A long-description line as the TIC shows it: filled with blanks to the width.
Str<80> PaddedLongLine(const Str<80>& line, int width) {
  Str<80> padded = line;
  // A line already as long as the width is left whole, not cut, and a width of 0 or less pads
  // nothing. With width 70, a line of 50 gains 20 blanks.
  if (width > 0 && padded.size() < static_cast<std::size_t>(width)) padded.resize(width);
  return padded;
}

void AddLongDescLines(std::string& out, const HatchJobRec& job, const BoxEntry& box) {
  if (!IsLongKind(box.DescKind)) return;
  for (int i = 1; i <= kLongDescLineCount; ++i) {
    const Str<80>& line = job.LongDescLines[i];
    if (IsBlank(line)) continue;
    // Padding comes first so that the added blanks pass through BlanksToHardSpaces too; the blank
    // after the keyword stays outside it.
    AddLine(out, "LDesc " + BlanksToHardSpaces(PaddedLongLine(line, job.LongDescWidth)));
  }
}

// TIC processors refuse a Replaces name with a directory in it.
void AddReplacesLine(std::string& out, const HatchJobRec& job) {
  std::string_view replaces = job.Replaces;
  // C:\OUT\OLD.ZIP gives OLD.ZIP. A path that ends in a separator leaves nothing, and then no line
  // is written.
  std::size_t cut = replaces.find_last_of("\\/:");
  if (cut != std::string_view::npos) replaces.remove_prefix(cut + 1);
  if (!IsBlank(replaces)) AddLine(out, "Replaces " + Text(replaces));
}

std::string FidoTicText(const HatchJobRec& job, const BoxEntry& box, std::string_view area,
                        const DosDateTime& now) {
  Text own = PointAddress(box);
  std::string out;
  AddLine(out, "Area " + FidoAreaTag(area));
  AddLine(out, "Origin " + own);
  AddLine(out, "From " + own);
  AddLine(out, "File " + job.FileName);
  // Description may fill its 255 characters; the line is longer than a Text.
  out += "Desc ";
  AddLine(out, job.Description);
  AddLongDescLines(out, job, box);
  if (!job.CrcText.empty()) AddLine(out, "CRC " + job.CrcText);
  AddReplacesLine(out, job);
  AddLine(out, Text(Sv(CreatorText)) + " " + Sv(EditionText));
  AddLine(out, "Path " + own + " @" + StampDigits(now, ".") + " " + ProgramAndEdition());
  // Without an OwnAddress, both the point's address and the box's are listed.
  if (!box.OwnAddress.empty()) {
    AddLine(out, "Seenby " + box.OwnAddress);
  } else {
    AddLine(out, "Seenby " + box.Address + "." + box.PointNumber);
    AddLine(out, "Seenby " + box.Address);
  }
  AddLine(out, "Pw " + box.TicPassword);
  return out;
}

std::string MausTicText(const HatchJobRec& job, const BoxEntry& box) {
  std::string out;
  AddLine(out, "Area " + Str<57>("ROVOVUZU " + box.Address));
  AddLine(out, "Origin " + job.MausName + " @ " + box.Address);
  AddLine(out, "From " + ProgramAndEdition());
  AddLine(out, "File " + job.FileName);
  AddLine(out, "Desc");
  for (int i = 1; i <= kDescLineCount; ++i) {
    // Trimming only decides whether a line is blank; the line itself is written untrimmed.
    if (!TrimText(job.DescLines[i], true).empty()) AddLine(out, job.DescLines[i]);
  }
  AddLine(out, "Enddesc");
  AddLongDescLines(out, job, box);
  if (!job.MausGroupText.empty()) {
    out += "Gruppe";
    AddLine(out, job.MausGroupText);
  }
  Text criteria = "Pkrits";
  // Criteria 1, 0, 3 and 0 give "Pkrits 1 0 3 0".
  for (int i = 1; i <= 4; ++i) criteria += " " + DecimalText(job.MausCriteria[i]);
  AddLine(out, criteria);
  AddReplacesLine(out, job);
  return out;
}

}  // namespace

Str<57> FidoAreaTag(std::string_view areaText) {
  // Without a colon, find returns npos and substr takes the whole text.
  return TrimText(areaText.substr(0, areaText.find(':')), true);
}

Text PointAddress(const BoxEntry& box) {
  if (!box.OwnAddress.empty()) return box.OwnAddress;
  return box.Address + "." + box.PointNumber;
}

std::string TicText(const HatchJobRec& job, const BoxEntry& box, std::string_view area,
                    const DosDateTime& now) {
  // The Maus form uses neither area nor now.
  return job.IsMaus ? MausTicText(job, box) : FidoTicText(job, box, area, now);
}

// Running this twice changes nothing, as a padded line already has its width. TicText pads for
// itself either way.
void PadLongDescLines(HatchJobRec& job, const BoxEntry& box) {
  if (!IsLongKind(box.DescKind)) return;
  for (int i = 1; i <= kLongDescLineCount; ++i) {
    Str<80>& line = job.LongDescLines[i];
    if (!IsBlank(line)) line = PaddedLongLine(line, job.LongDescWidth);
  }
}

std::string TicFileText(const HatchJobRec& job, const HatchConfigRec& config,
                        const DosDateTime& now) {
  return TicText(job, HatchBox(job, config), job.AreaText, now);
}

void WriteTicFile(const HatchJobRec& job, const HatchConfigRec& config) {
  std::string bytes = TicFileText(job, config, ClockNow());
  WriteWholeFile(TicPathFor(config, job.TicNumber), bytes);
}
