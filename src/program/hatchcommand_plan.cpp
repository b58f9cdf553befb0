// The hatch every file of keldrin --hatch starts from: the box, its area or
// Maus choices, the descriptions.
#include <fstream>
#include <sstream>

#include "describe/longeditor.h"
#include "dialogs/choose.h"
#include "install/arealist.h"
#include "output/ticfile.h"
#include "platform/platform.h"
#include "program/hatchcommand_internal.h"
#include "program/texts.h"
#include "tui/textutil.h"

namespace {

bool IsShortKind(const BoxEntry& box) {
  return box.DescKind.sv() == "K" || box.DescKind.sv() == "M";
}

// The area lines of a box, as the area list would hold them.
std::vector<Str<79>> BoxAreaLines(int boxNo) {
  // The order of the configuration is kept, and it matters: PlanMausChoices takes the data file
  // from the first line.
  std::vector<Str<79>> areas;
  for (const AreaEntry& entry : ReadConfigAreas())
    if (entry.Box == boxNo) areas.push_back(entry.AreaName);
  return areas;
}

std::string AreaNames(const std::vector<Str<79>>& areas) {
  std::string names;
  for (const Str<79>& a : areas) names += (names.empty() ? "" : ", ") + ShownUtf8(FidoAreaTag(a));
  return names.empty() ? NoAreaNamesText : names;
}

// Needs job.BoxNo already set. Positions from FindChoice count from 1, but criteria are typed and
// stored from 0, so found is held one higher until it is stored.
HatchRefusal PlanMausChoices(const HatchConfigRec& config, const HatchCommand& cmd,
                             const std::vector<Str<79>>& areas, HatchJobRec& job) {
  const std::string boxName = ShownUtf8(config.Boxes[job.BoxNo].Name);
  // The empty test has to come first, because areas[0] is read right after it.
  if (areas.empty() || !FileExists(ProgramDir() + MausDataFileName(areas[0])))
    return Refuse(HatchRefused::MausChoice, MausDataNotFoundText(boxName));
  // An area of "-" skips the check. Any other must belong to the box, though the data file comes
  // from the first area regardless.
  if (cmd.Area != "-" && !FindArea(areas, cmd.Area))
    return Refuse(HatchRefused::UnknownArea,
                  MausAreaWrongText(cmd.Area, boxName, AreaNames(areas)));
  job.MausDataFile = MausDataFileName(areas[0]);
  job.IsMaus = true;
  job.MausName = MausNameOf(config, config.Boxes[job.BoxNo]);
  static constexpr std::string_view kCriteria[] = {"BetSys", "PrgTyp", "Source", "Cright"};
  for (int c = 1; c <= 4; ++c) {
    const std::vector<Str<57>> values = MausCriterionValues(ProgramDir() + job.MausDataFile, c);
    // A criterion without values cannot be chosen in the dialog either.
    if (values.empty())
      return Refuse(HatchRefused::MausChoice,
                    CriterionEmptyText(kCriteria[c - 1], ShownUtf8(job.MausDataFile)));
    std::size_t asked = static_cast<std::size_t>(c - 1);
    // Criteria left out at the end take the first value: with two given, the third and fourth
    // become 0.
    if (asked >= cmd.Criteria.size()) {
      job.MausCriteria[c] = 0;  // the value the dialog offers first
      continue;
    }
    const std::string& arg = cmd.Criteria[asked];
    std::optional<int> found;
    bool number =
        !arg.empty() && arg.size() <= 2 && arg.find_first_not_of("0123456789") == std::string::npos;
    // "0" is the first value, so found becomes 1 and 0 is stored. With three values "2" is the
    // last one allowed, and "3" leaves found unset and is refused with the list of values.
    if (number && std::stoul(arg) < values.size()) found = std::stoi(arg) + 1;
    if (!number) found = FindChoice(values, arg, false);
    if (!found) {
      std::string offered;
      for (std::size_t i = 0; i < values.size(); ++i)
        offered += (i ? ", " : "") + std::to_string(i) + " " + ShownUtf8(values[i]);
      return Refuse(HatchRefused::MausChoice,
                    CriterionValueWrongText(kCriteria[c - 1], arg, offered));
    }
    job.MausCriteria[c] = static_cast<std::uint8_t>(*found - 1);
  }
  // Without a group the area number stays 1.
  job.AreaNo = 1;
  if (!cmd.Group) return {};
  const Text groups = ProgramDir() + "kdrmaus.gpt";
  if (!FileExists(groups))
    return Refuse(HatchRefused::MausChoice, NoGroupFileText(ShownUtf8(ProgramDir())));
  const std::vector<Str<57>> lines = ChoiceFileLines(groups);
  // Groups are numbered from 1, unlike the criteria, and a single letter may stand for the first
  // group that begins with it.
  std::optional<int> group = FindChoice(lines, *cmd.Group, true);
  if (!group) return Refuse(HatchRefused::MausChoice, GroupUnknownText(*cmd.Group));
  job.AreaNo = *group;
  job.MausGroupText = Text(" ") + lines[static_cast<std::size_t>(*group - 1)];
  return {};
}

// Read as binary, so carriage returns arrive here and FillLongLines takes them off.
HatchRefusal ReadHostText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  if (in) all << in.rdbuf();
  // A failed open shows in the state of in. An empty file sets the fail bit of all instead, not of
  // in, so it passes and gives an empty text.
  if (!in || in.bad()) return Refuse(HatchRefused::DescFile, DescFileUnreadableText(path));
  text = all.str();
  return {};
}

}  // namespace

// Builds the job that each file's hatch is copied from. The first refusal ends it, and the caller
// must not use the plan then.
HatchRefusal PlanHatch(const HatchConfigRec& config, const HatchCommand& cmd, HatchPlan& plan) {
  HatchRefusal refusal;
  HatchJobRec& job = plan.Base;
  job.BoxNo = FindBox(config, cmd.Box, refusal);
  // Tested before Boxes is indexed, since a box not found leaves BoxNo at 0.
  if (refusal) return refusal;
  const BoxEntry& box = config.Boxes[job.BoxNo];
  const std::vector<Str<79>> areas = BoxAreaLines(job.BoxNo);
  if (IsMausBoxName(box.Name)) {
    if (HatchRefusal r = PlanMausChoices(config, cmd, areas, job)) return r;
  } else {
    if (cmd.Group || !cmd.Criteria.empty()) return Refuse(HatchRefused::Usage, MausOnlyText);
    std::optional<Str<57>> area = FindArea(areas, cmd.Area);
    if (!area)
      return Refuse(HatchRefused::UnknownArea,
                    AreaUnknownText(cmd.Area, ShownUtf8(box.Name), AreaNames(areas)));
    job.AreaNo = 1;
    job.AreaText = *area;
  }
  const bool longKind = !IsShortKind(box);
  // Refused before the file is opened, so a short box reports the wrong usage and not an
  // unreadable file.
  if (cmd.LongDescFile && !longKind) return Refuse(HatchRefused::Usage, LongDescFileOnlyLongText);
  if (longKind) job.LongDescWidth = LongWidthOfKind(box.DescKind);
  // Comes after the Maus choices, because FillTypedDescription reads job.IsMaus for the line
  // width.
  if (cmd.Desc)
    if (HatchRefusal r = FillTypedDescription(job, box, *cmd.Desc)) return r;
  if (cmd.LongDescFile) {
    std::string text;
    if (HatchRefusal r = ReadHostText(*cmd.LongDescFile, text)) return r;
    if (HatchRefusal r = FillLongLines(job, box, text)) return r;
  }
  if (cmd.Replaces)
    if (HatchRefusal r = FillReplaces(job, box, *cmd.Replaces)) return r;
  // Has to follow all the fills above: it may take the short line from the first long line and
  // trims Replaces.
  if (longKind) FinishLongDescription(job);
  // The import is only noted here, since its result depends on the file; FindFiles and JobOf carry
  // it out for each one.
  plan.Import = cmd.DescFrom;
  return {};
}
