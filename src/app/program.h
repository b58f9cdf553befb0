// The program's entry and its interactive driver.
#pragma once

void ProgramMain();
void DescribeFile();
void HatchOneFile();
