// Placeholder until the interactive hatch loop is built.
#include "app/program.h"

void RunHatchLoop() {}
void DescribeFile() {}
void HatchOneFile() {}
