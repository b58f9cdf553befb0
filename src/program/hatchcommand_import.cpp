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

// Alt-I of the short editor: the picture line or FILE_ID.DIZ as one text.
bool ImportTextOfFileId(bool picture) {
  ExtractFileId();
  if (!FileIdAvailable || PictureInfoValid != picture) return false;
  ImportText.clear();
  if (picture) {
    ImportText = PictureDescriptionLine();
    return true;
  }
  return ReadFileId();
}

bool ImportShort(DescSource source, int width) {
  ImportText.clear();
  bool found = false;
  switch (source) {
    case DescSource::FileId:
    case DescSource::PictureHeader:
      found = ImportTextOfFileId(source == DescSource::PictureHeader);
      break;
    case DescSource::FilesBbs:
      found = FilesBbsPresent && ImportFilesBbsShort();
      break;
    case DescSource::DescriptIon:
      found = DescriptIonPresent && ImportDescriptIonShort();
      break;
    case DescSource::None:
      return true;
  }
  if (!found || ImportText.empty()) return false;
  SpreadImportText(width);
  // The line the editor stands on holds its field's width; the description
  // is assembled as on leaving.
  HatchJob.DescLines[1] = PadToWidth(HatchJob.DescLines[1], width);
  HatchJob.Description = AssembleDescription();
  return true;
}

bool ImportLong(DescSource source) {
  const int width = HatchJob.LongDescWidth;
  switch (source) {
    case DescSource::FileId:
      ExtractFileId();
      if (!FileIdAvailable || PictureInfoValid || !ReadFileIdLongLines(width)) return false;
      HatchJob.DescLines[1] =
          Copy(TransliterateUmlauts(HatchJob.LongDescLines[1]), 1, static_cast<std::size_t>(width));
      return true;
    case DescSource::PictureHeader: {
      ExtractFileId();
      if (!FileIdAvailable || !PictureInfoValid) return false;
      const Text picture = PictureDescriptionLine();
      int next = 1;
      for (const Text& piece : WrapAtBlanks(picture, width)) HatchJob.LongDescLines[next++] = piece;
      if (TrimText(HatchJob.DescLines[1], false).empty()) HatchJob.DescLines[1] = picture;
      return true;
    }
    case DescSource::FilesBbs:
      return FilesBbsPresent && ImportFilesBbsLong(1);
    case DescSource::DescriptIon:
      return DescriptIonPresent && ImportDescriptIonLong();
    case DescSource::None:
      return true;
  }
  return false;
}

}  // namespace

bool ImportDescription(HatchJobRec& job, const BoxEntry& box, DescSource source) {
  if (source == DescSource::None) return true;
  // The imports work on the hatch of the dialogs, in the file's directory.
  HatchJob = job;
  ArchiverProbe();
  DetectDescriptionLists();
  bool found = false;
  if (IsLongKind(box.DescKind) || !(box.DescKind.sv() == "K" || box.DescKind.sv() == "M")) {
    HatchJob.LongDescWidth = LongWidthOfKind(box.DescKind);
    found = ImportLong(source);
    FinishLongDescription(HatchJob);
  } else {
    found = ImportShort(source, job.IsMaus ? kMausLineWidth : kShortLineWidth);
  }
  job = HatchJob;
  HatchJob = HatchJobRec{};
  return found;
}
