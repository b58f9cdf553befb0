#include "autosend/autorun.h"
#include "describe/archiver.h"
#include "describe/picture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/dirlist.h"
#include "tui/textutil.h"

namespace {

constexpr int kMausLineLimit = 75;
constexpr int kDefaultWidth = 45;
constexpr int kFlowSourceLines = 20;

Text TrimmedLongLine(const HatchJobRec& job, int src) {
  if (src < 1 || src > kLongDescLineCount) return Text();
  return TrimText(job.LongDescLines[src], true);
}

// Description from the first long line, as the interactive editors make it.
void SetShortDescription(HatchJobRec& job) {
  job.Description = Copy(TransliterateUmlauts(job.LongDescLines[1]), 1, job.LongDescWidth);
}

}  // namespace

int AutoDescWidth(const HatchJobRec& job, const HatchConfigRec& config) {
  const BoxEntry& box = config.Boxes[job.BoxNo];
  if (box.DescKind.at(1) == 'L') {
    int width = TextToInt(Copy(box.DescKind, 2, 2));
    return width > 0 ? width : kDefaultWidth;
  }
  if (job.IsMaus) return kMausLineLimit;
  // Other kinds have no width of their own; without one the lines came out empty.
  return kDefaultWidth;
}

void FlowMausDescription(HatchJobRec& job) {
  int src = 1;
  bool carry = false;
  Text rest = TrimmedLongLine(job, src);
  for (int k = 1; k <= kDescLineCount; ++k) {
    Str<80>& line = job.DescLines[k];
    if (carry) {
      line = rest + " ";
      carry = false;
      ++src;
      rest = TrimmedLongLine(job, src);
    }
    while (line.size() < kMausLineLimit && src < kFlowSourceLines && !carry) {
      std::size_t blank = Pos(" ", rest);
      if (blank > 0) {
        // A word that does not fit any more opens the next line, as the
        // last word of a long line does; appended, the line's 80
        // characters would cut it off.
        if (!line.empty() && line.size() + blank - 1 >= kMausLineLimit) {
          carry = true;
          continue;
        }
        line += Copy(rest, 1, blank);
        rest = Copy(rest, blank + 1);
      }
      if (Pos(" ", rest) == 0) {
        if (line.size() + rest.size() < kMausLineLimit) {
          line += rest;
          line += ' ';
          ++src;
          rest = TrimmedLongLine(job, src);
        } else {
          carry = true;
        }
      }
    }
  }
}

AutoDescription AutoDescribe(HatchJobRec& job, const HatchConfigRec& config) {
  ArchiverState archiver;
  ProbeResult probe = ArchiverProbe(archiver, job, config);
  if (!probe.FileIdAvailable) return {.End = probe.End};
  ExtractFileId(archiver, job, config);
  job.LongDescWidth = AutoDescWidth(job, config);
  if (archiver.Picture.PictureInfoValid) {
    // The picture line also becomes the short description, as it does for
    // a FILE_ID.DIZ; otherwise only boxes of kind "L" would see it.
    job.LongDescLines[1] = PictureDescriptionLine(archiver.Picture);
  } else {
    // The same reader as the editors': no linked file, no control bytes, long
    // lines wrapped at blanks.
    // The file still goes, without a description; the line and the exit
    // code tell why.
    if (!ReadFileIdLongLines(archiver, job, config, job.LongDescWidth))
      return {.Problem = job.FilePath + ": " + NoFileIdReason(archiver)};
  }
  SetShortDescription(job);
  if (job.IsMaus) FlowMausDescription(job);
  return {};
}
