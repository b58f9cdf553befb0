// What the automatic sending leaves behind: the count of the last run that
// the program's exit code reports.
#pragma once

struct AutoSendState {
  // Entries skipped for an error in the last run (unknown box, wildcard,
  // unreadable file), and those sent without the FILE_ID.DIZ their archive
  // lists.
  int SkippedCount = 0;
};
