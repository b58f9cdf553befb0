#include "app/program.h"
#include "platform/platform.h"
#include "tui/toolkit.h"

int main(int argc, char** argv) {
  PlatformStart(argc, argv);
  int code = kExitNormal;
  unsigned address = 0;
  try {
    InitToolkit();
    ProgramMain();
  } catch (const ProgramExit& e) {
    code = e.Code;
    address = e.Address;
  }
  try {
    ExitHandler(code, address);
  } catch (const ProgramExit&) {
    // A break while the error screen waits changes nothing.
  }
  PlatformStop();
  return code;
}
