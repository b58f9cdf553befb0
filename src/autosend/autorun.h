// The automatic-sending run: every entry of KELDRIN.AUT that is due today is
// hatched without a dialog; a log window in the main window shows each file.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// Once through KELDRIN.AUT. Started by -AUTO and by the editor's key 'a'.
void RunAutoSend();
// Entries the last run skipped for an error (and logged).
extern int AutoSkippedEntries;
// The exit code of a program end after -AUTO: 1 when an entry was skipped
// for an error, so a scheduler shows the run as failed; 0 otherwise.
int AutoRunExitCode();
// Hatches the current entry's Path as HatchJob.FileName with HatchJob.BoxNo.
void HatchAutoFile();
// The description from the file's FILE_ID.DIZ or picture header.
void AutoDescribe();

// ---------------------------------------------------------------------------
// Pieces of the run.

// 1 Monday .. 7 Sunday, from the DOS weekday (0 Sunday).
int WeekdayNumber(int dosDayOfWeek);
// The configured box the entry was made for, 0 when there is none.
int AutoBoxNumber(std::string_view boxName);
// Width of the long lines read from FILE_ID.DIZ for the current box.
int AutoDescWidth();
// HatchJob.DescLines[1..5] flowed word by word from LongDescLines.
void FlowMausDescription();

// One line into the log window (and onto standard output without a terminal).
void AutoLogLine(std::string_view text);

enum class ScrollDirection { Up, Down };
// Video BIOS functions 06h/07h over the rectangle (1-based); lines 0 or at
// least height clears it.
void ScrollWindow(int top, int left, int height, int width, ScrollDirection direction, int lines,
                  std::uint8_t attr);
