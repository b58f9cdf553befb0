// The run of keldrin --hatch: the installation loaded, every check made,
// then one hatch per file as the interactive hatch writes it.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "describe/archiver.h"
#include "describe/longeditor.h"
#include "dialogs/choose.h"
#include "install/arealist.h"
#include "install/runlock.h"
#include "outbound/cleanup.h"
#include "outbound/filecopy.h"
#include "output/announce.h"
#include "output/hatchlog.h"
#include "output/outtext.h"
#include "output/ticfile.h"
#include "output/ticnumber.h"
#include "output/waitingtic.h"
#include "platform/cp437.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/hatchcommand_internal.h"
#include "tui/errortext.h"
#include "tui/progress.h"
#include "tui/textutil.h"

namespace {

std::string Utf8(std::string_view cp437Text) {
  return cp437::ToUtf8(cp437Text);
}

void ErrorLine(const std::string& utf8) {
  std::fputs((utf8 + "\n").c_str(), stderr);
  std::fflush(stderr);
}

int Report(const HatchRefusal& refusal) {
  if (!refusal.Line.empty()) ErrorLine(refusal.Line);
  return refusal.Code;
}

// A configuration message ends the run as it ends -AUTO: its line as such,
// its own code.
HatchRefusal EndedBy(const ConfigEnd& end) {
  ShowConfigEnd(end);
  return HatchRefusal{ConfigStopExitCode(), ""};
}

// The progress of a long CRC or copy, for a person watching standard error.
// Its steps are also where a Ctrl-C ends the run, as the screen's updates
// are in the dialogs.
template <typename Work>
void WithProgress(std::string_view what, Work work) {
  const bool shown = ErrorOutputIsTerminal();
  const std::string name = Utf8(what);
  bool printed = false;
  ProgressBeginSink([&](int percent) {
    FlushScreen();
    if (!shown) return;
    std::fprintf(stderr, "\r%s: %3d%%", name.c_str(), percent);
    std::fflush(stderr);
    printed = true;
  });
  try {
    work();
  } catch (...) {
    ProgressEnd();
    if (printed) std::fputs("\n", stderr);
    throw;
  }
  ProgressEnd();
  if (printed) std::fputs("\n", stderr);
}

bool IsShortKind(const BoxEntry& box) {
  return box.DescKind.sv() == "K" || box.DescKind.sv() == "M";
}

// The area lines of a box, as the area list would hold them.
std::vector<Str<79>> BoxAreaLines(int boxNo) {
  std::vector<Str<79>> areas;
  for (const AreaEntry& entry : ReadConfigAreas())
    if (entry.Box == boxNo) areas.push_back(entry.AreaName);
  return areas;
}

std::string AreaNames(const std::vector<Str<79>>& areas) {
  std::string names;
  for (const Str<79>& a : areas) names += (names.empty() ? "" : ", ") + Utf8(FidoAreaTag(a));
  return names.empty() ? "keine" : names;
}

// The hatch every file of the command starts from.
struct HatchPlan {
  HatchJobRec Base;
  DescSource Import = DescSource::None;
};

HatchRefusal PlanMausChoices(const HatchCommand& cmd, const std::vector<Str<79>>& areas,
                             HatchJobRec& job) {
  const std::string boxName = Utf8(HatchConfig.Boxes[job.BoxNo].Name);
  if (areas.empty() || !FileExists(ProgramDir() + MausDataFileName(areas[0])))
    return Refuse(HatchRefused::MausChoice,
                  "Kann die Maus-Datendatei der Box " + boxName + " nicht finden");
  if (cmd.Area != "-" && !FindArea(areas, cmd.Area))
    return Refuse(HatchRefused::UnknownArea, "Area " + cmd.Area + ": die Maus-Box " + boxName +
                                                 " nimmt - oder " + AreaNames(areas));
  job.MausDataFile = MausDataFileName(areas[0]);
  job.IsMaus = true;
  job.MausName = MausNameOf(HatchConfig, HatchConfig.Boxes[job.BoxNo]);
  static constexpr std::string_view kCriteria[] = {"BetSys", "PrgTyp", "Source", "Cright"};
  for (int c = 1; c <= 4; ++c) {
    const std::vector<Str<57>> values = MausCriterionValues(ProgramDir() + job.MausDataFile, c);
    // A criterion without values cannot be chosen in the dialog either.
    if (values.empty())
      return Refuse(HatchRefused::MausChoice, std::string(kCriteria[c - 1]) +
                                                  " hat keine Werte in " + Utf8(job.MausDataFile));
    std::size_t asked = static_cast<std::size_t>(c - 1);
    if (asked >= cmd.Criteria.size()) {
      job.MausCriteria[c] = 0;  // the value the dialog offers first
      continue;
    }
    const std::string& arg = cmd.Criteria[asked];
    std::optional<int> found;
    bool number =
        !arg.empty() && arg.size() <= 2 && arg.find_first_not_of("0123456789") == std::string::npos;
    if (number && std::stoul(arg) < values.size()) found = std::stoi(arg) + 1;
    if (!number) found = FindChoice(values, arg, false);
    if (!found) {
      std::string offered;
      for (std::size_t i = 0; i < values.size(); ++i)
        offered += (i ? ", " : "") + std::to_string(i) + " " + Utf8(values[i]);
      return Refuse(HatchRefused::MausChoice, std::string(kCriteria[c - 1])
                                                  .append(" ")
                                                  .append(arg)
                                                  .append(" gibt es nicht: ")
                                                  .append(offered));
    }
    job.MausCriteria[c] = static_cast<std::uint8_t>(*found - 1);
  }
  job.AreaNo = 1;
  if (!cmd.Group) return {};
  const Text groups = ProgramDir() + "kdrmaus.gpt";
  if (!FileExists(groups))
    return Refuse(HatchRefused::MausChoice,
                  "--group: es gibt keine kdrmaus.gpt in " + Utf8(ProgramDir()));
  const std::vector<Str<57>> lines = ChoiceFileLines(groups);
  std::optional<int> group = FindChoice(lines, *cmd.Group, true);
  if (!group)
    return Refuse(HatchRefused::MausChoice, "Gruppe " + *cmd.Group + " steht nicht in kdrmaus.gpt");
  job.AreaNo = *group;
  job.MausGroupText = Text(" ") + lines[static_cast<std::size_t>(*group - 1)];
  return {};
}

HatchRefusal ReadHostText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  if (in) all << in.rdbuf();
  if (!in || in.bad())
    return Refuse(HatchRefused::DescFile,
                  "Die Datei " + path + " für --long-desc-file ist nicht lesbar");
  text = all.str();
  return {};
}

HatchRefusal PlanHatch(const HatchCommand& cmd, HatchPlan& plan) {
  HatchRefusal refusal;
  HatchJobRec& job = plan.Base;
  job.BoxNo = FindBox(HatchConfig, cmd.Box, refusal);
  if (refusal) return refusal;
  const BoxEntry& box = HatchConfig.Boxes[job.BoxNo];
  const std::vector<Str<79>> areas = BoxAreaLines(job.BoxNo);
  if (IsMausBoxName(box.Name)) {
    if (HatchRefusal r = PlanMausChoices(cmd, areas, job)) return r;
  } else {
    if (cmd.Group || !cmd.Criteria.empty())
      return Refuse(HatchRefused::Usage, "--group und --criteria gelten nur für Maus-Boxen");
    std::optional<Str<57>> area = FindArea(areas, cmd.Area);
    if (!area)
      return Refuse(HatchRefused::UnknownArea, "Area " + cmd.Area +
                                                   " steht nicht in der Arealiste der Box " +
                                                   Utf8(box.Name) + " (" + AreaNames(areas) + ")");
    job.AreaNo = 1;
    job.AreaText = *area;
  }
  const bool longKind = !IsShortKind(box);
  if (cmd.LongDescFile && !longKind)
    return Refuse(HatchRefused::Usage,
                  "--long-desc-file gilt nur für Boxen mit langer Beschreibung (Art L20 bis L45)");
  if (longKind) job.LongDescWidth = LongWidthOfKind(box.DescKind);
  if (cmd.Desc)
    if (HatchRefusal r = FillTypedDescription(job, box, *cmd.Desc)) return r;
  if (cmd.LongDescFile) {
    std::string text;
    if (HatchRefusal r = ReadHostText(*cmd.LongDescFile, text)) return r;
    if (HatchRefusal r = FillLongLines(job, box, text)) return r;
  }
  if (cmd.Replaces)
    if (HatchRefusal r = FillReplaces(job, box, *cmd.Replaces)) return r;
  if (longKind) FinishLongDescription(job);
  plan.Import = cmd.DescFrom;
  return {};
}

// One file of the command, found.
struct FileToHatch {
  std::string Path;  // DOS path as the selector builds it: directory and listed name
  std::uint32_t Crc = 0;
};

Text NameOf(std::string_view dosPath) {
  return Text(dosPath.substr(dosPath.rfind('\\') + 1));
}
Text DirectoryOf(std::string_view dosPath) {
  return Text(dosPath.substr(0, dosPath.rfind('\\') + 1));
}
// The file's directory becomes the current one, as in the selector; files
// of one directory change it once. Imports may run programs there, so after
// one the directory is changed again.
struct CurrentDirectory {
  Text Dir;
  int ChangeToThatOf(std::string_view dosPath) {
    Text dir = DirectoryOf(dosPath);
    if (dir == Dir) return kErrNone;
    Dir.clear();
    int err = ChDir(dir.size() > 3 ? Copy(dir, 1, dir.size() - 1) : dir);
    if (err == kErrNone) Dir = dir;
    return err;
  }
};

std::string DriveMapText() {
  std::string setting = GetEnv("KELDRIN_DRIVES");
  return setting.empty() ? "KELDRIN_DRIVES ist nicht gesetzt, C: ist das Arbeitsverzeichnis"
                         : "KELDRIN_DRIVES=" + setting;
}

HatchRefusal DosPathOfArgument(const std::string& arg, Text& dosPath) {
  if (arg.size() >= 2 && arg[1] == ':' && std::isalpha(static_cast<unsigned char>(arg[0]))) {
    dosPath = AbsoluteDosPath(cp437::FromUtf8(arg));
    return {};
  }
  std::string dos;
  switch (DosPathOfHostFile(arg, dos)) {
    case kErrNone:
      dosPath = dos;
      return {};
    case kErrInvalidDrive:
      return Refuse(HatchRefused::OutsideDrives,
                    "Datei " + arg + " liegt in keinem Laufwerk der Laufwerkszuordnung (" +
                        DriveMapText() + ") oder hat keinen DOS-Namen");
    default:
      return Refuse(HatchRefused::FileMissing, "Datei " + arg + " gibt es nicht");
  }
}

// The file as the selector lists it: its directory the current one, its name
// as the directory shows it; readable.
HatchRefusal FindFile(const std::string& arg, CurrentDirectory& current, std::string& path) {
  Text dos;
  if (HatchRefusal r = DosPathOfArgument(arg, dos)) return r;
  if (HasWildcard(dos))
    return Refuse(HatchRefused::Usage,
                  "Datei " + arg + ": Platzhalter gehen hier nicht, jede Datei einzeln");
  const Text leaf = NameOf(dos);
  if (leaf.empty() || current.ChangeToThatOf(dos) != kErrNone)
    return Refuse(HatchRefused::FileMissing, "Datei " + arg + " gibt es nicht");
  Text dir = GetCurDir();
  if (dir.back() != '\\') dir += '\\';
  SearchRec rec;
  if (FindFirst(dir + leaf, kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive, rec) !=
          kErrNone ||
      rec.Attr & kAttrDirectory)
    return Refuse(HatchRefused::FileMissing, "Datei " + arg + " gibt es nicht");
  path = std::string((dir + rec.Name).sv());
  int err = rec.Unreadable ? kErrAccessDenied : kErrNone;
  try {
    DosFile f;
    if (err == kErrNone) err = FileOpen(f, path, FileMode::Read);
    char byte;
    if (err == kErrNone) BlockRead(f, &byte, 1);
  } catch (const ProgramExit& e) {
    if (e.Code == kExitNormal || e.Code == kExitBreak) throw;
    err = e.Code;
  }
  if (err != kErrNone)
    return Refuse(HatchRefused::FileUnreadable,
                  "Datei " + arg + " ist nicht lesbar: " + Utf8(DosErrorText(err)));
  return {};
}

// A run-time error while the file is read is its refusal, not the run's end.
HatchRefusal CrcOfFile(const std::string& arg, const std::string& path, std::uint32_t& crc) {
  try {
    WithProgress(NameOf(path), [&] { crc = Crc32OfFile(path); });
  } catch (const ProgramExit& e) {
    if (e.Code == kExitNormal || e.Code == kExitBreak) throw;
    return Refuse(HatchRefused::FileUnreadable,
                  "Datei " + arg + " ist nicht lesbar: " + Utf8(DosErrorText(e.Code)));
  }
  return {};
}

// A second file of the same name in one call would spoil the first's copy,
// or send the box two files of one name.
HatchRefusal SameNamesInTheCall(const std::vector<FileToHatch>& files) {
  std::vector<std::uint32_t> order(files.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  auto name = [&files](std::uint32_t i) { return NameOf(files[i].Path); };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return name(a).sv() < name(b).sv(); });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::uint32_t first = order[k - 1], second = order[k];
    if (name(first) == name(second) && files[first].Crc != files[second].Crc)
      return Refuse(HatchRefused::NameWaits, "Datei " + Utf8(files[std::max(first, second)].Path) +
                                                 ": eine andere Datei " + Utf8(name(second)) +
                                                 " steht schon in diesem Aufruf");
  }
  return {};
}

// A file name waits with one content only: a hatch whose file has the name
// of a waiting one with another CRC would spoil that one's copy, or send the
// box two files of one name.
HatchRefusal WaitingNameOf(const WaitingTicIndex& waiting, const FileToHatch& file) {
  const Text name = NameOf(file.Path);
  std::vector<WaitingTic> same = waiting.Of(name);
  if (same.empty()) return {};
  if (HatchConfig.CopyToOutbound && !Contains(file.Path, HatchConfig.OutboundDir))
    TakeCrcOfCopy(HatchConfig, same, name, HatchConfig.OutboundDir + name);
  const WaitingTic* tic = ConflictingTic(same, name, file.Crc, "");
  if (!tic) return {};
  return Refuse(HatchRefused::NameWaits,
                "Datei " + Utf8(file.Path) + ": " + Utf8(tic->Name) +
                    " wartet noch mit einer anderen Datei " + Utf8(name) +
                    "; nichts gehatcht (der wartende Hatch lässt sich im Dialog zurückziehen)");
}

HatchRefusal FindFiles(HatchCommand& cmd, const HatchPlan& plan, CurrentDirectory& current,
                       std::vector<FileToHatch>& files) {
  const BoxEntry& box = HatchConfig.Boxes[plan.Base.BoxNo];
  const WaitingTicIndex waiting(ReadWaitingTics(HatchConfig));
  // A DOS path relative to a drive's current directory means the one at
  // start; the checks below change it.
  for (std::string& arg : cmd.Files)
    if (arg.size() >= 2 && arg[1] == ':' && (arg.size() == 2 || arg[2] != '\\') &&
        std::isalpha(static_cast<unsigned char>(arg[0])))
      arg = cp437::ToUtf8(AbsoluteDosPath(cp437::FromUtf8(arg)));
  files.reserve(cmd.Files.size());
  for (std::string& arg : cmd.Files) {
    FileToHatch file;
    if (HatchRefusal r = FindFile(arg, current, file.Path)) return r;
    if (HatchRefusal r = CrcOfFile(arg, file.Path, file.Crc)) return r;
    if (HatchRefusal r = WaitingNameOf(waiting, file)) return r;
    if (plan.Import != DescSource::None) {
      HatchJobRec probe = plan.Base;
      probe.FileName = NameOf(file.Path);
      probe.FilePath = file.Path;
      const ImportResult found = ImportDescription(probe, HatchConfig, box, plan.Import);
      current.Dir.clear();
      if (found.End) return EndedBy(*found.End);
      if (!found.Found)
        return Refuse(HatchRefused::NoDescription,
                      "Datei " + arg + ": keine Beschreibung zum Übernehmen gefunden");
    }
    files.push_back(std::move(file));
    // The path found stands for the argument from here on.
    std::string().swap(arg);
  }
  return SameNamesInTheCall(files);
}

HatchJobRec JobOf(const HatchPlan& plan, const FileToHatch& file, CurrentDirectory& current) {
  HatchJobRec job = plan.Base;
  job.FileName = NameOf(file.Path);
  job.FilePath = file.Path;
  if (plan.Import != DescSource::None) {
    current.ChangeToThatOf(file.Path);
    // The checks imported the same before: an end here would have come there.
    ImportDescription(job, HatchConfig, HatchConfig.Boxes[job.BoxNo], plan.Import);
    current.Dir.clear();
  }
  if (!job.IsMaus) {
    job.Crc = file.Crc;
    job.CrcText = HexLong(file.Crc);
  }
  DrawTicNumbers(job, HatchConfig);
  return job;
}

bool CopiesIntoOutbound(const HatchJobRec& job) {
  return HatchConfig.CopyToOutbound && !Contains(job.FilePath, HatchConfig.OutboundDir);
}

void HatchFile(const HatchPlan& plan, const FileToHatch& file, CurrentDirectory& current) {
  HatchJobRec job = JobOf(plan, file, current);
  const BoxEntry& box = HatchConfig.Boxes[job.BoxNo];
  if (CopiesIntoOutbound(job)) {
    const Text copy = HatchConfig.OutboundDir + job.FileName;
    WithProgress(job.FileName, [&] { CopyFile(job.FilePath, copy); });
    job.FilePath = copy;
  }
  PadLongDescLines(job, box);
  WriteTicFile(job, HatchConfig);
  if (!box.NoAnnouncement) WriteAnnouncement(job, HatchConfig);
  AppendLogEntry(job, HatchConfig);
  std::printf("%s\n", Utf8(job.FileName + " wurde nach " + box.Address +
                           " gehatcht: " + TicPathFor(HatchConfig, job.TicNumber))
                          .c_str());
}

void ShowDryRun(const HatchPlan& plan, const FileToHatch& file, CurrentDirectory& current) {
  HatchJobRec job = JobOf(plan, file, current);
  const BoxEntry& box = HatchConfig.Boxes[job.BoxNo];
  const HatchConfigRec& c = HatchConfig;
  std::string out = Utf8(job.FileName + " an " + box.Name) + ":\n";
  auto file_ = [&out](std::string_view path, std::string_view what) {
    out += "  " + Utf8(path) + std::string(what) + "\n";
  };
  if (CopiesIntoOutbound(job)) {
    file_(c.OutboundDir + job.FileName, " (Kopie)");
    job.FilePath = c.OutboundDir + job.FileName;
  }
  const Text tic = TicPathFor(c, job.TicNumber);
  file_(tic, "");
  if (!box.NoAnnouncement && !job.IsMaus) {
    file_(c.AutoexecDir + "ma" + job.TicNumber + ".MSG", "");
    file_(c.AutoexecDir + "mb" + job.TicNumber2 + ".msg", "");
  } else if (!box.NoAnnouncement) {
    file_(c.AutoexecDir + "ma" + job.TicNumber + ".ZER", "");
    file_(c.CrossPointDir + "kdr.lst", " (zwei Zeilen angehängt)");
  }
  file_(c.LogDir + "KELDRIN.LOG", " (Eintrag angehängt)");
  PadLongDescLines(job, box);
  std::string text = TicFileText(job, c, ClockNow());
  out += "  " + Utf8(tic) + ":\n";
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out += "    " + Utf8(std::string_view(text).substr(start, end - start)) + "\n";
    start = end + 2;
  }
  std::fputs(out.c_str(), stdout);
}

int RunChecked(HatchCommand& cmd) {
  if (!FileExists(ProgramDir() + "KELDRIN.CFG")) {
    HatchConfig.AutoRun = true;  // its code, as for -AUTO
    ConfigError("File KELDRIN.CFG nicht vorhanden...", false, ConfigStop::NoProgramConfig);
  }
  LoadConfiguration();
  HatchPlan plan;
  if (HatchRefusal r = PlanHatch(cmd, plan)) return Report(r);
  if (!cmd.DryRun) {
    WaitForOtherRuns("Hatch");
    CleanUpSentFiles();
  }
  std::vector<FileToHatch> files;
  CurrentDirectory current;
  if (HatchRefusal r = FindFiles(cmd, plan, current, files)) return Report(r);
  for (const FileToHatch& file : files) {
    // A Ctrl-C ends the run between two hatches, never inside one.
    FlushScreen();
    if (cmd.DryRun)
      ShowDryRun(plan, file, current);
    else
      HatchFile(plan, file, current);
  }
  std::fflush(stdout);
  return kExitNormal;
}

}  // namespace

int HatchCommandMain(std::vector<std::string> args) {
  HatchCommand cmd;
  if (HatchRefusal r = ParseHatchCommand(std::move(args), cmd)) return Report(r);
  // The configuration sees only the switches: a description may hold "-DEL".
  // It is an unattended run, which waits for another at most as -AUTO does
  // and ends on a configuration message with that message's code.
  SetCommandTail("-AUTO" + (cmd.Switches.empty() ? "" : " " + cmd.Switches));
  try {
    return RunChecked(cmd);
  } catch (const ProgramExit& e) {
    std::fflush(stdout);
    if (e.Code == kExitNormal) return ConfigStopExitCode() != 0 ? ConfigStopExitCode() : 1;
    if (e.Code != kExitBreak && e.Code != kErrSharingViolation)
      ErrorLine("keldrin --hatch: " + Utf8(DosErrorText(e.Code)));
    return e.Code;
  }
}

int RunHatchCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 2, argv + argc);
  // The command tail is set to the switches alone once they are known.
  PlatformStart(2, argv, false);
  int code = HatchCommandMain(std::move(args));
  PlatformStop();
  return code;
}
