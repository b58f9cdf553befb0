// The files of keldrin --hatch: found as the selector lists them, read,
// and held against the hatches waiting in OUTBOUND.
#include <algorithm>
#include <cctype>

#include "describe/archiver.h"
#include "outbound/filecopy.h"
#include "output/waitingtic.h"
#include "platform/cp437.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/hatchcommand_internal.h"
#include "program/texts.h"
#include "tui/texts.h"
#include "tui/textutil.h"

Text NameOf(std::string_view dosPath) {
  return Text(dosPath.substr(dosPath.rfind('\\') + 1));
}
Text DirectoryOf(std::string_view dosPath) {
  return Text(dosPath.substr(0, dosPath.rfind('\\') + 1));
}
int CurrentDirectory::ChangeToThatOf(std::string_view dosPath) {
  Text dir = DirectoryOf(dosPath);
  if (dir == Dir) return kErrNone;
  Dir.clear();
  int err = ChDir(dir.size() > 3 ? Copy(dir, 1, dir.size() - 1) : dir);
  if (err == kErrNone) Dir = dir;
  return err;
}

namespace {

std::string DriveMapText() {
  std::string setting = GetEnv("KELDRIN_DRIVES");
  return DrivesSettingText(setting);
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
      return Refuse(HatchRefused::OutsideDrives, OutsideDrivesText(arg, DriveMapText()));
    default:
      return Refuse(HatchRefused::FileMissing, NoSuchFileText(arg));
  }
}

// The file as the selector lists it: its directory the current one, its name
// as the directory shows it; readable.
HatchRefusal FindFile(const std::string& arg, CurrentDirectory& current, std::string& path) {
  Text dos;
  if (HatchRefusal r = DosPathOfArgument(arg, dos)) return r;
  if (HasWildcard(dos)) return Refuse(HatchRefused::Usage, WildcardFileText(arg));
  const Text leaf = NameOf(dos);
  if (leaf.empty() || current.ChangeToThatOf(dos) != kErrNone)
    return Refuse(HatchRefused::FileMissing, NoSuchFileText(arg));
  Text dir = GetCurDir();
  if (dir.back() != '\\') dir += '\\';
  SearchRec rec;
  if (FindFirst(dir + leaf, kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive, rec) !=
          kErrNone ||
      rec.Attr & kAttrDirectory)
    return Refuse(HatchRefused::FileMissing, NoSuchFileText(arg));
  path = std::string((dir + rec.Name).sv());
  int err = rec.Unreadable ? kErrAccessDenied : kErrNone;
  if (err == kErrNone) {
    DosFile f;
    err = FileOpen(f, path, FileMode::Read);
    char byte;
    if (err == kErrNone) err = RuntimeErrorOf([&] { BlockRead(f, &byte, 1); });
  }
  if (err != kErrNone)
    return Refuse(HatchRefused::FileUnreadable,
                  HatchFileUnreadableText(arg, ShownUtf8(DosErrorText(err))));
  return {};
}

// A run-time error while the file is read is its refusal, not the run's end.
HatchRefusal CrcOfFile(const std::string& arg, const std::string& path, std::uint32_t& crc) {
  if (int err = RuntimeErrorOf([&] {
        WithProgress(NameOf(path), [&](Progress& progress) { crc = Crc32OfFile(path, &progress); });
      });
      err != kErrNone)
    return Refuse(HatchRefused::FileUnreadable,
                  HatchFileUnreadableText(arg, ShownUtf8(DosErrorText(err))));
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
      return Refuse(HatchRefused::NameWaits,
                    SameNameTwiceText(ShownUtf8(files[std::max(first, second)].Path),
                                      ShownUtf8(name(second))));
  }
  return {};
}

// A file name waits with one content only: a hatch whose file has the name
// of a waiting one with another CRC would spoil that one's copy, or send the
// box two files of one name.
HatchRefusal WaitingNameOf(const HatchConfigRec& config, const WaitingTicIndex& waiting,
                           const FileToHatch& file) {
  const Text name = NameOf(file.Path);
  std::vector<WaitingTic> same = waiting.Of(name);
  if (same.empty()) return {};
  if (config.CopyToOutbound && !Contains(file.Path, config.OutboundDir))
    TakeCrcOfCopy(config, same, name, config.OutboundDir + name);
  const WaitingTic* tic = ConflictingTic(same, name, file.Crc, "");
  if (!tic) return {};
  return Refuse(HatchRefused::NameWaits,
                OtherFileWaitsText(ShownUtf8(file.Path), ShownUtf8(tic->Name), ShownUtf8(name)));
}

}  // namespace

HatchRefusal FindFiles(const HatchConfigRec& config, HatchCommand& cmd, const HatchPlan& plan,
                       CurrentDirectory& current, std::vector<FileToHatch>& files) {
  const BoxEntry& box = config.Boxes[plan.Base.BoxNo];
  const WaitingTicIndex waiting = ReadWaitingTicIndex(config);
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
    if (HatchRefusal r = WaitingNameOf(config, waiting, file)) return r;
    if (plan.Import != DescSource::None) {
      HatchJobRec probe = plan.Base;
      probe.FileName = NameOf(file.Path);
      probe.FilePath = file.Path;
      const ImportResult found = ImportDescription(probe, config, box, plan.Import);
      current.Dir.clear();
      if (found.End) return EndedBy(*found.End);
      if (!found.Found) return Refuse(HatchRefused::NoDescription, NoDescriptionFoundText(arg));
    }
    files.push_back(std::move(file));
    // The path found stands for the argument from here on.
    std::string().swap(arg);
  }
  return SameNamesInTheCall(files);
}
