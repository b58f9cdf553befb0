/*
 * Resets the describing layer, then closes the file and clears entry and counter.
 */
#include "autosend/autosendstate.h"

#include "autosend/autorun.h"
#include "autosend/records.h"
#include "describe/describestate.h"

void ResetAutoSendState() {
  ResetDescribeState();
  CloseAutoSendFile();
  ClearAutoSendEntry();
  AutoSkippedCount = 0;
}
