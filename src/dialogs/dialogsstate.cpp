/*
 * Resets the installation state, then sets the pick list's count to zero.
 */
#include "dialogs/dialogsstate.h"

#include "dialogs/picklist.h"
#include "install/installstate.h"

void ResetDialogsState() {
  ResetInstallState();
  PickCount = 0;
}
