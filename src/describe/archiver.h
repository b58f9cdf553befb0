// Archiver definitions (KELDRIN.CRU) and the FILE_ID.DIZ inside an archive:
// the probe, the placeholder expansion, extraction, reading and writing back.
// Callable without a screen dialog (the automatic sending uses them too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "describe/picture.h"
#include "describe/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"

// What the probe of one file found, owned by whoever describes the file. The
// commands of its definition stay as the user wrote them; the placeholders
// are expanded afresh for every run.
struct ArchiverState {
  Str<80> AddCommand;
  Str<80> ExtractCommand;
  Str<80> ViewCommand;
  // Whether the last probe found a definition for the file it probed; the
  // commands of an earlier file are never run for another one.
  bool ArchiverDefined = false;
  bool FileIdAvailable = false;
  Str<3> ArchiveKey;
  // The name as the archive's listing spells it: written back in the same
  // spelling, the archiver replaces the old entry instead of adding a second
  // one that differs only in case.
  Str<12> FileIdSpelling = "FILE_ID.DIZ";
  // The last extraction or read found something under the name that is no
  // plain file of its own (a directory, a link, a pipe) and removed it.
  bool FileIdNotAFile = false;
  // A GIF or JPEG file's header, read by the probe.
  PictureState Picture;
};

// ---------------------------------------------------------------------------
// KELDRIN.CRU, line by line. Keywords and the archive key match in any case,
// anywhere in a line; the command text keeps the case it was written in.

struct ArchiverCommands {
  Str<80> Add, Extract, View;
};
enum class CruState { Searching, Inside, Done };
// Takes one line for the wanted key; false once the definition has ended.
bool ScanCruLine(std::string_view line, std::string_view key, CruState& state,
                 ArchiverCommands& commands);
// Reads the file; true when a definition for the key was found.
bool ReadArchiverDefinition(std::string_view cruPath, std::string_view key,
                            ArchiverCommands& commands);

// ---------------------------------------------------------------------------
// The file's type.

// The extension with its dot (".ZIP"), empty when the name has none.
Str<4> FileExtension(std::string_view path);
// Archive-type code of a self-extracting program from its first bytes
// (2 ZIP, 3 ZOO, 4 LZH, 8 ARJ, 9 HYP, 14 SQZ, 15 RAR, 48 UC2; 0 none found).
int DetectArchiveType(const std::uint8_t* data, std::size_t size);
int DetectArchiveTypeOfFile(std::string_view path);
// The archive key for a type code; "EXE" for any code without one.
Str<3> ArchiveKeyOfType(int code);

// ---------------------------------------------------------------------------
// Placeholders: %A the archive, %F "FILE_ID.DIZ", %P the scratch directory
// (either case). Inserted values are never scanned again, so a name holding
// "%P" stays a name.
Text ExpandPlaceholders(std::string_view command, std::string_view archive,
                        std::string_view scratchDir);
// With the job's FilePath and the scratch directory, both as absolute DOS
// paths, so the command translation always quotes them.
Text ExpandCommand(std::string_view command, const HatchJobRec& job, const HatchConfigRec& config);

// A DOS path made absolute against the current drive and directory.
Text AbsoluteDosPath(std::string_view path);
// The scratch directory as an absolute path with a trailing backslash (the
// current directory when none is configured), and a file in it.
Text ScratchDirectory(const HatchConfigRec& config);
Text ScratchFile(const HatchConfigRec& config, std::string_view name);

// ---------------------------------------------------------------------------
// The operations on the job's FilePath.

// What the probe found. Without KELDRIN.CRU an archive cannot be looked into:
// End is set, and the run ends on it.
struct ProbeResult {
  bool FileIdAvailable = false;
  std::optional<ConfigEnd> End;
};
inline constexpr ConfigEnd kNoArchiverConfig{NoArchiverConfigText, false,
                                             ConfigStop::NoArchiverConfig};
// Sets FileIdAvailable: a listing shows FILE_ID.DIZ, or a GIF/JPEG header was
// read (then PictureInfoValid is set; for any other file it is cleared).
ProbeResult ArchiverProbe(ArchiverState& archiver, const HatchJobRec& job,
                          const HatchConfigRec& config);
// Extracts FILE_ID.DIZ into the scratch directory; an old one there is
// removed first so that only this file's description can be read.
void ExtractFileId(ArchiverState& archiver, const HatchJobRec& job, const HatchConfigRec& config);
// Runs the ADD command as it stands; WriteFileId has made sure there is one.
// The packer's exit code.
int AddFileId(const ArchiverState& archiver, const HatchJobRec& job, const HatchConfigRec& config);
// Writes the description as FILE_ID.DIZ and adds it to the archive; a packer
// that fails is reported with its exit code.
void WriteFileId(const ArchiverState& archiver, const HatchJobRec& job,
                 const HatchConfigRec& config);
// The extracted FILE_ID.DIZ as one line; none when there is none. The file
// is deleted.
std::optional<Text> ReadFileId(ArchiverState& archiver, const HatchConfigRec& config);
// The extracted FILE_ID.DIZ into the job's LongDescLines 1, 2, ... (at most
// 24): each line cut to width and, when not empty, padded to it; later lines
// keep their text. False when there is none. The file is deleted.
bool ReadFileIdLongLines(ArchiverState& archiver, HatchJobRec& job, const HatchConfigRec& config,
                         int width);
// Why the last read found no FILE_ID.DIZ: "- Entpacker nicht im Pfad !! -"
// when nothing was there, "Keine FILE_ID.DIZ im Archiv gefunden." when
// something that is no plain file was.
std::string_view NoFileIdMessage(const ArchiverState& archiver);
// The same as a reason after a file's name: without the dashes.
std::string_view NoFileIdReason(const ArchiverState& archiver);
// That message on the message row, with a beep, for a moment.
void ReportNoFileId(const ArchiverState& archiver, const HatchConfigRec& config);
// The lines of the FILE_ID.DIZ written back (pure): long lines for kind "L",
// otherwise the description cut into pieces of 45 (the last of 30).
int FileIdLines(bool longKind, std::string_view description, const Str<80>* longLines,
                int longWidth, Text* out);
