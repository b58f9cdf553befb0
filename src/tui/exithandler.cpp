#include <string>

#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/texts.h"
#include "tui/textutil.h"
#include "tui/toolkit.h"

namespace {

constexpr std::uint8_t kScreenAttr = 0x4E;  // yellow on red
constexpr std::uint8_t kValueAttr = 0x4F;   // white on red
constexpr int kValueColumn = 15;

struct ErrorValues {
  Text Path, Code, Address;
};

ErrorValues ValuesOf(int exitCode, unsigned address, std::string_view programPath) {
  ErrorValues v;
  v.Path = programPath;
  v.Code = std::to_string(exitCode);
  v.Address = HexWord(static_cast<std::uint16_t>(address >> 16)) + ":" +
              HexWord(static_cast<std::uint16_t>(address & 0xFFFF));
  return v;
}

// A screen line with a value written over it from the value column on.
Str<80> Overlay(std::string_view line, std::string_view value) {
  Text t = PadToWidth(line, kValueColumn - 1) + value;
  if (t.size() < line.size()) t += line.substr(t.size());
  std::string_view s = t.sv();
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return Str<80>(s);
}

// Ends that have said all there is to say.
bool QuietEnd(int exitCode) {
  return exitCode == kExitNormal || exitCode == kExitNoKeys;
}

}  // namespace

ExitScreenText ExitScreenLines(int exitCode, unsigned address, std::string_view programPath) {
  ExitScreenText r;
  if (QuietEnd(exitCode)) return r;
  if (exitCode == kExitBreak) {
    for (std::string_view line : BreakScreenText) r.Lines[r.Count++] = line;
    return r;
  }
  ErrorValues v = ValuesOf(exitCode, address, programPath);
  r.Lines[0] = ErrorScreenText[0];
  r.Lines[1] = Overlay(ErrorScreenText[1], v.Path);
  r.Lines[2] = Overlay(ErrorScreenText[2], v.Code);
  r.Lines[3] = Overlay(ErrorScreenText[3], v.Address);
  r.Lines[4] = ErrorScreenText[4];
  r.Count = 5;
  return r;
}

void ExitHandler(int exitCode, unsigned address, std::uint8_t startAttr) {
  // Before anything was drawn (an error while the configuration is read) the
  // user's terminal still shows plain lines: the screen would only scroll
  // blank lines onto it, so the error is given as plain lines alone.
  if (QuietEnd(exitCode)) {
    ConSetTextAttr(startAttr);
    return;
  }
  if (!ScreenShowsSomething()) {
    ExitScreenText lines = ExitScreenLines(exitCode, address, ProgramPath());
    for (int i = 0; i < lines.Count; ++i) PrintAfterRestore(lines.Lines[i]);
  } else {
    Text path = ProgramPath();
    ErrorValues v = ValuesOf(exitCode, address, path);
    // The screen's rows 19..23 of 25, at the bottom of a taller screen.
    int bottom = ScreenRowCount();
    int top = bottom - 6;

    ConWindow(1, 1, 80, bottom);
    ConWriteLn();
    ConGotoXY(1, bottom);
    for (int i = 0; i < 8; ++i) ConWriteLn();

    if (exitCode == kExitBreak) {
      WriteAt(1, top, kScreenAttr, BreakScreenText[0]);
      WriteAt(1, top + 1, kScreenAttr, BreakScreenText[1]);
      ConGotoXY(35, top + 1);
    } else {
      for (int i = 0; i < 5; ++i) WriteAt(1, top + i, kScreenAttr, ErrorScreenText[i]);
      ConSetTextAttr(kValueAttr);
      ConGotoXY(kValueColumn, top + 1);
      ConWrite(v.Path);
      ConGotoXY(kValueColumn, top + 2);
      ConWrite(v.Code);
      ConGotoXY(kValueColumn, top + 3);
      ConWrite(v.Address);
      ConGotoXY(52, top + 4);
    }

    ExitScreenText lines = ExitScreenLines(exitCode, address, path);
    for (int i = 0; i < lines.Count; ++i) PrintAfterRestore(lines.Lines[i]);

    // Without a terminal nobody could press the key.
    if (HaveTerminal()) {
      FlushScreen();
      if (ReadKey() == 0) ReadKey();
    }
    ConWriteLn();
  }
  ConSetTextAttr(startAttr);
}
