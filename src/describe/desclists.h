// FILES.BBS and DESCRIPT.ION in the current directory: the imports of both
// editors and the FILES.BBS entry written by the short editor.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"

// Which description lists the file's directory holds, as far as its editor
// knows: an import that finds no entry clears the flag.
struct DescListState {
  bool FilesBbsPresent = false;
  bool DescriptIonPresent = false;
};

// Both flags from the files in the current directory.
DescListState DetectDescriptionLists();

// Short and five-line editor: the text of the first line that describes the
// job's file; none when the list holds none (the message row says so).
std::optional<Text> ImportFilesBbsShort(DescListState& lists, const HatchJobRec& job,
                                        const HatchConfigRec& config);
std::optional<Text> ImportDescriptIonShort(DescListState& lists, const HatchJobRec& job,
                                           const HatchConfigRec& config);
// Long editor: FILES.BBS entries word-wrapped over the job's long lines from
// the current one on, DESCRIPT.ION into the first line; both set the
// ShortDesc field (DescLines[1]). currentLine is the long line under the
// cursor (1 when the cursor is in ShortDesc or Replaces).
bool ImportFilesBbsLong(DescListState& lists, HatchJobRec& job, const HatchConfigRec& config,
                        int currentLine);
bool ImportDescriptIonLong(DescListState& lists, HatchJobRec& job, const HatchConfigRec& config);
void AppendFilesBbsEntry(DescListState& lists, const HatchJobRec& job);

// The pure pieces.
// An imported text as the description may carry it: a tab becomes a blank,
// other control characters go.
Text ImportLine(std::string_view text);
// Every import fills the short description in the letters typing gives it:
// umlauts as two letters, nothing outside ASCII.
Text ShortDescText(std::string_view text);
// The short description a long line gives, cut to width.
Text ShortDescOfLongLine(std::string_view line, int width);
// Whether a list line describes the file: its first word (in DESCRIPT.ION
// possibly in quotes) is the file's name, in any case. rest is what follows
// the name.
bool EntryOfLine(std::string_view line, std::string_view fileName, Text& rest);
// The lines of a DESCRIPT.ION entry: one, or those of a multi-line entry
// (lines joined by a backslash and "n", ended by the bytes 04h C2h).
std::vector<Text> DescriptIonPieces(std::string_view rest);
// The text of a FILES.BBS entry for the long editor from what follows the
// name: after a download counter "[..]" when there is one.
Text FilesBbsEntryText(std::string_view rest);
// Fills the job's LongDescLines from `line` on with the text word-wrapped at
// width; a word longer than the width is cut hard. Returns the line after the
// last one filled (25 when the lines ran out).
int WrapIntoLongLines(HatchJobRec& job, std::string_view text, int line, int width);
// An imported line cut into pieces of at most width at blanks, for the long
// lines: blanks inside a piece stay as they are, a word longer than the width
// is cut hard and goes on in the next piece. At least one piece.
std::vector<Text> WrapAtBlanks(std::string_view text, int width);
// The FILES.BBS line written for a file.
Text FilesBbsLine(std::string_view fileName, std::string_view description);
