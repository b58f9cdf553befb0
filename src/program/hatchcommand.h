// keldrin --hatch: one hatch per file from the command line, for upload
// scripts and other programs. Everything is checked before the first write;
// a refusal is one German line and an exit code of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"
#include "program/programstate.h"

// The exit codes of the refusals (the README's table); they lie apart from
// the DOS run-time codes and the configuration messages (40..47).
enum class HatchRefused {
  Usage = 70,           // the command line is not one the command takes
  UnknownBox = 71,      // no box of that number, address or name (or more than one)
  UnknownArea = 72,     // the box has no area of that name
  FileMissing = 73,     // a FILE does not exist
  FileUnreadable = 74,  // a FILE cannot be read
  OutsideDrives = 75,   // a host path that no drive of the drive map holds
  TooLong = 76,         // a description, long line or Replaces name over its field
  DescFile = 77,        // the --long-desc-file cannot be read
  NameWaits = 78,       // a waiting hatch hands over another file of the same name
  MausChoice = 79,      // no such Maus group or criterion value
  NoDescription = 80,   // --desc-from found nothing to import
};

// One refusal: the code and its line (UTF-8, without line end).
struct HatchRefusal {
  int Code = 0;
  std::string Line;
  explicit operator bool() const { return Code != 0; }
};
HatchRefusal Refuse(HatchRefused why, std::string line);

enum class DescSource { None, FileId, FilesBbs, DescriptIon, PictureHeader };

// What the command line asks for; texts as given (UTF-8).
struct HatchCommand {
  std::string Box, Area;
  std::vector<std::string> Files;
  std::optional<std::string> Desc;
  DescSource DescFrom = DescSource::None;
  std::optional<std::string> LongDescFile;
  std::optional<std::string> Replaces;
  std::optional<std::string> Group;
  std::vector<std::string> Criteria;
  bool DryRun = false;
  // The program's own switches given beside it (-DEL, -MSG), upper case.
  std::string Switches;
};

// argv[1] is "--hatch".
bool IsHatchCommand(int argc, char** argv);
// The arguments after "--hatch".
HatchRefusal ParseHatchCommand(std::vector<std::string> args, HatchCommand& out);

// ---------------------------------------------------------------------------
// Resolution and checks, pure: on the loaded configuration and what was read.

// The box by its number, its address or its name (the whole name or the part
// before "@"), in any case; 0 with the refusal when none or more than one.
int FindBox(const HatchConfigRec& config, std::string_view arg, HatchRefusal& refusal);
// The area text of the box's area lines whose tag (the part before ":") is
// the name, in any case; a Maus box takes "-" or its data file's line too.
std::optional<Str<57>> FindArea(const std::vector<Str<79>>& boxAreas, std::string_view arg);

// A text as the field editor enters it when typed: a character the field
// allows stays, an umlaut it does not allow becomes its two letters, any other
// character is left out. utf8 is converted to CP437 first.
Text TypedText(std::string_view utf8, int lowest, int highest, std::size_t maxLength,
               std::size_t& wanted);
// The typed description into the job as the box's editor holds it on leaving;
// a refusal when it does not fit the editor's fields.
HatchRefusal FillTypedDescription(HatchJobRec& job, const BoxEntry& box, std::string_view utf8);
// The Replaces field: the name alone (the TIC file carries no directory),
// at most the field's 12 characters.
HatchRefusal FillReplaces(HatchJobRec& job, const BoxEntry& box, std::string_view utf8);
// The long lines of a box of kind "L" from the lines of a text file (UTF-8);
// a refusal for more lines than the editor has or a line wider than the box's.
HatchRefusal FillLongLines(HatchJobRec& job, const BoxEntry& box, std::string_view fileText);
// What the long editor does on leaving: an empty short description takes the
// first long line; the description is the short one.
void FinishLongDescription(HatchJobRec& job);

// A Maus group by its number in kdrmaus.gpt, its first letter (the first line
// that begins with it, as the list's search finds it) or its name, in any case.
std::optional<int> FindChoice(const std::vector<Str<57>>& entries, std::string_view arg,
                              bool byLetter);

// ---------------------------------------------------------------------------
// The run.

// The whole command for main: the machine started without a screen, the
// checks, the hatches; the exit code.
int RunHatchCommand(int argc, char** argv);
// The command on a machine already started (main and the tests); the
// installation is loaded into state.
int HatchCommandMain(ProgramState& state, std::vector<std::string> args);
