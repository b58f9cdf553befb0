// The global settings and the box table, filled once at start.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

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
  bool RaisedLook = true;
  bool AutoRun = false;
  bool BlindMode = false;
  Text InboundDir;
  Text OutboundDir;
  Text AutoexecDir;
  Text CrossPointDir;
  Text LogDir;
  Text ScratchDir;
  bool CopyToOutbound = false;
  // The exit code of an automatic run that ended on a configuration message.
  int StopExitCode = 0;
  int BoxCount = 0;
  bool HasMausBox = false;
  std::uint8_t Colours[10] = {};  // [1..9]
  std::uint8_t HighlightColour = 0;
  int TopRow = 3;
  // [1..10] the boxes; while the box list is shown, the names behind BoxCount
  // hold its extra entries (two more rows than the table's ten boxes).
  BoxEntry Boxes[kMaxBoxes + 3];
};
extern HatchConfigRec HatchConfig;

// The configured colour of a slot (1..9) and the main window's top row.
inline std::uint8_t Colour(int slot) {
  return HatchConfig.Colours[slot];
}
inline int Top() {
  return HatchConfig.TopRow;
}

void LoadConfiguration();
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
// The value of a STARTPATH line: trimmed, at most 80 characters, without a
// trailing backslash.
Str<80> StartPathValue(std::string_view line);
// Crosspoint's directory: AUTOEXEC's value less its last nine characters.
Text CrossPointDirOf(const Text& autoexecDir);

// PointNumber, NoAnnouncement and TicPassword from a box file that exists.
void ReadBoxSettings(std::string_view path, BoxEntry& box);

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
// The configuration error end: optional error sound, the line, 1500 ms, a
// normal program end (whose exit code ConfigStopExitCode gives).
[[noreturn]] void ConfigError(std::string_view line, bool beep, ConfigStop stop);
// Such an end found by a layer that does not end the run itself: given back
// to its caller, which shows it and goes back to the program's entry.
struct ConfigEnd {
  std::string_view Line;
  bool Beep = false;
  ConfigStop Stop = ConfigStop::NoProgramConfig;
};
// All of ConfigError but the end: the sound, the line, 1500 ms, the exit code
// of an automatic run.
void ShowConfigEnd(const ConfigEnd& end);
// The exit code after a configuration error end: the message's code in an
// automatic run, 0 otherwise and before one.
int ConfigStopExitCode();
// "-AUTO" in the command line, in any case.
bool AutoRunRequested();
// Makes a directory current, drive included; "C:" and "" mean the root.
void ChangeToDirectory(std::string_view dosDir);
