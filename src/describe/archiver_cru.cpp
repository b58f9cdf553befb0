/*
 * Finds the commands for an archive key in the definition file and turns them into runnable
 * command lines. ReadArchiverDefinition feeds the file line by line to ScanCruLine, whose state
 * moves from Searching to Inside to Done. ExpandCommand later fills the placeholders of a stored
 * command with paths that AbsoluteDosPath and ScratchDirectory have made absolute.
 */
#include <algorithm>
#include <cctype>

#include "describe/archiver.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

constexpr std::size_t kCommandLength = 70;

struct CommandKeyword {
  std::string_view Word;
  // A member pointer, so that one loop in ScanCruLine can fill all the slots.
  Str<80> ArchiverCommands::*Slot;
};
constexpr CommandKeyword kCommandKeywords[] = {
    {"ADD", &ArchiverCommands::Add},
    {"EXTRACT", &ArchiverCommands::Extract},
    {"VIEW", &ArchiverCommands::View},
};

struct Placeholder {
  char Letter;  // upper case
  // Also the index into the values array of ExpandPlaceholders, so the two orders must agree.
  int Value;    // 0 archive, 1 FILE_ID.DIZ, 2 scratch directory
};
constexpr Placeholder kPlaceholders[] = {{'A', 0}, {'F', 1}, {'P', 2}};

bool IsAbsoluteDosPath(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         path[2] == '\\';
}

Text WithBackslash(std::string_view dir) {
  Text r = dir;
  if (r.empty() || r.back() != '\\') r += '\\';
  return r;
}

constexpr std::string_view kExtensionKeyword = "EXTENSION";
constexpr std::string_view kKeySeparators = " \t,;";

// An EXTENSION line names the key when the key is one of the whole words
// after the keyword (the keyword itself holds ION, EXT and TEN).
bool NamesKey(std::string_view upperLine, std::string_view upperKey) {
  // Pos counts from 1 and gives 0 for no match, hence the "at - 1" below. Both arguments must
  // already be upper case.
  std::size_t at = Pos(kExtensionKeyword, upperLine);
  if (at == 0 || upperKey.empty()) return false;
  std::string_view rest = upperLine.substr(at - 1 + kExtensionKeyword.size());
  while (!rest.empty()) {
    std::size_t start = rest.find_first_not_of(kKeySeparators);
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // The last word has no separator behind it; the search then gives npos, which min cuts to the
    // end of the line.
    std::size_t end = std::min(rest.find_first_of(kKeySeparators), rest.size());
    if (rest.substr(0, end) == upperKey) return true;
    rest.remove_prefix(end);
  }
  return false;
}

}  // namespace

bool ScanCruLine(std::string_view line, std::string_view key, CruState& state,
                 ArchiverCommands& commands) {
  Text upper = UpperCase(line);
  if (state == CruState::Searching) {
    if (NamesKey(upper, UpperCase(key))) state = CruState::Inside;
    return true;
  }
  if (state == CruState::Done) return false;
  for (const CommandKeyword& k : kCommandKeywords) {
    std::size_t p = Pos(k.Word, upper);
    // The position found in the upper-case copy is used on the original line to keep the command's
    // case, so UpperCase must not change the length. A later line with the same keyword replaces
    // the earlier command.
    if (p != 0) commands.*k.Slot = TrimText(Copy(line, p + k.Word.size(), kCommandLength), true);
  }
  if (Contains(upper, "END ARCHIVER")) {
    state = CruState::Done;
    return false;
  }
  return true;
}

bool ReadArchiverDefinition(std::string_view cruPath, std::string_view key,
                            ArchiverCommands& commands) {
  DosFile f;
  Must(FileOpen(f, cruPath, FileMode::Read));
  CruState state = CruState::Searching;
  ArchiverCommands found;
  while (!FileEof(f)) {
    Text line;
    ReadLn(f, line);
    if (!ScanCruLine(line, key, state, found)) break;
  }
  FileClose(f);
  // A definition that the end of the file cuts off before its END ARCHIVER still counts. Without a
  // match the caller's commands stay untouched.
  if (state == CruState::Searching) return false;
  commands = found;
  return true;
}

Text ExpandPlaceholders(std::string_view command, std::string_view archive,
                        std::string_view scratchDir) {
  const std::string_view values[] = {archive, "FILE_ID.DIZ", scratchDir};
  Text r;
  for (std::size_t i = 0; i < command.size(); ++i) {
    int value = -1;
    if (command[i] == '%' && i + 1 < command.size()) {
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(command[i + 1])));
      for (const Placeholder& p : kPlaceholders)
        if (p.Letter == letter) value = p.Value;
    }
    // An unknown letter or a "%" at the end stays as text. Only the "%" is copied, so in "%%A" the
    // second one still starts a placeholder.
    if (value < 0) {
      r += command[i];
    } else {
      r += values[value];
      ++i;
    }
  }
  return r;
}

Text AbsoluteDosPath(std::string_view path) {
  if (IsAbsoluteDosPath(path)) return Text(path);
  // A drive without a root is relative to that drive's own current directory: "D:SUB" asks for
  // drive 4 and appends "SUB" to its directory.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    int drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1;
    return WithBackslash(GetCurDir(drive)) + path.substr(2);
  }
  Text current = GetCurDir();
  // A path from the root lacks just the drive, the first two characters of the current directory.
  if (!path.empty() && path[0] == '\\') return Copy(current, 1, 2) + path;
  return WithBackslash(current) + path;
}

Text ScratchDirectory(const HatchConfigRec& config) {
  // The closing backslash lets ScratchFile append a bare name, and "%P%F" in a command gives a
  // full path.
  return WithBackslash(AbsoluteDosPath(config.ScratchDir));
}

Text ScratchFile(const HatchConfigRec& config, std::string_view name) {
  return ScratchDirectory(config) + name;
}

Text ExpandCommand(std::string_view command, const HatchJobRec& job, const HatchConfigRec& config) {
  return ExpandPlaceholders(command, AbsoluteDosPath(job.FilePath), ScratchDirectory(config));
}
