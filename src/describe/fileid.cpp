#include <string>

#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/desctext.h"
#include "describe/picture.h"
#include "describe/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr std::string_view kFileIdName = "FILE_ID.DIZ";
constexpr std::string_view kListingName = "CS.TMP";
constexpr int kDizPieceLength = 45;
constexpr int kDizLastPieceLength = 30;

// Whatever an archiver left under the name goes, in every spelling and of
// every kind (a link, a dangling link, a directory with all it holds), links
// never followed. True when anything held the name.
bool RemoveScratchFile(std::string_view path) {
  bool found = false;
  int err = PurgeNameTree(path, found);
  if (err != kErrFileNotFound && err != kErrPathNotFound) Must(err);
  return found;
}

// A scratch file is read only when it is a plain file of its own: an archive
// may carry its FILE_ID.DIZ as a symbolic link to a local file, and that file
// must never become a description. Anything else counts as no file and goes.
bool OpenScratchFile(DosFile& f, std::string_view path, bool* heldOther = nullptr) {
  if (FileOpen(f, path, FileMode::ReadOwnFile) == kErrNone) return true;
  bool found = RemoveScratchFile(path);
  if (heldOther) *heldOther = found;
  return false;
}

// What the extraction found before it stays known when the reader finds
// nothing any more.
bool OpenFileId(ArchiverState& archiver, DosFile& f, std::string_view path) {
  bool heldOther = false;
  bool open = OpenScratchFile(f, path, &heldOther);
  archiver.FileIdNotAFile = !open && (heldOther || archiver.FileIdNotAFile);
  return open;
}

// The archiver runs with the screen saved, the cursor hidden; its exit code.
int RunArchiver(const HatchConfigRec& config, std::string_view parameters) {
  ScreenBuffer saved;
  HideCursor(config.Look);
  SaveScreen(saved);
  int code = ExecCommandInterpreter(parameters);
  RestoreScreen(saved);
  return code;
}

bool ListingShowsFileId(ArchiverState& archiver, std::string_view listing) {
  DosFile f;
  if (!OpenScratchFile(f, listing)) return false;
  bool found = false;
  while (!found && !FileEof(f)) {
    Text line;
    ReadLn(f, line);
    Text upper = UpperCase(line);
    found = Contains(upper, "FILE_ID") && Contains(upper, "DIZ");
    if (std::size_t at = Pos(kFileIdName, upper); found && at != 0)
      archiver.FileIdSpelling = Copy(line, at, kFileIdName.size());
  }
  FileClose(f);
  return found;
}

void ReportOnTheMessageRow(const HatchConfigRec& config, std::string_view message) {
  int row = config.TopRow + 15;
  WriteAt(11, row, config.Colours[3], message);
  ErrorBeep();
  Delay(1500);
  WriteAt(11, row, config.Colours[1], Blanks(static_cast<int>(message.size())));
}

bool HasContent(std::string_view path) {
  DosFile f;
  if (!OpenScratchFile(f, path)) return false;
  bool content = FileSize(f) > 0;
  FileClose(f);
  return content;
}

void ReportWrongViewCommand(const HatchConfigRec& config) {
  int row = config.TopRow + 15;
  WriteAt(11, row, config.Colours[3], Text(ViewCommandWrongText) + Blanks(8));
  Delay(3000);
  WriteAt(11, row, config.Colours[1], Blanks(57));
}

}  // namespace

ProbeResult ArchiverProbe(ArchiverState& archiver, const HatchJobRec& job,
                          const HatchConfigRec& config) {
  archiver.FileIdAvailable = false;
  archiver.Picture.PictureInfoValid = false;
  archiver.ArchiverDefined = false;
  archiver.FileIdSpelling = kFileIdName;
  Text path = job.FilePath;
  archiver.ArchiveKey = UpperCase(Copy(FileExtension(path), 2, 3));
  if (archiver.ArchiveKey.sv() == "JPG") {
    ReadJpegInfo(archiver.Picture, path);
    archiver.Picture.PictureType = "JPG";
    archiver.FileIdAvailable = archiver.Picture.PictureInfoValid;
    return {.FileIdAvailable = archiver.FileIdAvailable};
  }
  if (archiver.ArchiveKey.sv() == "GIF") {
    ReadGifInfo(archiver.Picture, path);
    archiver.FileIdAvailable = archiver.Picture.PictureInfoValid;
    return {.FileIdAvailable = archiver.FileIdAvailable};
  }
  if (archiver.ArchiveKey.sv() == "EXE")
    archiver.ArchiveKey = ArchiveKeyOfType(DetectArchiveTypeOfFile(path));

  Text cru = ProgramDir() + "KELDRIN.CRU";
  if (!FileExists(cru)) return {.End = kNoArchiverConfig};
  ArchiverCommands commands;
  if (!ReadArchiverDefinition(cru, archiver.ArchiveKey, commands)) return {};
  archiver.AddCommand = commands.Add;
  archiver.ExtractCommand = commands.Extract;
  archiver.ViewCommand = commands.View;
  archiver.ArchiverDefined = true;

  // A listing left by an earlier run must not answer for this file.
  Text listing = ScratchFile(config, kListingName);
  RemoveScratchFile(listing);
  RunArchiver(config,
              Text("/c") + ExpandCommand(archiver.ViewCommand, job, config) + " >" + listing);
  FlushDisks();
  // The command interpreter creates the listing even when the command does
  // not exist, so an empty listing counts as none.
  if (!HasContent(listing)) {
    RemoveScratchFile(listing);
    ReportWrongViewCommand(config);
    return {};
  }
  archiver.FileIdAvailable = ListingShowsFileId(archiver, listing);
  RemoveScratchFile(listing);
  return {.FileIdAvailable = archiver.FileIdAvailable};
}

void ExtractFileId(ArchiverState& archiver, const HatchJobRec& job, const HatchConfigRec& config) {
  Text diz = ScratchFile(config, kFileIdName);
  // What an earlier archive left, a directory included, never answers for
  // this one.
  RemoveScratchFile(diz);
  archiver.FileIdNotAFile = false;
  if (!archiver.ArchiverDefined) return;
  RunArchiver(config, Text("/c") + ExpandCommand(archiver.ExtractCommand, job, config) + " >NUL");
  FlushDisks();
  // Every later reader, the automatic sending's too, finds a plain file or
  // none at all; one that nobody reads does not stay either.
  DosFile f;
  if (!OpenFileId(archiver, f, diz)) return;
  FileClose(f);
  if (!archiver.FileIdAvailable) RemoveScratchFile(diz);
}

std::string_view NoFileIdMessage(const ArchiverState& archiver) {
  return archiver.FileIdNotAFile ? NoFileIdText : ExtractorMissingText;
}

std::string_view NoFileIdReason(const ArchiverState& archiver) {
  return archiver.FileIdNotAFile ? NoFileIdText : ExtractorMissingReasonText;
}

void ReportNoFileId(const ArchiverState& archiver, const HatchConfigRec& config) {
  ReportOnTheMessageRow(config, NoFileIdMessage(archiver));
}

int AddFileId(const ArchiverState& archiver, const HatchJobRec& job, const HatchConfigRec& config) {
  return RunArchiver(config, Text("/c") + ExpandCommand(archiver.AddCommand, job, config) + ">NUL");
}

int FileIdLines(bool longKind, std::string_view description, const Str<80>* longLines,
                int longWidth, Text* out) {
  int n = 0;
  if (longKind) {
    for (int i = 1; i <= 24; ++i)
      if (!TrimText(longLines[i], false).empty()) out[n++] = Copy(longLines[i], 1, longWidth);
    return n;
  }
  out[n++] = Copy(description, 1, kDizPieceLength);
  for (int start = 46; start <= 181; start += kDizPieceLength) {
    Text piece = Copy(description, start, kDizPieceLength);
    if (!piece.empty()) out[n++] = piece;
  }
  Text last = Copy(description, 226, kDizLastPieceLength);
  if (!last.empty()) out[n++] = last;
  return n;
}

void WriteFileId(const ArchiverState& archiver, const HatchJobRec& job,
                 const HatchConfigRec& config) {
  const BoxEntry& box = config.Boxes[job.BoxNo];
  bool longKind = box.DescKind.at(1) == 'L';
  Text lines[24];
  int count = FileIdLines(longKind, longKind ? Text() : AssembleDescription(job), job.LongDescLines,
                          job.LongDescWidth, lines);
  // An empty description would replace the archive's own by an empty file.
  bool empty = true;
  for (int i = 0; i < count; ++i) empty = empty && TrimText(lines[i], false).empty();
  if (empty) {
    ReportOnTheMessageRow(config, NoDescriptionText);
    return;
  }
  if (!archiver.ArchiverDefined || TrimText(archiver.AddCommand, false).empty()) {
    ReportOnTheMessageRow(config, NoAddCommandText);
    return;
  }
  RemoveScratchFile(ScratchFile(config, kFileIdName));
  Text diz = ScratchFile(config, archiver.FileIdSpelling);
  DosFile f;
  Must(FileOpen(f, diz, FileMode::Create));
  for (int i = 0; i < count; ++i) WriteLine(f, lines[i]);
  FileClose(f);
  int code = AddFileId(archiver, job, config);
  RemoveScratchFile(diz);
  // A full disk, a read-only archive or a packer that cannot add leaves the
  // archive as it was.
  if (code != 0) ReportOnTheMessageRow(config, PackerErrorText(code));
}

std::optional<Text> ReadFileId(ArchiverState& archiver, const HatchConfigRec& config) {
  Text diz = ScratchFile(config, kFileIdName);
  DosFile f;
  if (!OpenFileId(archiver, f, diz)) return std::nullopt;
  Text text;
  while (!FileEof(f)) {
    Text line;
    ReadLn(f, line);
    text = text + " " + TrimText(line, true);
  }
  FileClose(f);
  RemoveScratchFile(diz);
  return ShortDescText(text);
}

bool ReadFileIdLongLines(ArchiverState& archiver, HatchJobRec& job, const HatchConfigRec& config,
                         int width) {
  Text diz = ScratchFile(config, kFileIdName);
  DosFile f;
  if (!OpenFileId(archiver, f, diz)) return false;
  // A line wider than the long lines goes on in the next ones, so no word is
  // lost; lines below what the file fills keep their text.
  int next = 1;
  while (next <= kLongDescLineCount && !FileEof(f)) {
    Text line;
    ReadLn(f, line);
    for (const Text& piece : WrapAtBlanks(ImportLine(line), width)) {
      if (next > kLongDescLineCount) break;
      job.LongDescLines[next++] = piece.empty() ? piece : PadToWidth(piece, width);
    }
  }
  FileClose(f);
  RemoveScratchFile(diz);
  return true;
}
