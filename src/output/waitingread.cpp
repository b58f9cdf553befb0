/*
 * Reads a TIC file into a WaitingTic. ReadWaitingTic fetches the bytes, up to kMaxTicBytes, and
 * hands them to ParseWaitingTic, which splits them into lines and each line into keyword and
 * value. Other keywords are passed over.
 */
#include "output/waitingread.h"

#include <string>

#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

bool ParseHex(std::string_view s, std::uint32_t& value) {
  // Eight hex digits are the most that fit 32 bits.
  if (s.empty() || s.size() > 8) return false;
  value = 0;
  for (char c : s) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return false;
    // "1F" gives 1, then 1 * 16 + 15 = 31. A bad character further on leaves value partly filled,
    // so Crc counts only with HasCrc.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

std::string_view TrimmedValue(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

WaitingTic ParseWaitingTic(std::string_view ticName, std::string_view text) {
  WaitingTic tic;
  tic.Name = Str<12>(ticName);
  bool crcSeen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t blank = line.find_first_of(" \t");
    const std::string key = UpperCaseString(line.substr(0, blank));
    std::string_view value =
        blank == std::string_view::npos ? "" : TrimmedValue(line.substr(blank));
    // The first line of each keyword counts, as a TIC processor reads it.
    if (key == "FILE" && tic.File.empty())
      tic.File = UpperCaseString(value);
    else if (key == "AREA" && tic.Area.empty())
      tic.Area = UpperCaseString(value);
    else if (key == "ORIGIN" && tic.Origin.empty())
      tic.Origin = UpperCaseString(value);
    else if (key == "CRC" && !crcSeen) {
      // A flag of its own, because a first CRC line that does not parse still bars later ones.
      crcSeen = true;
      tic.HasCrc = ParseHex(value, tic.Crc);
    }
  }
  return tic;
}

bool ReadFileBytes(std::string_view dosPath, std::size_t maxBytes, std::string& bytes) {
  DosFile f;
  if (FileOpen(f, dosPath, FileMode::Read) != kErrNone) return false;
  bytes.clear();
  char chunk[8192];
  std::size_t got = 0;
  // A short read is the file's end.
  do {
    // With a limit of 65536, a ninth read follows eight full chunks: it gets nothing for a file of
    // exactly that size, while one more byte makes the result false.
    got = BlockRead(f, chunk, sizeof chunk);
    bytes.append(chunk, got);
  } while (got == sizeof chunk && bytes.size() <= maxBytes);
  FileClose(f);
  return bytes.size() <= maxBytes;
}

bool ReadWaitingTic(std::string_view dir, std::string_view ticName, WaitingTic& tic) {
  std::string bytes;
  // On failure tic is left untouched.
  if (!ReadFileBytes(Text(dir) + ticName, kMaxTicBytes, bytes)) return false;
  tic = ParseWaitingTic(ticName, bytes);
  return true;
}
