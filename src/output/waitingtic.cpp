#include "output/waitingtic.h"

#include "install/config.h"
#include "outbound/filecopy.h"
#include "output/outtext.h"
#include "output/safewrite.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

// fileName in upper case, trimmed.
bool SameFile(const WaitingTic& tic, const std::string& fileName) {
  return !tic.File.empty() && tic.File == fileName;
}

// The TIC number inside "TK<number>.TIC".
std::string_view NumberOf(std::string_view ticName) {
  if (ticName.size() >= 6 && SameUpperCase(ticName.substr(0, 2), "TK")) ticName.remove_prefix(2);
  if (ticName.size() >= 4 && SameUpperCase(ticName.substr(ticName.size() - 4), ".TIC"))
    ticName.remove_suffix(4);
  return ticName;
}

constexpr std::size_t kMaxListBytes = 64u << 20;

// The lines of a text, without their line ends.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The value of an order's "Datei:" line.
std::string AttachmentOf(std::string_view orderText) {
  for (std::string_view line : LinesOf(orderText))
    if (line.starts_with("Datei:")) return std::string(TrimmedValue(line.substr(6)));
  return {};
}

// An order's name as the program writes it, "mb" and ".msg" in lower case
// (a search shows it in upper case): so spelled, finding it is one stat.
std::string OrderSpelling(std::string_view orderName) {
  std::string name = UpperCaseString(orderName);
  if (name.size() > 6 && name.starts_with("MB") && name.ends_with(".MSG"))
    name = "mb" + name.substr(2, name.size() - 6) + ".msg";
  return name;
}

// The two kdr.lst lines of a Maus hatch: its file, then its TIC file. npos
// when the TIC is not listed.
std::size_t KdrPairOf(const std::vector<std::string_view>& lines, std::string_view ticPath) {
  for (std::size_t i = 1; i < lines.size(); i += 2)
    if (SameUpperCase(lines[i], ticPath)) return i - 1;
  return std::string_view::npos;
}

void DeleteIfThere(std::string_view dosPath) {
  if (FileExists(dosPath)) Must(DeleteFile(dosPath));
}

void WithdrawKdrLines(const HatchConfigRec& config, std::string_view ticPath) {
  const Text list = config.CrossPointDir + "kdr.lst";
  std::string bytes;
  if (!FileExists(list)) return;
  // Its lines must go with the hatch, or the list would name a missing TIC.
  if (!ReadFileBytes(list, kMaxListBytes, bytes)) Halt(kErrDiskRead);
  std::vector<std::string_view> lines = LinesOf(bytes);
  if (KdrPairOf(lines, ticPath) == std::string_view::npos) return;
  // Every pair that hands the TIC over goes, a doubled one too.
  std::string rest;
  bool dropped = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 2 == 0 && i + 1 < lines.size() && SameUpperCase(lines[i + 1], ticPath)) {
      ++i;
      dropped = true;
      continue;
    }
    AddLine(rest, lines[i]);
  }
  if (dropped) WriteWholeFile(list, rest);
}

}  // namespace

const WaitingTic* ConflictingTic(const std::vector<WaitingTic>& tics, std::string_view fileName,
                                 std::uint32_t crc, std::string_view ownTic) {
  const std::string file = UpperCaseString(TrimmedValue(fileName));
  for (const WaitingTic& tic : tics)
    if (SameFile(tic, file) && !SameUpperCase(tic.Name, ownTic) && tic.HasCrc && tic.Crc != crc)
      return &tic;
  return nullptr;
}

bool CrcDecides(const std::vector<WaitingTic>& tics, std::string_view fileName,
                std::string_view ownTic) {
  const std::string file = UpperCaseString(TrimmedValue(fileName));
  for (const WaitingTic& tic : tics)
    if (SameFile(tic, file) && !SameUpperCase(tic.Name, ownTic) && tic.HasCrc) return true;
  return false;
}

namespace {

bool SameBoxAndArea(const WaitingTic& tic, const WaitingTic& hatch) {
  return SameFile(tic, hatch.File) && tic.Area == hatch.Area && tic.Origin == hatch.Origin;
}

}  // namespace

const WaitingTic* SameAnnouncement(const std::vector<WaitingTic>& tics, const WaitingTic& hatch,
                                   std::uint32_t crc) {
  for (const WaitingTic& tic : tics)
    if (SameBoxAndArea(tic, hatch) && tic.HasCrc && tic.Crc == crc) return &tic;
  return nullptr;
}

std::vector<const WaitingTic*> EarlierAnnouncements(const std::vector<WaitingTic>& tics,
                                                    const WaitingTic& hatch, std::uint32_t crc) {
  std::vector<const WaitingTic*> out;
  for (const WaitingTic& tic : tics)
    if (SameBoxAndArea(tic, hatch) && tic.HasCrc && tic.Crc != crc) out.push_back(&tic);
  return out;
}

std::vector<WaitingTic> ReadWaitingTics(const HatchConfigRec& config) {
  std::vector<WaitingTic> tics;
  const Text& dir = config.OutboundDir;
  if (dir.empty()) return tics;
  SearchRec rec;
  for (int err = FindFirst(dir + "TK*.TIC", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    std::string bytes;
    if (!ReadFileBytes(dir + rec.Name, kMaxTicBytes, bytes)) bytes.clear();
    tics.push_back(ParseWaitingTic(rec.Name, bytes));
  }
  return tics;
}

WaitingTicIndex ReadWaitingTicIndex(const HatchConfigRec& config) {
  const Text& dir = config.OutboundDir;
  WaitingTicIndex index(dir);
  if (dir.empty()) return index;
  SearchRec rec;
  // The index has no order, and no list of the directory is held.
  rec.InDirectoryOrder = true;
  for (int err = FindFirst(dir + "TK*.TIC", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    WaitingTic tic;
    // One that cannot be read names no file.
    if (ReadWaitingTic(dir, rec.Name, tic)) index.Put(tic);
  }
  return index;
}

Text HatchedPathOf(const HatchConfigRec& config, std::string_view ticName) {
  const std::string_view number = NumberOf(ticName);
  const Text order = config.AutoexecDir + "ma" + number;
  std::string bytes;
  if (ReadFileBytes(order + ".MSG", kMaxTicBytes, bytes)) return Text(AttachmentOf(bytes));
  if (!FileExists(order + ".ZER")) return {};
  const Text list = config.CrossPointDir + "kdr.lst";
  if (!ReadFileBytes(list, kMaxListBytes, bytes)) return {};
  std::vector<std::string_view> lines = LinesOf(bytes);
  std::size_t pair = KdrPairOf(lines, TicPathFor(config, number));
  return pair == std::string_view::npos ? Text() : Text(lines[pair]);
}

void TakeCrcOfCopy(const HatchConfigRec& config, std::vector<WaitingTic>& tics,
                   std::string_view fileName, std::string_view copyPath) {
  if (!FileExists(copyPath)) return;
  const std::string file = UpperCaseString(TrimmedValue(fileName));
  bool known = false;
  std::uint32_t crc = 0;
  for (WaitingTic& tic : tics) {
    if (tic.HasCrc || !SameFile(tic, file) ||
        !SameUpperCase(HatchedPathOf(config, tic.Name), copyPath))
      continue;
    if (!known) crc = Crc32OfFile(copyPath);
    known = true;
    tic.HasCrc = true;
    tic.Crc = crc;
  }
}

std::vector<Text> TicOrders::Of(std::string_view ticPath) const {
  const std::string key = UpperCaseString(TrimmedValue(ticPath));
  std::vector<Str<12>> names = slots_.Of(WaitingTicIndex::FileHash(key));
  std::sort(names.begin(), names.end());
  std::vector<Text> out;
  for (const Str<12>& name : names) {
    std::string bytes;
    if (ReadFileBytes(autoexec_ + name, kMaxTicBytes, bytes) &&
        UpperCaseString(AttachmentOf(bytes)) == key)
      out.push_back(autoexec_ + name);
  }
  return out;
}

void TicOrders::Put(std::string_view ticPath, std::string_view orderName) {
  slots_.Put(WaitingTicIndex::FileHash(UpperCaseString(TrimmedValue(ticPath))),
             OrderSpelling(orderName));
}

TicOrders ReadTicOrders(const HatchConfigRec& config) {
  const Text& autoexec = config.AutoexecDir;
  TicOrders orders(autoexec);
  SearchRec rec;
  // Kept in no order: no list of AUTOEXEC is held.
  rec.InDirectoryOrder = true;
  for (int err = FindFirst(autoexec + "mb*.msg", kAttrArchive, rec); err == kErrNone;
       err = FindNext(rec)) {
    std::string bytes;
    const std::string name = OrderSpelling(rec.Name);
    if (ReadFileBytes(autoexec + name, kMaxTicBytes, bytes)) orders.Put(AttachmentOf(bytes), name);
  }
  return orders;
}

void WithdrawHatch(const HatchConfigRec& config, std::string_view ticName) {
  TicOrders orders = ReadTicOrders(config);
  WithdrawHatch(config, ticName, orders);
}

void WithdrawHatch(const HatchConfigRec& config, std::string_view ticName, TicOrders& orders) {
  const std::string_view number = NumberOf(ticName);
  const Text ticPath = TicPathFor(config, number);
  const Text& autoexec = config.AutoexecDir;
  for (const Text& order : orders.Of(ticPath)) DeleteIfThere(order);
  const Text zer = autoexec + "ma" + number + ".ZER";
  const bool maus = FileExists(zer);
  if (maus) WithdrawKdrLines(config, ticPath);
  // The TIC file before the file order: a run broken off in between leaves
  // no TIC file that nothing sends any more but that still holds the name.
  DeleteIfThere(ticPath);
  DeleteIfThere(autoexec + "ma" + number + ".MSG");
  if (maus) Must(DeleteFile(zer));
}
