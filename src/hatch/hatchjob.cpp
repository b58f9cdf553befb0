#include "hatch/hatchjob.h"

HatchJobRec HatchJob;
Str<57> ChoiceList[kChoiceCount + 1];
std::uint8_t PassKey = 0;
