// Internal links between the screen, keyboard, console and terminal parts of
// the platform. Not for use outside src/platform/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// --- video.cpp
void VideoReset(int rows);
bool VideoIsInitialFrame();  // all cells still blanks in 07h
// Marks the screen as started (the first flush of a changed frame).
void VideoMarkStarted();
void VideoClearStarted();
bool VideoTakeInvalidate();  // true once after InvalidateScreen
bool CursorHidden();
bool CursorIsBlock();
bool BrightBackgrounds();

// --- keyboard.cpp
void KeyboardReset();

// --- console.cpp
void ConsoleReset();
// Plain output on standard output (or the headless capture), CP437 bytes.
void WritePlain(std::string_view cp437);

// --- terminal.cpp
void TermUseFds(int inFd, int outFd);  // standard input and output unless a test says otherwise
bool TermIsTty();                      // both are terminals
void TermSetActive(bool active);       // the machine drives a real terminal
bool TermActive();
bool TermInputIsTty();
bool TermOutputIsTty();
void TermWriteError(std::string_view bytes);  // to standard error, whole
void TermNote();             // remembers the terminal's state, installs signal handlers
void TermStartFullScreen();  // alternate screen, raw mode, keyboard modes
void TermEnsureRaw();        // raw input without the alternate screen
bool TermFullScreen();
void TermShowFrame(bool full);  // sends the changed cells of video memory
void TermRestore();             // leaves the terminal as it was found
void TermBell();
// The next input byte: -1 after timeoutMs (negative: wait), -2 at end of input.
int TermReadByte(int timeoutMs);
void TermWriteOut(std::string_view bytes);  // to standard output, whole
void TermCheckBreak();                      // Halt(255) when a Ctrl-C came outside raw mode
void TermFreeSignals();                     // puts the signal handlers back
// Lines printed after the restore (also from a signal handler).
void TermQueueAfterRestore(std::string_view utf8Line);
void TermPrintQueued();
void TermClearQueue();
// Sequences of the terminal's own key strings (terminfo).
struct KeyTable;
const KeyTable* TermKeyStrings();
