// The lines of the hatch log KELDRIN.LOG as the clean-up reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install/config.h"

// The first line of a hatch log entry: its date, the box whose address
// follows it (0 when no configured box's does) and the file name, the word
// after the address, which must be a DOS file name.
struct LogHead {
  long Date = 0;
  int BoxNo = 0;
  std::string FileName;  // upper case
};

// Head: the first line of an entry. Continuation: a line of its description
// (indented), or an empty one. Unreadable: anything else, among them a line
// torn by a run that was stopped while it wrote, with the next entry glued on.
enum class LogLineKind { Head, Continuation, Unreadable };
LogLineKind ReadLogLine(const HatchConfigRec& config, std::string_view line, LogHead& head);

// The words of a line that may be file names, in upper case: the runs of
// characters a DOS name can hold, without trailing dots.
std::vector<std::string> NameWords(std::string_view line);
