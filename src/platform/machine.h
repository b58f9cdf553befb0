// The screen and keyboard behind video memory and the console. Two machines
// implement it: the terminal one (a real terminal, or standard input and
// output without one) and the headless one of the tests. Not for use outside
// src/platform/.
#pragma once

#include <string_view>

#include "platform/keydecode.h"

class Machine {
 public:
  virtual ~Machine() = default;

  // --- keys
  virtual void ResetKeys() = 0;
  // Whether a key (or the end of input) is there; wait: until one comes.
  virtual bool HasKey(bool wait) = 0;
  virtual DecodedKey TakeKey() = 0;

  // --- screen
  // A Ctrl-C that came as a signal ends the run at the next output or wait.
  virtual void CheckBreak() = 0;
  // The first changed frame is about to be shown; true when the whole
  // screen must then be sent.
  virtual bool StartScreen() = 0;
  virtual void ShowFrame(bool whole) = 0;
  virtual bool FullScreen() = 0;

  // --- plain output and the end
  virtual void WritePlain(std::string_view cp437) = 0;
  virtual void WriteError(std::string_view cp437Line) = 0;  // a line on standard error
  virtual void Bell() = 0;
  virtual void QueueAfterRestore(std::string_view cp437Line) = 0;
  virtual bool HasTerminal() = 0;
  virtual void Stop() = 0;  // the terminal left as it was found
};

// The machine in use: the terminal one unless the headless one was started.
Machine& CurrentMachine();
void UseMachine(Machine& machine);
// The terminal machine; it registers itself as the default, so that the
// screen code below it never names it.
Machine& TerminalMachine();
void SetDefaultMachine(Machine& machine);
void UseDefaultMachine();
