/*
 * Leads through the choices for a Maus hatch: the four criteria, then the kind, then a group or
 * recipients if the kind calls for them. One MausChoice carries the job, the offered entries and
 * the Esc flag through these steps, and each list overwrites the entries of the one before.
 * job.AreaNo holds the last slot picked while the steps run and ends as 0 when nothing was chosen.
 */
#include <algorithm>

#include "dialogs/choose.h"
#include "dialogs/picklist.h"
#include "dialogs/texts.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

constexpr int kMausRecordSize = 30;
// A record is three bytes in front of the text plus the text itself, so 30 - 3 = 27 characters.
constexpr int kMausValueMax = 27;
// A name shown from column 49 must end inside the main window.
constexpr int kRecipientWidth = 24;

// One Maus choice: the hatch it fills, the installation it shows in, and
// the entries of the list it offers.
struct MausChoice {
  HatchJobRec& job;
  const HatchConfigRec& c;
  PickSlots& choices;
  // The last list shown was left with Esc.
  bool Escaped = false;
  // How many entries the last list shown held.
  int shownCount = 0;

  void ClearChoices() const {
    for (auto& entry : choices) entry.clear();
  }

  int PickChoice(std::string_view title) {
    const ListPick pick =
        PickFromList(c.TopRow + 6, c.Colours[7], c.Colours[8], title, choices, c.Look);
    // When no list was shown, the flag and the count of the last one shown stay as they are.
    if (pick.Shown) {
      Escaped = pick.Escaped;
      shownCount = pick.Count;
    }
    return pick.Slot;
  }

  // The values into the list from entry 1 on, as many as it holds.
  void LoadChoices(const std::vector<Str<57>>& values) const {
    ClearChoices();
    // Slot 0 stays empty, because a picked slot of 0 stands for no choice.
    for (std::size_t i = 0; i < values.size() && i < kPickSlots; ++i) choices[i + 1] = values[i];
  }

  void LoadCriterion(int criterion) const {
    LoadChoices(MausCriterionValues(ProgramDir() + job.MausDataFile, criterion));
  }

  void LoadLines(std::string_view name) const { LoadChoices(ChoiceFileLines(ProgramDir() + name)); }

  void ShowRecipient(int row, std::string_view text) const {
    WriteAt(49, c.TopRow + 3, c.Colours[3], RecipientLabelText);
    WriteAt(49, row, c.Colours[1], text.substr(0, kRecipientWidth));
  }

  void ChooseCriteria(bool quiet) {
    for (int criterion = 1; criterion <= 4; ++criterion) {
      LoadCriterion(criterion);
      // After Esc no further list is shown and the remaining rounds reuse the last AreaNo. Values
      // count from 0: slot 3 is stored as 2.
      if (!Escaped) job.AreaNo = PickChoice(ChooseCriterionTitleText);
      job.MausCriteria[criterion] = static_cast<std::uint8_t>(job.AreaNo - 1);
      if (quiet) continue;
      Text shown = NumberText(job.AreaNo - 1, 2);
      if (job.AreaNo > 0) shown += Text(" ") + choices[job.AreaNo];
      WriteAt(18, c.TopRow + 4 + criterion, c.Colours[1], shown);
    }
  }

  int ChooseKind() {
    ClearChoices();
    choices[1] = NoGroupHatchText;
    if (FileExists(ProgramDir() + "kdrmaus.gpt")) choices[2] = GroupHatchText;
    if (FileExists(ProgramDir() + "kdrmaus.ppt")) choices[3] = PersonalHatchText;
    int kind = 1;
    if (!choices[2].empty() || !choices[3].empty()) {
      const int picked = PickChoice(MausKindTitleText);
      const std::string_view text = picked > 0 ? choices[picked].sv() : std::string_view();
      // The kind is read from the text, not from the slot number; no pick gives an empty text and
      // so kind 0.
      kind = text == PersonalHatchText  ? 3
             : text == GroupHatchText   ? 2
             : text == NoGroupHatchText ? 1
                                        : 0;
    }
    ClearChoices();
    return kind;
  }

  void ChooseGroup() {
    LoadLines("kdrmaus.gpt");
    job.AreaNo = PickChoice(ChooseGroupTitleText);
    if (job.AreaNo == 0) return;
    job.MausGroupText = Text(" ") + choices[job.AreaNo];
    ShowRecipient(c.TopRow + 4, choices[job.AreaNo]);
  }

  void ChooseRecipients() {
    Text& group = job.MausGroupText;
    LoadLines("kdrmaus.ppt");
    for (int n = 1;;) {
      job.AreaNo = PickChoice(ChooseRecipientTitleText);
      const bool escaped = Escaped;
      bool full = false;
      if (job.AreaNo > 0) {
        const Str<57> chosen = choices[job.AreaNo];
        // A recipient that does not fit whole would reach the TIC file cut off.
        full = group.size() + chosen.size() + 2 > Text::kMax;
        // The check counts a blank in front of the name and a comma behind it. A name that does
        // not fit ends the loop, and the recipients taken so far are kept.
        if (full) {
          ErrorBeep();
        } else {
          group += Text(" ") + chosen + ",";
          // The first two names go to rows TopRow + 4 and TopRow + 5; from the third on, one fixed
          // text stands on row TopRow + 6.
          if (n < 3)
            ShowRecipient(c.TopRow + 3 + n, chosen);
          else
            ShowRecipient(c.TopRow + 6, MoreRecipientsText);
          ++n;
          choices[job.AreaNo].clear();
        }
      }
      bool again = false;
      // shownCount still includes the name just taken, so 1 means that none is left to offer.
      if (!full && shownCount > 1 && group.size() < 230) {
        WriteAt(11, c.TopRow + 16, c.Colours[1], AnotherRecipientText);
        if (!escaped) {
          again = ReadKeyCode(false).Char == 'j';
        }
      } else if (!escaped) {
        job.AreaNo = 1;
      }
      if (!again || escaped) break;
    }
    // The comma behind the last name goes: " A, B," becomes " A, B".
    if (group.back() == ',') group.resize(group.size() - 1);
  }
};

}  // namespace

std::vector<Str<57>> MausCriterionValues(std::string_view dataFile, int criterion) {
  DosFile file;
  Must(FileOpen(file, dataFile, FileMode::Read));
  std::uint8_t record[kMausRecordSize];
  // Place 0 is kept free for the last record. Records A, B, C first give a free place, A, B, C,
  // then C, A, B, C, and the final C is dropped.
  std::vector<Str<57>> values(1);
  std::size_t count = 0;
  Str<kMausValueMax> last;
  while (BlockRead(file, record, kMausRecordSize) == kMausRecordSize) {
    if (record[0] != criterion) continue;
    last = std::string_view(reinterpret_cast<const char*>(record + 3),
                            std::min<int>(record[2], kMausValueMax));
    if (++count + 1 <= kPickSlots) values.push_back(last);
  }
  FileClose(file);
  if (count == 0) return {};
  // The last record is offered first and leaves its place in file order.
  values[0] = last;
  // If the list was full before the last record came, that record was not appended and nothing has
  // to go.
  if (count + 1 <= kPickSlots) values.pop_back();
  return values;
}

std::vector<Str<57>> ChoiceFileLines(std::string_view path) {
  std::vector<Str<57>> lines;
  DosFile file;
  Must(FileOpen(file, path, FileMode::Read));
  while (lines.size() < kPickSlots && !FileEof(file)) {
    Str<57> line;
    ReadLn(file, line);
    lines.push_back(line);
  }
  FileClose(file);
  return lines;
}

void ChooseMausArea(HatchJobRec& job, const HatchConfigRec& c, PickSlots& choices, bool quiet,
                    bool askGroup) {
  MausChoice maus{job, c, choices};
  job.MausGroupText.clear();
  if (!quiet) WriteAt(11, c.TopRow + 8, c.Colours[1], Blanks(57));
  maus.ChooseCriteria(quiet);
  // Esc in the criteria is still flagged here because no list was shown after it.
  if (maus.Escaped) {
    job.AreaNo = 0;
    return;
  }
  const int kind = askGroup ? maus.ChooseKind() : 1;
  job.AreaNo = kind;
  if (kind == 2) maus.ChooseGroup();
  if (kind == 3) maus.ChooseRecipients();
}
