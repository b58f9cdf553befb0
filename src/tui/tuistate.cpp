#include "tui/tuistate.h"

#include "tui/dirlist.h"
#include "tui/progress.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

void ResetTuiState() {
  ScreenSettings = ScreenState{};
  SavedTextAttr = 0x07;
  FileList = FileListRec{};
  ProgressForget();
  ProgressIntervalMs = 250;
}
