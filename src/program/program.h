// The program's entry and its interactive driver.
#pragma once

void ProgramMain();
void DescribeFile();
void HatchOneFile();

// The main window: frame, heading and separator.
void DrawMainWindow();
// The interactive hatch loop; returns when the user ends it.
void RunHatchLoop();
// The end of every normal run: one Escape queued, ProgramDir current.
void ProgramEnd();
