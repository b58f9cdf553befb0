// KELDRIN.CRU and KELDRIN.AUT in the report: every archiver definition with
// its programs, every automatic-sending entry whose box or file is gone.
#include "autosend/autorun.h"
#include "autosend/records.h"
#include "describe/archiver.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

// Shell words that name no program of their own.
constexpr std::string_view kShellBuiltins[] = {"cd", "echo", "exec", "command", "set", "test"};

// One entry of KELDRIN.CRU: the line that opens it and the commands gathered from the lines after
// it.
struct Definition {
  Text Keys;  // the EXTENSION line after its keyword
  ArchiverCommands Commands;
};

// Cuts at the first blank: in "arc v x" it stands at position 4, so three characters, "arc",
// remain. Pos gives 0 when there is no blank, and the whole text is then the word.
Text FirstWord(std::string_view command) {
  Text t = TrimText(command, true);
  std::size_t blank = Pos(" ", t);
  return blank ? Copy(t, 1, blank - 1) : t;
}

bool IsBuiltin(std::string_view word) {
  for (std::string_view b : kShellBuiltins)
    if (word == b) return true;
  return false;
}

// One command of a definition: its program and whether it is there.
void ReportCommand(CheckOut& out, std::string& line, std::string_view keys,
                   std::string_view keyword, std::string_view command) {
  // The caller passes the same line for VIEW and EXTRACT, so the second command needs the
  // separator.
  if (!line.empty()) line += ", ";
  if (command.empty()) {
    line += CommandMissingText(keyword);
    out.Problem(NoCommandText(Utf8(keys), keyword));
    return;
  }
  Text program = FirstWord(command);
  // A shell word counts as found without a search, since it need not exist as a program file.
  bool found = IsBuiltin(program) || ProgramFound(program);
  line += CommandProgramText(keyword, Utf8(program), found);
  if (!found) out.Problem(ProgramNotInPathText(Utf8(keys), Utf8(program), keyword));
}

// Whether Alt-W can write FILE_ID.DIZ back: an ADD line, and apart from it
// whether its program is there. Whether that program can add at all only
// its exit code tells, at Alt-W.
std::string AddLine(CheckOut& out, std::string_view keys, std::string_view command) {
  std::string line = AltWHeadText;
  // A definition without an ADD command is only noted in the line. It counts as a problem only
  // when a command is there and its program is not found.
  if (TrimText(command, false).empty()) return line + NoAddLineText;
  Text program = FirstWord(command);
  bool found = IsBuiltin(program) || ProgramFound(program);
  if (!found) out.Problem(ProgramNotInPathText(Utf8(keys), Utf8(program), "ADD"));
  return line + AddProgramText(Utf8(program), found);
}

// Switches between two states: outside a definition it looks for the next EXTENSION line, inside
// one it hands each line to ScanCruLine, which also gets the state so that it can end the
// definition.
std::vector<Definition> ReadDefinitions(const Text& path) {
  std::vector<Definition> all;
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  // Starting outside a definition passes over lines before the first EXTENSION and ensures that
  // all.back() is not used while the list is empty.
  CruState state = CruState::Done;
  while (!FileEof(f)) {
    Text line;
    ReadLn(f, line);
    if (state == CruState::Inside) {
      ScanCruLine(line, "", state, all.back().Commands);
      continue;
    }
    Text upper = UpperCase(line);
    std::size_t at = Pos("EXTENSION", upper);
    if (at == 0) continue;
    Definition d;
    // "EXTENSION" has 9 letters, so a keyword at position 1 gives keys from position 10. The
    // search ran on the upper-case copy, but the keys are cut from the original line and keep
    // their case.
    d.Keys = TrimText(Copy(line, at + 9), true);
    all.push_back(d);
    state = CruState::Inside;
  }
  FileClose(f);
  return all;
}

}  // namespace

void CheckArchivers(CheckOut& out) {
  Text path = ProgramDir() + "KELDRIN.CRU";
  if (!FileExists(path)) {
    out.Line("KELDRIN.CRU: " + Utf8(path) + MissingText);
    out.Problem(CruMissingText);
    return;
  }
  std::vector<Definition> all = ReadDefinitions(path);
  out.Line(ArchiversLineText(Utf8(path), all.size()));
  for (const Definition& d : all) {
    std::string line;
    // Problems turn up while the line is still being built. They are held here so that both lines
    // of the definition come first in the report.
    CheckOut problems;
    ReportCommand(problems, line, d.Keys, "VIEW", d.Commands.View);
    ReportCommand(problems, line, d.Keys, "EXTRACT", d.Commands.Extract);
    out.Line("  " + Utf8(d.Keys) + ": " + line);
    out.Line("    " + AddLine(problems, d.Keys, d.Commands.Add));
    // Text and count must be carried over together; without the count the closing summary would
    // miss these problems.
    out.Lines += problems.Lines;
    out.Problems += problems.Problems;
  }
}

void CheckAutoSend(CheckOut& out, const HatchConfigRec& config) {
  Text path = AutoSendFileName();
  // A missing file is no problem here, unlike a missing KELDRIN.CRU.
  if (!FileExists(path)) {
    out.Line(NoAutoSendText(Utf8(path)));
    return;
  }
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  std::uint32_t size = FileSize(f);
  // Whole records only: a file of two records and 10 bytes gives a count of 2, and the remaining
  // 10 are reported as a cut entry.
  int count = static_cast<int>(size / kAutoRecordSize);
  out.Line(AutoSendLineText(Utf8(path), count));
  if (size % kAutoRecordSize != 0) out.Problem(CutEntryText(size % kAutoRecordSize));
  for (int k = 0; k < count; ++k) {
    std::uint8_t record[kAutoRecordSize];
    FileSeek(f, static_cast<std::uint32_t>(k) * kAutoRecordSize);
    // A short read ends the loop, not the function, so the file is still closed and the entries
    // reported so far stay.
    if (BlockRead(f, record, sizeof record) != sizeof record) break;
    AutoSendEntryRec entry;
    DecodeAutoSendEntry(record, entry);
    std::string name = EntryNameText(k + 1);
    out.Line(EntryLineText(k + 1, Utf8(entry.Path), Utf8(entry.BoxName), entry.IsDirectoryEntry));
    if (AutoBoxNumber(config, entry.BoxName) == 0)
      out.Problem(EntryBoxMissingText(name, Utf8(entry.BoxName)));
    // The chain gives at most one path problem for each entry. The special cases, an empty
    // directory path and a wildcard, stand before the existence tests so that they get their own
    // message instead of "missing".
    if (entry.IsDirectoryEntry && entry.Path.empty())
      out.Problem(EntryDirWithoutPathText(name));
    else if (entry.IsDirectoryEntry && !IsDirectory(entry.Path))
      out.Problem(EntryDirMissingText(name, Utf8(entry.Path)));
    else if (!entry.IsDirectoryEntry && HasWildcard(entry.Path))
      out.Problem(EntryWildcardText(name, Utf8(entry.Path)));
    else if (!entry.IsDirectoryEntry && !FileExists(entry.Path))
      out.Problem(EntryFileMissingText(name, Utf8(entry.Path)));
    if (entry.Weekdays == 0) out.Line(NoWeekdayText);
  }
  FileClose(f);
}
