// The imports of keldrin --hatch: what Alt-I, Alt-F, Alt-D and the picture
// header give the editors, into the hatch without a screen.
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/desctext.h"
#include "describe/longeditor.h"
#include "describe/picture.h"
#include "output/outtext.h"
#include "program/hatchcommand_internal.h"
#include "tui/textutil.h"

namespace {

constexpr int kShortLineWidth = 50;
constexpr int kMausLineWidth = 60;

// Alt-I: the picture line, or FILE_ID.DIZ as one text.
std::optional<Text> FileIdText(const HatchJobRec& job, const HatchConfigRec& config, bool picture) {
  ExtractFileId(job, config);
  if (!FileIdAvailable || PictureInfoValid != picture) return std::nullopt;
  if (picture) return PictureDescriptionLine();
  return ReadFileId(config);
}

bool ImportShort(HatchJobRec& job, const HatchConfigRec& config, DescSource source, int width) {
  std::optional<Text> text;
  switch (source) {
    case DescSource::FileId:
    case DescSource::PictureHeader:
      text = FileIdText(job, config, source == DescSource::PictureHeader);
      break;
    case DescSource::FilesBbs:
      if (FilesBbsPresent) text = ImportFilesBbsShort(job, config);
      break;
    case DescSource::DescriptIon:
      if (DescriptIonPresent) text = ImportDescriptIonShort(job, config);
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

bool ImportLong(HatchJobRec& job, const HatchConfigRec& config, DescSource source) {
  const int width = job.LongDescWidth;
  switch (source) {
    case DescSource::FileId:
      ExtractFileId(job, config);
      if (!FileIdAvailable || PictureInfoValid || !ReadFileIdLongLines(job, config, width))
        return false;
      job.DescLines[1] = ShortDescOfLongLine(job.LongDescLines[1], width);
      return true;
    case DescSource::PictureHeader: {
      ExtractFileId(job, config);
      if (!FileIdAvailable || !PictureInfoValid) return false;
      const Text picture = PictureDescriptionLine();
      int next = 1;
      for (const Text& piece : WrapAtBlanks(picture, width)) job.LongDescLines[next++] = piece;
      if (TrimText(job.DescLines[1], false).empty()) job.DescLines[1] = picture;
      return true;
    }
    case DescSource::FilesBbs:
      return FilesBbsPresent && ImportFilesBbsLong(job, config, 1);
    case DescSource::DescriptIon:
      return DescriptIonPresent && ImportDescriptIonLong(job, config);
    case DescSource::None:
      return true;
  }
  return false;
}

}  // namespace

ImportResult ImportDescription(HatchJobRec& job, const HatchConfigRec& config, const BoxEntry& box,
                               DescSource source) {
  if (source == DescSource::None) return {.Found = true};
  // What the editor finds on entry: the archive probed, the lists beside the file.
  if (ProbeResult probe = ArchiverProbe(job, config); probe.End) return {.End = probe.End};
  DetectDescriptionLists();
  if (IsLongKind(box.DescKind) || !(box.DescKind.sv() == "K" || box.DescKind.sv() == "M")) {
    job.LongDescWidth = LongWidthOfKind(box.DescKind);
    const bool found = ImportLong(job, config, source);
    FinishLongDescription(job);
    return {.Found = found};
  }
  return {.Found = ImportShort(job, config, source, job.IsMaus ? kMausLineWidth : kShortLineWidth)};
}
