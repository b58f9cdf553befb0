/*
 * Builds the texts that hand a hatched file over to Crosspoint. WriteAnnouncement branches on
 * HatchJob.IsMaus and passes the finished texts to the safewrite helpers. The builders read the
 * global HatchJob and its box without changing them, so box, file and TIC numbers must be set
 * before the first call.
 */
#include "output/announce.h"

#include <random>

#include "app/config.h"
#include "app/fixedtexts.h"
#include "app/hatchjob.h"
#include "output/outtext.h"
#include "output/safewrite.h"
#include "tui/textutil.h"

namespace {

constexpr std::size_t kPieceLength = 40;
constexpr int kBodyIndent = 15;

std::string_view Sv(std::string_view s) {
  return s;
}

std::string OrderText(std::string_view subject, std::string_view attachment) {
  const BoxEntry& box = HatchBox();
  std::string out;
  AddLine(out, "Empfaenger: " + box.Name);
  AddLine(out, "Betreff:    " + Text(subject));
  AddLine(out, "Datei:      " + Text(attachment));
  AddLine(out, "Server:     " + box.Address);
  AddLine(out, Sv(AttachNoteText));
  return out;
}

// Spells the name as TicPathFor does; the two must change together, or the order's subject would
// name another file than its attachment.
Text TicName() {
  return "TK" + HatchJob.TicNumber + ".TIC";
}

}  // namespace

std::string FileOrderText() {
  return OrderText(HatchJob.FileName, HatchJob.FilePath);
}

std::string TicOrderText() {
  return OrderText(TicName(), TicPathFor(HatchJob.TicNumber));
}

std::string ZConnectBody() {
  const Text& desc = HatchJob.Description;
  std::string body;
  AddLine(body, PadToWidth(HatchJob.FileName, kBodyIndent) +
                    TrimText(Copy(desc, 1, kPieceLength), false));
  // Pieces start at 41, 81 and so on up to 241, which reaches the end of a 255-character
  // description. A blank piece is skipped, so the text after it moves up.
  for (std::size_t k = 1; k <= 6; ++k) {
    Text piece = Copy(desc, k * kPieceLength + 1, kPieceLength);
    if (!TrimText(piece, false).empty()) AddLine(body, Blanks(kBodyIndent) + piece);
  }
  return body;
}

Text MessageIdPart(const DosDateTime& utc) {
  std::uint32_t draw = 0;
  try {
    std::random_device device;
    draw = device();
  } catch (...) {
    // Without a random device the clock stands in. The factor is odd, so two different
    // milliseconds of a day never give the same 32 bits.
    draw = static_cast<std::uint32_t>(ClockTicksMs() * 2654435761u);
  }
  return "." + StampDigits(utc, "") + "." + HexLong(draw);
}

std::string ZConnectText(const DosDateTime& utc, std::string_view idPart) {
  const BoxEntry& box = HatchBox();
  // Built first because LEN counts its bytes, CR LF pairs included, and stands ahead of it.
  std::string body = ZConnectBody();
  std::string out;
  AddLine(out, "EMP: " + HatchJob.MausName + "/" + box.Address);
  AddLine(out, "ABS: " + Text(Sv(ProgramTitleText)));
  AddLine(out, "BET: " + HatchJob.FileName);
  AddLine(out, "ROT: " + box.Address);
  // The TIC number alone repeats from run to run for a file entry; a
  // receiver would drop the next announcement as a duplicate.
  AddLine(out, "MID: P" + HatchJob.TicNumber + idPart + "@" + box.Address);
  AddLine(out, "EDA: " + StampDigits(utc, "") + "W+0");
  AddLine(out, "LEN: " + DecimalText(static_cast<long long>(body.size())));
  AddLine(out, "");
  return out + body;
}

std::string KdrListLines() {
  std::string out;
  AddLine(out, HatchJob.FilePath);
  AddLine(out, TicPathFor(HatchJob.TicNumber));
  return out;
}

void WriteAnnouncement() {
  const Text& dir = HatchConfig.AutoexecDir;
  if (!HatchJob.IsMaus) {
    WriteWholeFile(dir + "ma" + HatchJob.TicNumber + ".MSG", FileOrderText());
    WriteWholeFile(dir + "mb" + HatchJob.TicNumber2 + ".msg", TicOrderText());
    return;
  }
  // Read once, so the MID and the EDA line carry the same second.
  DosDateTime utc = GetUtcDateTime();
  WriteWholeFile(dir + "ma" + HatchJob.TicNumber + ".ZER", ZConnectText(utc, MessageIdPart(utc)));
  AppendToFile(HatchConfig.CrossPointDir + "kdr.lst", KdrListLines());
}
