#include "describe/editorframe.h"

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "dialogs/help.h"
#include "install/config.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/textutil.h"

namespace {

bool Holds(SourceMark::When when) {
  switch (when) {
    case SourceMark::Always:
      return true;
    case SourceMark::FileId:
      return FileIdAvailable;
    case SourceMark::NoFileId:
      return !FileIdAvailable;
    case SourceMark::FilesBbs:
      return FilesBbsPresent;
    case SourceMark::NoFilesBbs:
      return !FilesBbsPresent;
    case SourceMark::DescriptIon:
      return DescriptIonPresent;
    case SourceMark::NeitherList:
      return !FilesBbsPresent && !DescriptIonPresent;
    case SourceMark::BothLists:
      return FilesBbsPresent && DescriptIonPresent;
  }
  return false;
}

DescCommandResult Run(const std::function<void()>& command) {
  if (command) command();
  return {.Ran = true};
}

}  // namespace

std::optional<ConfigEnd> ProbeDescriptionSources(const HatchJobRec& job,
                                                 const HatchConfigRec& config) {
  if (ProbeResult probe = ArchiverProbe(job, config); probe.End) return probe.End;
  DetectDescriptionLists();
  return std::nullopt;
}

void DrawSourceMarks(const HatchConfigRec& config, int row, std::span<const SourceMark> marks) {
  for (const SourceMark& mark : marks)
    if (Holds(mark.Condition))
      WriteAt(mark.Column, row, config.Colours[mark.ColourSlot], mark.Text);
}

DescCommandResult RunDescCommand(const DescCommands& commands, std::uint8_t key,
                                 const HatchJobRec& job, const HatchConfigRec& config) {
  switch (key) {
    case kKeyF1:
      ShowHelp(kHelpDescription);
      return {.Ran = true};
    case KeyAltLetter('w'):
      WriteFileId(job, config);
      return {.Ran = true, .End = ArchiverProbe(job, config).End};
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
  replaces = Copy(replaces, at + 2);
  nextPos = 1;
  key.Ext = 0;
  field.CursorMoved = true;
  return true;
}

int StartPosWithin(int next, int width) {
  return next < 1 ? 1 : next > width ? width : next;
}
