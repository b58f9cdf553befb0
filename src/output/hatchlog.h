// KELDRIN.LOG: one entry per interactive hatch, for the user and the clean-up.
#pragma once

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"
#include "install/config.h"

// Appends the entry of the current hatch to LogDir + "KELDRIN.LOG".
void AppendLogEntry();

// The entry's lines; date is "DD.MM.YYYY " (with its blank).
std::string LogEntryText(std::string_view date);  // the current hatch
std::string LogEntryText(const HatchJobRec& job, const BoxEntry& box, std::string_view date);
