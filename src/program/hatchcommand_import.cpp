// The imports of keldrin --hatch: what Alt-I, Alt-F, Alt-D and the picture
// header give the editors, into the hatch without a screen.
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/desctext.h"
#include "describe/editorframe.h"
#include "describe/longeditor.h"
#include "describe/picture.h"
#include "output/outtext.h"
#include "program/hatchcommand_internal.h"
#include "tui/textutil.h"

namespace {

constexpr int kShortLineWidth = 50;
constexpr int kMausLineWidth = 60;

// Alt-I: the picture line, or FILE_ID.DIZ as one text.
std::optional<Text> FileIdText(ArchiverState& archiver, const HatchJobRec& job,
                               const HatchConfigRec& config, bool picture) {
  // The extraction comes first, since the test below reads the state of the archiver after it.
  ExtractFileId(archiver, job, config);
  // The two sources exclude each other: a file with valid picture information gives nothing to
  // FileId, and one without gives nothing to PictureHeader.
  if (!archiver.FileIdAvailable || archiver.Picture.PictureInfoValid != picture)
    return std::nullopt;
  if (picture) return PictureDescriptionLine(archiver.Picture);
  return ReadFileId(archiver, config);
}

// Each source yields at most one text, which is then spread over the lines. A missing list leaves
// text unset, and that counts as not found, just like an empty text.
bool ImportShort(DescSources& sources, HatchJobRec& job, const HatchConfigRec& config,
                 DescSource source, int width) {
  std::optional<Text> text;
  switch (source) {
    case DescSource::FileId:
    case DescSource::PictureHeader:
      text = FileIdText(sources.Archiver, job, config, source == DescSource::PictureHeader);
      break;
    case DescSource::FilesBbs:
      if (sources.Lists.FilesBbsPresent) text = ImportFilesBbsShort(sources.Lists, job, config);
      break;
    case DescSource::DescriptIon:
      if (sources.Lists.DescriptIonPresent)
        text = ImportDescriptIonShort(sources.Lists, job, config);
      break;
    case DescSource::None:
      return true;
  }
  if (!text || text->empty()) return false;
  SpreadImportText(job, *text, width);
  // The line the editor stands on holds its field's width; the description
  // is assembled as on leaving.
  job.DescLines[1] = PadToWidth(job.DescLines[1], width);
  job.Description = AssembleDescription(job);
  return true;
}

// Fills the long lines in the job directly, at job.LongDescWidth, which ImportDescription must set
// before the call.
bool ImportLong(DescSources& sources, HatchJobRec& job, const HatchConfigRec& config,
                DescSource source) {
  const int width = job.LongDescWidth;
  ArchiverState& archiver = sources.Archiver;
  switch (source) {
    case DescSource::FileId:
      ExtractFileId(archiver, job, config);
      // The long lines are read only when the first two tests pass, so a picture never reaches
      // ReadFileIdLongLines.
      if (!archiver.FileIdAvailable || archiver.Picture.PictureInfoValid ||
          !ReadFileIdLongLines(archiver, job, config, width))
        return false;
      // This replaces a short line that was already there, while the picture header below fills it
      // only when it is blank.
      job.DescLines[1] = ShortDescOfLongLine(job.LongDescLines[1], width);
      return true;
    case DescSource::PictureHeader: {
      ExtractFileId(archiver, job, config);
      if (!archiver.FileIdAvailable || !archiver.Picture.PictureInfoValid) return false;
      const Text picture = PictureDescriptionLine(archiver.Picture);
      int next = 1;
      // LongDescLines is filled from index 1, one wrapped piece to a line.
      for (const Text& piece : WrapAtBlanks(picture, width)) job.LongDescLines[next++] = piece;
      if (TrimText(job.DescLines[1], false).empty()) job.DescLines[1] = picture;
      return true;
    }
    case DescSource::FilesBbs:
      return sources.Lists.FilesBbsPresent && ImportFilesBbsLong(sources.Lists, job, config, 1);
    case DescSource::DescriptIon:
      return sources.Lists.DescriptIonPresent && ImportDescriptIonLong(sources.Lists, job, config);
    case DescSource::None:
      return true;
  }
  return false;
}

}  // namespace

// Works on the job it is given: FindFiles passes a copy to learn whether the source has anything,
// and JobOf passes the job that is written. End set means the probing stopped the run, which
// differs from Found being false.
ImportResult ImportDescription(HatchJobRec& job, const HatchConfigRec& config, const BoxEntry& box,
                               DescSource source) {
  if (source == DescSource::None) return {.Found = true};
  // What the editor finds on entry: the archive probed, the lists beside the file.
  DescSources sources;
  if (std::optional<ConfigEnd> end = ProbeDescriptionSources(sources, job, config))
    return {.End = end};
  if (IsLongKind(box.DescKind) || !(box.DescKind.sv() == "K" || box.DescKind.sv() == "M")) {
    job.LongDescWidth = LongWidthOfKind(box.DescKind);
    const bool found = ImportLong(sources, job, config, source);
    // Runs whether or not something was found, so Description matches DescLines[1] either way. A
    // description typed on the command line thus survives an import that left that line alone.
    FinishLongDescription(job);
    return {.Found = found};
  }
  // Short kinds take their width from the job, so IsMaus must be settled by the plan beforehand.
  return {.Found = ImportShort(sources, job, config, source,
                               job.IsMaus ? kMausLineWidth : kShortLineWidth)};
}
