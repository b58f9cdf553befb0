/*
 * Builds a hatch's announcement in memory, then writes it out. WriteAnnouncement branches on
 * IsMaus: either two order files, each attaching one file, or one message and an append to
 * kdr.lst. The overloads that take the config look up the box and paths and pass plain values to
 * the ones that lay out the lines. The TIC numbers become part of the file names, so they must be
 * set before.
 */
#include "output/announce.h"

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "install/texts.h"
#include "output/outtext.h"
#include "output/safewrite.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

constexpr std::size_t kPieceLength = 40;
constexpr int kBodyIndent = 15;

std::string_view Sv(std::string_view s) {
  return s;
}

Text TicName(std::string_view ticNumber) {
  return "TK" + Text(ticNumber) + ".TIC";
}

}  // namespace

std::string OrderText(const BoxEntry& box, std::string_view subject, std::string_view attachment) {
  std::string out;
  AddLine(out, "Empfaenger: " + box.Name);
  AddLine(out, "Betreff:    " + Text(subject));
  AddLine(out, "Datei:      " + Text(attachment));
  AddLine(out, "Server:     " + box.Address);
  AddLine(out, Sv(AttachNoteText));
  return out;
}

// The name column is 15 wide and the description follows in pieces of 40. A description of 90
// characters puts 1-40 beside the name, then 41-80 and 81-90 on lines of their own; the last piece
// starts at 241, enough for a full 255.
std::string ZConnectBody(const HatchJobRec& job) {
  const Text& desc = job.Description;
  std::string body;
  AddLine(body,
          PadToWidth(job.FileName, kBodyIndent) + TrimText(Copy(desc, 1, kPieceLength), false));
  for (std::size_t k = 1; k <= 6; ++k) {
    Text piece = Copy(desc, k * kPieceLength + 1, kPieceLength);
    if (!TrimText(piece, false).empty()) AddLine(body, Blanks(kBodyIndent) + piece);
  }
  return body;
}

Text MessageIdPart(const DosDateTime& utc) {
  std::uint32_t draw = 0;
  // When the system source fails, the clock ticks stand in, multiplied and cut to 32 bits.
  if (!SystemRandom(&draw, sizeof draw))
    draw = static_cast<std::uint32_t>(ClockTicksMs() * 2654435761u);
  return "." + StampDigits(utc, "") + "." + HexLong(draw);
}

std::string ZConnectText(const HatchJobRec& job, const BoxEntry& box, const DosDateTime& utc,
                         std::string_view idPart) {
  // Built first because LEN gives its size in bytes, CR LF included: the name column and a
  // 10-character description make 27.
  std::string body = ZConnectBody(job);
  std::string out;
  AddLine(out, "EMP: " + job.MausName + "/" + box.Address);
  AddLine(out, "ABS: " + Text(Sv(ProgramTitleText)));
  AddLine(out, "BET: " + job.FileName);
  AddLine(out, "ROT: " + box.Address);
  // The TIC number alone repeats from run to run for a file entry; a
  // receiver would drop the next announcement as a duplicate.
  AddLine(out, "MID: P" + job.TicNumber + idPart + "@" + box.Address);
  AddLine(out, "EDA: " + StampDigits(utc, "") + "W+0");
  AddLine(out, "LEN: " + DecimalText(static_cast<long long>(body.size())));
  AddLine(out, "");
  return out + body;
}

std::string KdrListLines(std::string_view filePath, std::string_view ticPath) {
  std::string out;
  AddLine(out, filePath);
  AddLine(out, ticPath);
  return out;
}

std::string FileOrderText(const HatchJobRec& job, const HatchConfigRec& config) {
  return OrderText(HatchBox(job, config), job.FileName, job.FilePath);
}

// The order itself is saved under TicNumber2, but the TIC it attaches is named by TicNumber.
std::string TicOrderText(const HatchJobRec& job, const HatchConfigRec& config) {
  return OrderText(HatchBox(job, config), TicName(job.TicNumber),
                   TicPathFor(config, job.TicNumber));
}

std::string ZConnectText(const HatchJobRec& job, const HatchConfigRec& config,
                         const DosDateTime& utc, std::string_view idPart) {
  return ZConnectText(job, HatchBox(job, config), utc, idPart);
}

std::string KdrListLines(const HatchJobRec& job, const HatchConfigRec& config) {
  return KdrListLines(job.FilePath, TicPathFor(config, job.TicNumber));
}

void WriteAnnouncement(const HatchJobRec& job, const HatchConfigRec& config) {
  const Text& dir = config.AutoexecDir;
  if (!job.IsMaus) {
    WriteWholeFile(dir + "ma" + job.TicNumber + ".MSG", FileOrderText(job, config));
    WriteWholeFile(dir + "mb" + job.TicNumber2 + ".msg", TicOrderText(job, config));
    return;
  }
  // One clock reading serves both the MID and the EDA line.
  DosDateTime utc = GetUtcDateTime();
  WriteWholeFile(dir + "ma" + job.TicNumber + ".ZER",
                 ZConnectText(job, config, utc, MessageIdPart(utc)));
  // Both lines go in one append, so the file's path never stands without its TIC's.
  AppendToFile(config.CrossPointDir + "kdr.lst", KdrListLines(job, config));
}
