#include "program/programstate.h"

#include "install/installstate.h"

// The output layer keeps no state of its own beyond the TIC number source,
// which a run seeds itself.
void ResetProgramState() {
  ResetInstallState();
}
