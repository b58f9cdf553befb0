#include "output/outtext.h"

#include "hatch/hatchjob.h"
#include "tui/textutil.h"

const BoxEntry& HatchBox(const HatchJobRec& job, const HatchConfigRec& config) {
  static const BoxEntry kNone;
  if (job.BoxNo < 1 || job.BoxNo > kMaxBoxes) return kNone;
  return config.Boxes[job.BoxNo];
}

bool IsLongKind(std::string_view descKind) {
  return !descKind.empty() && descKind[0] == 'L';
}

DosDateTime ClockNow() {
  DosDate d = GetDate();
  DosTime t = GetTime();
  return DosDateTime{d.Year, d.Month, d.Day, t.Hour, t.Min, t.Sec};
}

Text StampDigits(const DosDateTime& t, std::string_view between) {
  return DecimalText(t.Year) + TwoDigits(t.Month) + TwoDigits(t.Day) + between + TwoDigits(t.Hour) +
         TwoDigits(t.Min) + TwoDigits(t.Sec);
}

Text DecimalText(long long n) {
  return Text(std::to_string(n));
}

Text TicPathFor(const HatchConfigRec& config, std::string_view ticNumber) {
  return config.OutboundDir + "TK" + ticNumber + ".TIC";
}

void AddLine(std::string& out, std::string_view text) {
  // Values come from files others wrote; a line break in one must not
  // start a line of its own in a file the box reads.
  for (char c : text) out += c == '\r' || c == '\n' ? ' ' : c;
  out += "\r\n";
}
