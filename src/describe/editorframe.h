// What the two description editors share around their own line models: the
// start, the line that names the description sources, the command keys and
// the cursor position carried into the next field.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "describe/archiver.h"
#include "describe/desclists.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"
#include "tui/keyboard.h"

// How an editor ended: the key that ended it, or the end of the run when
// KELDRIN.CRU is missing (the editor then leaves at once).
struct DescEditEnd {
  std::optional<ConfigEnd> End;
  Key Ended;
};

// What an open editor knows of the file's description sources; it lives as
// long as the editor.
struct DescSources {
  ArchiverState Archiver;
  DescListState Lists;
};

// Looks for the archiver, FILE_ID.DIZ, FILES.BBS and DESCRIPT.ION once when
// an editor opens; the end of the run when KELDRIN.CRU is missing.
std::optional<ConfigEnd> ProbeDescriptionSources(DescSources& sources, const HatchJobRec& job,
                                                 const HatchConfigRec& config);

// One write of the source line, made when its condition holds.
struct SourceMark {
  enum When : std::uint8_t {
    Always,
    FileId,
    NoFileId,
    FilesBbs,
    NoFilesBbs,
    DescriptIon,
    NeitherList,  // no FILES.BBS and no DESCRIPT.ION
    BothLists,
  };
  When Condition;
  int Column;
  int ColourSlot;
  std::string_view Text;
};

// Writes the marks in their order at `row`; later marks overwrite earlier.
void DrawSourceMarks(const DescSources& sources, const HatchConfigRec& config, int row,
                     std::span<const SourceMark> marks);

// What an editor's line model does on the command keys; an empty entry
// leaves its key without effect.
struct DescCommands {
  std::function<void()> FilesBbsEntry;      // Alt-B
  std::function<void()> ImportFilesBbs;     // Alt-F
  std::function<void()> ImportDescriptIon;  // Alt-D
  std::function<void()> ImportFileId;       // Alt-I
  std::function<void()> MoveUp;             // Up, Shift-Tab
  std::function<void()> MoveDown;           // Down
};

// What a command key did: Ran is false when the key names no command; End
// is the end of the run when the probe after Alt-W finds no KELDRIN.CRU.
struct DescCommandResult {
  bool Ran = false;
  std::optional<ConfigEnd> End;
};
// Runs help (F1), the FILE_ID.DIZ write (Alt-W) or the model's command on
// `key`.
DescCommandResult RunDescCommand(const DescCommands& commands, std::uint8_t key,
                                 DescSources& sources, const HatchJobRec& job,
                                 const HatchConfigRec& config);

// The position the next field starts at: `next` kept within 1..width.
int StartPosWithin(int next, int width);

// "Ersetzt:" holds the file name the TIC file's Replaces line gets: behind a
// \ or : just typed (a drive or directory before it) the name starts anew,
// so a typed or pasted path leaves its name. True when the field held one;
// the key is then spent and the cursor counts as moved.
inline constexpr std::uint8_t kPathSeparators[] = {'\\', ':'};
bool StartNameAnew(Str<80>& replaces, int& nextPos, Key& key, FieldState& field);
