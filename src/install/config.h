// The installation's settings and its box table, loaded once at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text.h"
#include "tui/screen.h"

inline constexpr int kMaxBoxes = 10;

struct BoxEntry {
  Str<80> Name;
  Str<50> Address;
  Str<12> BoxFile;
  Str<3> DescKind;  // "K", "M", "L20".."L45" or empty
  Str<20> OwnAddress;
  Str<5> PointNumber;
  Str<19> TicPassword;
  bool NoAnnouncement = false;
};

struct HatchConfigRec {
  Text CommandLine;
  ScreenLook Look;  // -3D, -BLIND
  bool AutoRun = false;
  Text InboundDir;
  Text OutboundDir;
  Text AutoexecDir;
  Text CrossPointDir;
  Text LogDir;
  Text ScratchDir;
  bool CopyToOutbound = false;
  int BoxCount = 0;
  bool HasMausBox = false;
  std::uint8_t Colours[10] = {};  // [1..9]
  std::uint8_t HighlightColour = 0;
  int TopRow = 3;
  // [1..10] the boxes; while the box list is shown, the names behind BoxCount
  // hold its extra entries (two more rows than the table's ten boxes).
  BoxEntry Boxes[kMaxBoxes + 3];
};

bool IsMausBoxName(std::string_view name);  // "SAUG TAUSCH" in upper case

// The pieces of the configuration load, pure apart from what they name.

// Fills Name, Address, BoxFile, DescKind and (with ">") OwnAddress from a box
// line. False when the line names no description kind (no ",").
bool ParseBoxLine(std::string_view line, BoxEntry& box);
// The nine numbers of a "Dialog=" line of the colour file into colours[1..9].
void ParseColourLine(std::string_view line, std::uint8_t colours[10]);
void SetDefaultColours(std::uint8_t colours[10]);
// A decimal number with leading blanks allowed, as Pascal's Val reads it.
bool DecimalValue(std::string_view text, long& value);
// The value after the first "=" of a line (the whole line without one),
// trimmed, with a trailing backslash.
Text DirectoryValue(std::string_view line);
// What a line of KELDRIN.CFG sets: the first rule that matches, in this order
// (so "OUTBOUND=C:\INBOUND\" sets the inbound directory).
enum class ConfigLineKind { Other, Comment, Box, Inbound, StartPath, Outbound, Autoexec, Copy };
ConfigLineKind KindOfConfigLine(std::string_view line);
// The directories KELDRIN.CFG names.
struct ConfigDirectory {
  ConfigLineKind Kind;
  std::string_view Key;
  Text HatchConfigRec::*Dir;
};
inline constexpr ConfigDirectory kConfigDirectories[] = {
    {ConfigLineKind::Inbound, "INBOUND", &HatchConfigRec::InboundDir},
    {ConfigLineKind::Outbound, "OUTBOUND", &HatchConfigRec::OutboundDir},
    {ConfigLineKind::Autoexec, "AUTOEXEC", &HatchConfigRec::AutoexecDir},
};
// The index in kConfigDirectories of a line of that kind; -1 for the others.
int ConfigDirectoryIndex(ConfigLineKind kind);
// What a line sets without a check: a directory (AUTOEXEC also Crosspoint's
// directory) or COPY. Gives the line's kind.
ConfigLineKind TakeConfigSetting(std::string_view line, HatchConfigRec& config);
// The value of a STARTPATH line: trimmed, at most 80 characters, without a
// trailing backslash.
Str<80> StartPathValue(std::string_view line);
// Crosspoint's directory: AUTOEXEC's value less its last nine characters.
Text CrossPointDirOf(const Text& autoexecDir);

// PointNumber, NoAnnouncement and TicPassword from a box file that exists;
// commandLine is the upper-cased command line ("-MSG" keeps announcements).
void ReadBoxSettings(std::string_view path, std::string_view commandLine, BoxEntry& box);

// LogDir (default ProgramDir) and ScratchDir from XPOINT.CFG, which exists.
void ReadCrossPointDirs(std::string_view path, Text& logDir, Text& scratchDir);

// A configuration message on standard output; still readable after the
// terminal is restored when the screen is already in use.
void ConfigMessage(std::string_view line);
// The configuration messages that end a run. An automatic run (-AUTO) ends
// with the code of its message, so that cron and systemd see that nothing was
// sent; an interactive start ends with 0 after each. The codes lie apart from
// the DOS run-time error codes.
enum class ConfigStop {
  NoProgramConfig = 40,     // KELDRIN.CFG missing
  NoDescKind = 41,          // box line without ","
  NoInbound = 42,           // INBOUND directory missing
  NoOutbound = 43,          // OUTBOUND directory missing
  NoAutoexec = 44,          // AUTOEXEC directory missing
  NoBoxFile = 45,           // a box's settings file missing
  NoCrossPointConfig = 46,  // XPOINT.CFG missing
  NoArchiverConfig = 47,    // KELDRIN.CRU missing when an archive is looked into
};
// A configuration message that ends the run: an optional error sound, the
// line (with FirstLine before it when there is one), 1500 ms, then the
// program's entry ends the run (for an automatic run with ConfigEndExitCode).
struct ConfigEnd {
  Text Line;
  bool Beep = false;
  ConfigStop Stop = ConfigStop::NoProgramConfig;
  Text FirstLine;
};
// The sound, the lines and the 1500 ms.
void ShowConfigEnd(const ConfigEnd& end);
// The exit code of a run that ended on it: the message's code in an
// automatic run, 0 otherwise.
int ConfigEndExitCode(const ConfigEnd& end, bool autoRun);

// Fills config from the command line and the installation's files; the
// message that ended the load when one did (its caller shows it and ends the
// run).
std::optional<ConfigEnd> LoadConfiguration(HatchConfigRec& config);
// "-AUTO" in the command line, in any case.
bool AutoRunRequested();
// Makes a directory current, drive included; "C:" and "" mean the root.
void ChangeToDirectory(std::string_view dosDir);
