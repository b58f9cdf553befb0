#include "install/config.h"

#include <cmath>

#include "install/texts.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr std::uint8_t kDefaultColours[10] = {0, 0x70, 0x70, 0x7E, 0x1E, 0x2F, 0, 0x30, 0x07, 0x3E};
// The stop of a start that does not find kConfigDirectories[i].
constexpr ConfigStop kMissingDirectoryStops[] = {ConfigStop::NoInbound, ConfigStop::NoOutbound,
                                                 ConfigStop::NoAutoexec};

// One line of KELDRIN.CFG.
std::optional<ConfigEnd> ApplyConfigLine(const Text& line, HatchConfigRec& c, int& boxNo) {
  const ConfigLineKind kind = TakeConfigSetting(line, c);
  if (const int d = ConfigDirectoryIndex(kind); d >= 0) {
    const ConfigDirectory& dir = kConfigDirectories[d];
    if (!IsDirectory(c.*dir.Dir))
      return ConfigEnd{NoDirectoryText(dir.Key), true, kMissingDirectoryStops[d]};
  } else if (kind == ConfigLineKind::Box) {
    // The table holds ten boxes; further box lines are ignored.
    if (boxNo > kMaxBoxes) return std::nullopt;
    BoxEntry& box = c.Boxes[boxNo];
    if (!ParseBoxLine(line, box)) return ConfigEnd{NoDescKindText, true, ConfigStop::NoDescKind};
    if (IsMausBoxName(box.Name)) c.HasMausBox = true;
    ++boxNo;
  } else if (kind == ConfigLineKind::StartPath) {
    if (Str<80> value = StartPathValue(line); IsDirectory(value)) ChangeToDirectory(value);
  }
  return std::nullopt;
}

std::optional<ConfigEnd> ReadProgramConfig(HatchConfigRec& c) {
  DosFile f;
  Must(FileOpen(f, ProgramDir() + "KELDRIN.CFG", FileMode::Read));
  int boxNo = 1;
  Text line;
  std::optional<ConfigEnd> end;
  while (!end && !FileEof(f)) {
    ReadLn(f, line);
    end = ApplyConfigLine(line, c, boxNo);
  }
  FileClose(f);
  c.BoxCount = boxNo - 1;
  return end;
}

std::optional<ConfigEnd> ReadBoxFile(const HatchConfigRec& c, BoxEntry& box) {
  Text path = c.CrossPointDir + box.BoxFile;
  if (!FileExists(path))
    return ConfigEnd{.Line = BoxWrongInCfgText,
                     .Stop = ConfigStop::NoBoxFile,
                     .FirstLine = BoxNotSetUpText(box.Name)};
  ReadBoxSettings(path, c.CommandLine, box);
  return std::nullopt;
}

std::optional<ConfigEnd> ReadCrossPointConfig(HatchConfigRec& c) {
  Text path = c.CrossPointDir + "XPOINT.CFG";
  if (!FileExists(path))
    return ConfigEnd{NoCrossPointConfigText, false, ConfigStop::NoCrossPointConfig};
  ReadCrossPointDirs(path, c.LogDir, c.ScratchDir);
  return std::nullopt;
}

void ReadColours(HatchConfigRec& c) {
  SetDefaultColours(c.Colours);
  Text path = c.CrossPointDir + ColourFileName;
  if (FileExists(path)) {
    DosFile f;
    Must(FileOpen(f, path, FileMode::Read));
    Text line;
    while (!FileEof(f)) {
      ReadLn(f, line);
      if (Contains(line, "Dialog=")) ParseColourLine(line, c.Colours);
    }
    FileClose(f);
  }
  c.HighlightColour =
      c.Look.Raised ? static_cast<std::uint8_t>((c.Colours[2] & 0xF0) + 0x0F) : c.Colours[2];
}

}  // namespace

void ReadBoxSettings(std::string_view path, std::string_view commandLine, BoxEntry& box) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (Contains(line, PointKey)) box.PointNumber = Copy(line, 11, 5);
    if (Contains(line, NoAnnounceKey) && line.size() > 12)
      box.NoAnnouncement = !Contains(commandLine, "-MSG");
    if (Contains(line, PasswordKey)) {
      box.TicPassword = Copy(line, 12, 19);
      break;
    }
  }
  FileClose(f);
}

void ReadCrossPointDirs(std::string_view path, Text& logDir, Text& scratchDir) {
  logDir = ProgramDir();
  scratchDir.clear();
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Text line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (Contains(line, LogDirKey)) logDir = Copy(line, 8);
    if (Contains(line, ScratchDirKey)) scratchDir = Copy(line, 9);
  }
  FileClose(f);
  // Both are joined with file names; C:\POINT must not give C:\POINTKELDRIN.LOG.
  // Blanks after a closing backslash are left as they stand.
  for (Text* dir : {&logDir, &scratchDir}) {
    std::string_view value = *dir;
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (!value.empty() && value.back() != '\\') *dir = Text(value) + "\\";
  }
}

void SetDefaultColours(std::uint8_t colours[10]) {
  for (int i = 1; i <= 9; ++i) colours[i] = kDefaultColours[i];
}

bool DecimalValue(std::string_view text, long& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 0x7FFFFFFFL) return false;
  }
  value = negative ? -v : v;
  return true;
}

void ParseColourLine(std::string_view line, std::uint8_t colours[10]) {
  for (int i = 2; i <= 10; ++i) {
    long v = 0;
    if (!DecimalValue(Copy(line, 4 * i, 3), v)) v = 0;
    colours[i - 1] = static_cast<std::uint8_t>(v & 0xFF);
  }
}

Text DirectoryValue(std::string_view line) {
  Text value = TrimText(Copy(line, Pos("=", line) + 1), false);
  if (value.back() != '\\') value += '\\';
  return value;
}

int ConfigDirectoryIndex(ConfigLineKind kind) {
  for (int i = 0; i < static_cast<int>(std::size(kConfigDirectories)); ++i)
    if (kConfigDirectories[i].Kind == kind) return i;
  return -1;
}

ConfigLineKind TakeConfigSetting(std::string_view line, HatchConfigRec& config) {
  const ConfigLineKind kind = KindOfConfigLine(line);
  if (const int d = ConfigDirectoryIndex(kind); d >= 0)
    config.*kConfigDirectories[d].Dir = DirectoryValue(line);
  if (kind == ConfigLineKind::Autoexec) config.CrossPointDir = CrossPointDirOf(config.AutoexecDir);
  if (kind == ConfigLineKind::Copy) config.CopyToOutbound = Contains(UpperCase(line), "TRUE");
  return kind;
}

ConfigLineKind KindOfConfigLine(std::string_view line) {
  struct Rule {
    std::string_view Mark;
    ConfigLineKind Kind;
  };
  static constexpr Rule kRules[] = {
      {";", ConfigLineKind::Comment},         {"@", ConfigLineKind::Box},
      {"INBOUND", ConfigLineKind::Inbound},   {"STARTPATH", ConfigLineKind::StartPath},
      {"OUTBOUND", ConfigLineKind::Outbound}, {"AUTOEXEC", ConfigLineKind::Autoexec},
      {"COPY", ConfigLineKind::Copy},
  };
  for (const Rule& r : kRules)
    if (Contains(line, r.Mark)) return r.Kind;
  return ConfigLineKind::Other;
}

Str<80> StartPathValue(std::string_view line) {
  Str<80> value = TrimText(Copy(line, Pos("=", line) + 1), false);
  if (value.back() == '\\') value = value.sv().substr(0, value.size() - 1);
  return value;
}

Text CrossPointDirOf(const Text& autoexecDir) {
  std::size_t n = autoexecDir.size();
  return autoexecDir.sv().substr(0, n > 9 ? n - 9 : 0);
}

void ConfigMessage(std::string_view line) {
  ConWriteLn(line);
  // Once the screen holds something the line went there, also when it has
  // not been shown yet (-AUTO without a terminal): it is printed at the end.
  if (ScreenShowsSomething()) PrintAfterRestore(line);
}

void ShowConfigEnd(const ConfigEnd& end) {
  if (!end.FirstLine.empty()) ConfigMessage(end.FirstLine);
  if (end.Beep) ErrorBeep();
  ConfigMessage(end.Line);
  Delay(1500);
}

int ConfigEndExitCode(const ConfigEnd& end, bool autoRun) {
  return autoRun ? static_cast<int>(end.Stop) : 0;
}

bool AutoRunRequested() {
  return Contains(UpperCase(CommandTail()), "-AUTO");
}

void ChangeToDirectory(std::string_view dosDir) {
  Text dir = dosDir;
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) dir += '\\';
  ChDir(dir);
}

std::optional<ConfigEnd> LoadConfiguration(HatchConfigRec& c) {
  c = HatchConfigRec{};
  c.TopRow = static_cast<int>(std::trunc(ScreenRowCount() / 2.0 - 9.5));

  c.CommandLine = UpperCase(CommandTail());
  c.Look.Raised = !Contains(c.CommandLine, "-3D");
  c.AutoRun = AutoRunRequested();
  c.Look.Blind = Contains(c.CommandLine, "-BLIND");
  if (c.Look.Blind) ConClrScr();
  ConSetTextAttr(15);

  if (std::optional<ConfigEnd> end = ReadProgramConfig(c)) return end;
  for (int n = 1; n <= c.BoxCount; ++n)
    if (std::optional<ConfigEnd> end = ReadBoxFile(c, c.Boxes[n])) return end;
  if (std::optional<ConfigEnd> end = ReadCrossPointConfig(c)) return end;
  ReadColours(c);
  return std::nullopt;
}
