/*
 * Defines one HatchJobRec with static storage, starting from its member defaults.
 */
#include "hatch/hatchjob.h"

HatchJobRec HatchJob;
