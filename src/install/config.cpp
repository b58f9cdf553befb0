#include "install/config.h"

#include <cmath>

#include "install/texts.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

HatchConfigRec HatchConfig;

namespace {

constexpr std::uint8_t kDefaultColours[10] = {0, 0x70, 0x70, 0x7E, 0x1E, 0x2F, 0, 0x30, 0x07, 0x3E};

void RequireDirectory(const Text& dir, std::string_view what, ConfigStop stop) {
  if (!IsDirectory(dir)) ConfigError(NoDirectoryText(what), true, stop);
}

// One line of KELDRIN.CFG.
void ApplyConfigLine(const Text& line, int& boxNo) {
  HatchConfigRec& c = HatchConfig;
  switch (KindOfConfigLine(line)) {
    case ConfigLineKind::Box: {
      // The table holds ten boxes; further box lines are ignored.
      if (boxNo > kMaxBoxes) return;
      BoxEntry& box = c.Boxes[boxNo];
      if (!ParseBoxLine(line, box)) ConfigError(NoDescKindText, true, ConfigStop::NoDescKind);
      if (IsMausBoxName(box.Name)) c.HasMausBox = true;
      ++boxNo;
      break;
    }
    case ConfigLineKind::Inbound:
      c.InboundDir = DirectoryValue(line);
      RequireDirectory(c.InboundDir, "INBOUND", ConfigStop::NoInbound);
      break;
    case ConfigLineKind::StartPath:
      if (Str<80> value = StartPathValue(line); IsDirectory(value)) ChangeToDirectory(value);
      break;
    case ConfigLineKind::Outbound:
      c.OutboundDir = DirectoryValue(line);
      RequireDirectory(c.OutboundDir, "OUTBOUND", ConfigStop::NoOutbound);
      break;
    case ConfigLineKind::Autoexec:
      c.AutoexecDir = DirectoryValue(line);
      c.CrossPointDir = CrossPointDirOf(c.AutoexecDir);
      RequireDirectory(c.AutoexecDir, "AUTOEXEC", ConfigStop::NoAutoexec);
      break;
    case ConfigLineKind::Copy:
      c.CopyToOutbound = Contains(UpperCase(line), "TRUE");
      break;
    case ConfigLineKind::Comment:
    case ConfigLineKind::Other:
      break;
  }
}

void ReadProgramConfig() {
  DosFile f;
  Must(FileOpen(f, ProgramDir() + "KELDRIN.CFG", FileMode::Read));
  int boxNo = 1;
  Text line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    ApplyConfigLine(line, boxNo);
  }
  FileClose(f);
  HatchConfig.BoxCount = boxNo - 1;
}

void ReadBoxFile(BoxEntry& box) {
  Text path = HatchConfig.CrossPointDir + box.BoxFile;
  if (!FileExists(path)) {
    ConfigMessage(BoxNotSetUpText(box.Name));
    ConfigError(BoxWrongInCfgText, false, ConfigStop::NoBoxFile);
  }
  ReadBoxSettings(path, box);
}

void ReadCrossPointConfig() {
  Text path = HatchConfig.CrossPointDir + "XPOINT.CFG";
  if (!FileExists(path)) ConfigError(NoCrossPointConfigText, false, ConfigStop::NoCrossPointConfig);
  ReadCrossPointDirs(path, HatchConfig.LogDir, HatchConfig.ScratchDir);
}

void ReadColours() {
  HatchConfigRec& c = HatchConfig;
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
      c.RaisedLook ? static_cast<std::uint8_t>((c.Colours[2] & 0xF0) + 0x0F) : c.Colours[2];
}

}  // namespace

void ReadBoxSettings(std::string_view path, BoxEntry& box) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  Str<80> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    if (Contains(line, PointKey)) box.PointNumber = Copy(line, 11, 5);
    if (Contains(line, NoAnnounceKey) && line.size() > 12)
      box.NoAnnouncement = !Contains(HatchConfig.CommandLine, "-MSG");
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
  if (end.Beep) ErrorBeep();
  ConfigMessage(end.Line);
  Delay(1500);
  if (HatchConfig.AutoRun) HatchConfig.StopExitCode = static_cast<int>(end.Stop);
}

void ConfigError(std::string_view line, bool beep, ConfigStop stop) {
  ShowConfigEnd({.Line = line, .Beep = beep, .Stop = stop});
  // Still the normal end: no error screen, and an automatic run's entry
  // handling does not take it for a file error.
  Halt(kExitNormal);
}

int ConfigStopExitCode() {
  return HatchConfig.StopExitCode;
}

bool AutoRunRequested() {
  return Contains(UpperCase(CommandTail()), "-AUTO");
}

void ChangeToDirectory(std::string_view dosDir) {
  Text dir = dosDir;
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) dir += '\\';
  ChDir(dir);
}

void LoadConfiguration() {
  HatchConfig = HatchConfigRec{};
  HatchConfigRec& c = HatchConfig;
  c.TopRow = static_cast<int>(std::trunc(ScreenRows / 2.0 - 9.5));

  c.CommandLine = UpperCase(CommandTail());
  c.RaisedLook = !Contains(c.CommandLine, "-3D");
  c.AutoRun = AutoRunRequested();
  c.BlindMode = Contains(c.CommandLine, "-BLIND");
  RaisedLook = c.RaisedLook;
  BlindMode = c.BlindMode;
  if (c.BlindMode) ConClrScr();
  ConSetTextAttr(15);

  ReadProgramConfig();
  for (int n = 1; n <= c.BoxCount; ++n) ReadBoxFile(c.Boxes[n]);
  ReadCrossPointConfig();
  ReadColours();
}
