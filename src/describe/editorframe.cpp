/*
 * Gives the description editors their common frame: finding the sources an import can read,
 * showing them on screen, and turning command keys into calls of the editor's own functions.
 * Sources are probed before the first key; the marks are then drawn from the flags in DescSources,
 * so they follow what imports and commands change there. RunDescCommand reports in Ran whether the
 * key was used up and in End whether the editor has to stop.
 */
#include "describe/editorframe.h"

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "dialogs/help.h"
#include "install/config.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

bool Holds(const DescSources& sources, SourceMark::When when) {
  switch (when) {
    case SourceMark::Always:
      return true;
    case SourceMark::FileId:
      return sources.Archiver.FileIdAvailable;
    case SourceMark::NoFileId:
      return !sources.Archiver.FileIdAvailable;
    case SourceMark::FilesBbs:
      return sources.Lists.FilesBbsPresent;
    case SourceMark::NoFilesBbs:
      return !sources.Lists.FilesBbsPresent;
    case SourceMark::DescriptIon:
      return sources.Lists.DescriptIonPresent;
    case SourceMark::NeitherList:
      return !sources.Lists.FilesBbsPresent && !sources.Lists.DescriptIonPresent;
    case SourceMark::BothLists:
      return sources.Lists.FilesBbsPresent && sources.Lists.DescriptIonPresent;
  }
  return false;
}

// A command the editor left empty still counts as run, so its key is swallowed and not tried as an
// editing key.
DescCommandResult Run(const std::function<void()>& command) {
  if (command) command();
  return {.Ran = true};
}

}  // namespace

std::optional<ConfigEnd> ProbeDescriptionSources(DescSources& sources, const HatchJobRec& job,
                                                 const HatchConfigRec& config) {
  // When the archiver probe ends the run, the lists are not looked for and keep their old flags.
  if (ProbeResult probe = ArchiverProbe(sources.Archiver, job, config); probe.End) return probe.End;
  sources.Lists = DetectDescriptionLists();
  return std::nullopt;
}

void DrawSourceMarks(const DescSources& sources, const HatchConfigRec& config, int row,
                     std::span<const SourceMark> marks) {
  // Marks are drawn in table order and later ones cover earlier ones: with both lists present, an
  // entry for BothLists has to stand behind the single ones at the same column to stay visible.
  for (const SourceMark& mark : marks)
    if (Holds(sources, mark.Condition))
      WriteAt(mark.Column, row, config.Colours[mark.ColourSlot], mark.Text);
}

DescCommandResult RunDescCommand(const DescCommands& commands, std::uint8_t key,
                                 DescSources& sources, const HatchJobRec& job,
                                 const HatchConfigRec& config) {
  switch (key) {
    case kKeyF1:
      ShowHelp(kHelpDescription, config.Look);
      return {.Ran = true};
    case KeyAltLetter('w'):
      WriteFileId(sources.Archiver, job, config);
      // The archiver is probed again after the write, and an end found there goes back to the
      // caller.
      return {.Ran = true, .End = ArchiverProbe(sources.Archiver, job, config).End};
    case KeyAltLetter('b'):
      return Run(commands.FilesBbsEntry);
    case KeyAltLetter('f'):
      return Run(commands.ImportFilesBbs);
    case KeyAltLetter('d'):
      return Run(commands.ImportDescriptIon);
    case KeyAltLetter('i'):
      return Run(commands.ImportFileId);
    case kKeyUp:
    case kKeyShiftTab:
      return Run(commands.MoveUp);
    case kKeyDown:
      return Run(commands.MoveDown);
    default:
      return {};
  }
}

bool StartNameAnew(Str<80>& replaces, int& nextPos, Key& key, FieldState& field) {
  // Each separator empties what stands before it, so the one in the field is
  // the one just typed, wherever the field editor left the cursor after it
  // (at the last position it stays there or wraps to the start).
  const std::string_view separators(reinterpret_cast<const char*>(kPathSeparators),
                                    sizeof kPathSeparators);
  const std::size_t at = replaces.sv().find_last_of(separators);
  if (at == std::string_view::npos) return false;
  // The index counts from 0 and Copy from 1: a separator in fourth place has index 3, and the name
  // behind it starts at 5.
  replaces = Copy(replaces, at + 2);
  nextPos = 1;
  // Without this, a Down reported along with the separator at the right edge would also move out
  // of the field.
  key.Ext = 0;
  field.CursorMoved = true;
  return true;
}

int StartPosWithin(int next, int width) {
  // With width 50, 0 becomes 1 and 51 becomes 50.
  return next < 1 ? 1 : next > width ? width : next;
}
