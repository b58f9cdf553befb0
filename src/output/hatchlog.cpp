#include "output/hatchlog.h"

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "output/outtext.h"
#include "output/safewrite.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

bool IsBlank(std::string_view text) {
  return TrimText(text, false).empty();
}

struct Piece {
  std::size_t Start, Length;
};
// Characters after the 251st are not logged.
constexpr Piece kShortPieces[] = {{41, 40}, {81, 40}, {121, 40}, {161, 40}, {201, 40}, {241, 11}};

bool UsesLongForm(const HatchJobRec& job, const BoxEntry& box) {
  return IsLongKind(box.DescKind) && !IsBlank(job.LongDescLines[1]);
}

std::size_t LongWidth(const HatchJobRec& job) {
  // A negative width would turn into a huge size_t.
  return job.LongDescWidth > 0 ? job.LongDescWidth : 0;
}

}  // namespace

std::string LogEntryText(const HatchJobRec& job, const BoxEntry& box, std::string_view date) {
  const Str<12>& name = job.FileName;
  std::string out(date);
  out += box.Address;
  out += ' ';
  out += name;
  // A name has at most 12 characters, so at least one blank follows it.
  out += Blanks(13 - static_cast<int>(name.size()));
  if (UsesLongForm(job, box)) {
    // The 25 is 11 for the date, 1 blank and the 13-wide name column.
    Text indent = Blanks(static_cast<int>(box.Address.size()) + 25);
    AddLine(out, Copy(job.LongDescLines[1], 1, LongWidth(job)));
    for (int i = 2; i <= kLongDescLineCount; ++i) {
      const Str<80>& line = job.LongDescLines[i];
      if (!IsBlank(line)) AddLine(out, indent + Copy(line, 1, LongWidth(job)));
    }
    return out;
  }
  // Lines up under the first line's description for 12-character names only.
  Text indent = Blanks(static_cast<int>(name.size() + box.Address.size()) + 13);
  AddLine(out, Copy(job.Description, 1, 40));
  for (const Piece& p : kShortPieces) {
    Text piece = Copy(job.Description, p.Start, p.Length);
    if (!piece.empty()) AddLine(out, indent + piece);
  }
  return out;
}

std::string LogEntryText(const HatchJobRec& job, const HatchConfigRec& config,
                         std::string_view date) {
  return LogEntryText(job, HatchBox(job, config), date);
}

void AppendLogEntry(const HatchJobRec& job, const HatchConfigRec& config) {
  // Eleven characters keep the blank after the date, which LogEntryText does not add.
  Text date = Copy(StampText(TimeStamp()), 1, 11);
  AppendToFile(config.LogDir + "KELDRIN.LOG", LogEntryText(job, config, date));
}
