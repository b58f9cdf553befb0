// The pieces of keldrin --hatch that share the run's globals.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "program/hatchcommand.h"
#include "tui/progress.h"

// The description from the source into the job, as the editor of the box's
// kind holds it after that import and on leaving; Found false when the
// source has nothing for the file, End when the run must end (no
// KELDRIN.CRU to look into an archive). The file's directory is the current
// one.
struct ImportResult {
  bool Found = false;
  std::optional<ConfigEnd> End;
};
ImportResult ImportDescription(HatchJobRec& job, const HatchConfigRec& config, const BoxEntry& box,
                               DescSource source);

// ---------------------------------------------------------------------------
// The pieces of the run.

std::string ShownUtf8(std::string_view cp437Text);
// A configuration message ends the run as it ends -AUTO: its line as such,
// its own code (the refusal holds no line of its own).
HatchRefusal EndedBy(const ConfigEnd& end);
// The work with its progress on standard error when that is a terminal.
// Its steps are also where a Ctrl-C ends the run, as the screen's updates
// are in the dialogs.
void WithProgress(std::string_view what, const std::function<void(Progress&)>& work);

// The hatch every file of the command starts from.
struct HatchPlan {
  HatchJobRec Base;
  DescSource Import = DescSource::None;
};
// The box, its area or Maus choices and the descriptions, checked.
HatchRefusal PlanHatch(const HatchConfigRec& config, const HatchCommand& cmd, HatchPlan& plan);

// One file of the command, found.
struct FileToHatch {
  std::string Path;  // DOS path as the selector builds it: directory and listed name
  std::uint32_t Crc = 0;
};
Text NameOf(std::string_view dosPath);
Text DirectoryOf(std::string_view dosPath);
// The file's directory becomes the current one, as in the selector; files
// of one directory change it once. Imports may run programs there, so after
// one Dir is cleared and the directory changed again.
struct CurrentDirectory {
  Text Dir;
  int ChangeToThatOf(std::string_view dosPath);
};
// Every FILE found, read, its CRC taken and held against the waiting
// hatches and the other files of the call; each argument gives way to the
// path found. With an import, each file's description is tried too.
HatchRefusal FindFiles(const HatchConfigRec& config, HatchCommand& cmd, const HatchPlan& plan,
                       CurrentDirectory& current, std::vector<FileToHatch>& files);
