// The run of keldrin --hatch: the installation loaded, every check made,
// then one hatch per file as the interactive hatch writes it.
#include <cstdio>

#include "install/config.h"
#include "install/runlock.h"
#include "outbound/cleanup.h"
#include "outbound/filecopy.h"
#include "output/announce.h"
#include "output/hatchlog.h"
#include "output/outtext.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "platform/platform.h"
#include "program/hatchcommand_internal.h"
#include "program/program.h"
#include "program/texts.h"
#include "tui/texts.h"
#include "tui/textutil.h"

namespace {

void ErrorLine(const std::string& utf8) {
  std::fputs((utf8 + "\n").c_str(), stderr);
  std::fflush(stderr);
}

int Report(const HatchRefusal& refusal) {
  if (!refusal.Line.empty()) ErrorLine(refusal.Line);
  return refusal.Code;
}

HatchJobRec JobOf(const HatchConfigRec& config, const HatchPlan& plan, const FileToHatch& file,
                  CurrentDirectory& current) {
  HatchJobRec job = plan.Base;
  job.FileName = NameOf(file.Path);
  job.FilePath = file.Path;
  if (plan.Import != DescSource::None) {
    current.ChangeToThatOf(file.Path);
    // The checks imported the same before: an end here would have come there.
    ImportDescription(job, config, config.Boxes[job.BoxNo], plan.Import);
    current.Dir.clear();
  }
  if (!job.IsMaus) {
    job.Crc = file.Crc;
    job.CrcText = HexLong(file.Crc);
  }
  DrawTicNumbers(job, config);
  return job;
}

bool CopiesIntoOutbound(const HatchConfigRec& config, const HatchJobRec& job) {
  return config.CopyToOutbound && !Contains(job.FilePath, config.OutboundDir);
}

void HatchFile(const HatchConfigRec& config, const HatchPlan& plan, const FileToHatch& file,
               CurrentDirectory& current) {
  HatchJobRec job = JobOf(config, plan, file, current);
  const BoxEntry& box = config.Boxes[job.BoxNo];
  if (CopiesIntoOutbound(config, job)) {
    const Text copy = config.OutboundDir + job.FileName;
    WithProgress(job.FileName,
                 [&](Progress& progress) { CopyFile(job.FilePath, copy, &progress); });
    job.FilePath = copy;
  }
  PadLongDescLines(job, box);
  WriteTicFile(job, config);
  if (!box.NoAnnouncement) WriteAnnouncement(job, config);
  AppendLogEntry(job, config);
  std::printf("%s\n", ShownUtf8(HatchedLineText(job.FileName, box.Address,
                                                TicPathFor(config, job.TicNumber)))
                          .c_str());
}

void ShowDryRun(const HatchConfigRec& c, const HatchPlan& plan, const FileToHatch& file,
                CurrentDirectory& current) {
  HatchJobRec job = JobOf(c, plan, file, current);
  const BoxEntry& box = c.Boxes[job.BoxNo];
  std::string out = ShownUtf8(DryRunHeadText(job.FileName, box.Name)) + ":\n";
  auto file_ = [&out](std::string_view path, std::string_view what) {
    out += "  " + ShownUtf8(path) + std::string(what) + "\n";
  };
  if (CopiesIntoOutbound(c, job)) {
    file_(c.OutboundDir + job.FileName, CopyNoteText);
    job.FilePath = c.OutboundDir + job.FileName;
  }
  const Text tic = TicPathFor(c, job.TicNumber);
  file_(tic, "");
  if (!box.NoAnnouncement && !job.IsMaus) {
    file_(c.AutoexecDir + "ma" + job.TicNumber + ".MSG", "");
    file_(c.AutoexecDir + "mb" + job.TicNumber2 + ".msg", "");
  } else if (!box.NoAnnouncement) {
    file_(c.AutoexecDir + "ma" + job.TicNumber + ".ZER", "");
    file_(c.CrossPointDir + "kdr.lst", TwoLinesNoteText);
  }
  file_(c.LogDir + "KELDRIN.LOG", EntryNoteText);
  PadLongDescLines(job, box);
  std::string text = TicFileText(job, c, ClockNow());
  out += "  " + ShownUtf8(tic) + ":\n";
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out += "    " + ShownUtf8(std::string_view(text).substr(start, end - start)) + "\n";
    start = end + 2;
  }
  std::fputs(out.c_str(), stdout);
}

int RunChecked(HatchConfigRec& config, HatchCommand& cmd) {
  // A configuration message ends it with its code, as for -AUTO.
  if (!FileExists(ProgramDir() + "KELDRIN.CFG")) return Report(EndedBy(kNoProgramConfig));
  if (std::optional<ConfigEnd> end = LoadConfiguration(config)) return Report(EndedBy(*end));
  HatchPlan plan;
  if (HatchRefusal r = PlanHatch(config, cmd, plan)) return Report(r);
  if (!cmd.DryRun) {
    WaitForOtherRuns(config, HatchRunText);
    CleanUpSentFiles(config);
  }
  std::vector<FileToHatch> files;
  CurrentDirectory current;
  if (HatchRefusal r = FindFiles(config, cmd, plan, current, files)) return Report(r);
  for (const FileToHatch& file : files) {
    // A Ctrl-C ends the run between two hatches, never inside one.
    FlushScreen();
    if (cmd.DryRun)
      ShowDryRun(config, plan, file, current);
    else
      HatchFile(config, plan, file, current);
  }
  std::fflush(stdout);
  return kExitNormal;
}

}  // namespace

int HatchCommandMain(ProgramState& state, std::vector<std::string> args) {
  HatchCommand cmd;
  if (HatchRefusal r = ParseHatchCommand(std::move(args), cmd)) return Report(r);
  // The configuration sees only the switches: a description may hold "-DEL".
  // It is an unattended run, which waits for another at most as -AUTO does
  // and ends on a configuration message with that message's code.
  SetCommandTail("-AUTO" + (cmd.Switches.empty() ? "" : " " + cmd.Switches));
  int code = kExitNormal;
  const std::optional<ProgramExit> end =
      RunToEnd([&] { code = RunChecked(state.Installation, cmd); });
  if (!end) return code;
  std::fflush(stdout);
  // Configuration messages come back as results: a normal end from inside
  // is none of them.
  if (end->Code == kExitNormal) return 1;
  if (end->Code != kExitBreak && end->Code != kErrSharingViolation)
    ErrorLine("keldrin --hatch: " + ShownUtf8(DosErrorText(end->Code)));
  return end->Code;
}

int RunHatchCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 2, argv + argc);
  // The command tail is set to the switches alone once they are known.
  PlatformStart(2, argv, false);
  ProgramState state;
  int code = HatchCommandMain(state, std::move(args));
  PlatformStop();
  return code;
}
