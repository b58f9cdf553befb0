// KELDRIN.LOG: one entry per interactive hatch, for the user and the clean-up.
#pragma once

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"
#include "install/config.h"

// Appends the entry of the hatch to LogDir + "KELDRIN.LOG".
void AppendLogEntry(const HatchJobRec& job, const HatchConfigRec& config);

// The entry's lines; date is "DD.MM.YYYY " (with its blank).
std::string LogEntryText(const HatchJobRec& job, const HatchConfigRec& config,
                         std::string_view date);
std::string LogEntryText(const HatchJobRec& job, const BoxEntry& box, std::string_view date);
