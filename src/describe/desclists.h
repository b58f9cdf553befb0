// FILES.BBS and DESCRIPT.ION in the current directory: the imports of both
// editors and the FILES.BBS entry written by the short editor.
#pragma once

#include <string_view>

#include "platform/text.h"

extern bool FilesBbsPresent;
extern bool DescriptIonPresent;

// Both flags from the files in the current directory.
void DetectDescriptionLists();

// Short and five-line editor: the first matching line into ImportText.
bool ImportFilesBbsShort();
bool ImportDescriptIonShort();
// Long editor: FILES.BBS entries word-wrapped over the long lines from the
// current one on, DESCRIPT.ION into the first line; both set the ShortDesc
// field (DescLines[1]). currentLine is the long line under the cursor (1
// when the cursor is in ShortDesc or Replaces).
bool ImportFilesBbsLong(int currentLine);
bool ImportDescriptIonLong();
void AppendFilesBbsEntry();

// The pure pieces.
// The text of a FILES.BBS entry line for the long editor: after a download
// counter "[..]" when there is one, otherwise after the file name.
Text FilesBbsEntryText(std::string_view line, std::string_view fileName);
// Fills LongDescLines from `line` on with the text word-wrapped at width; a
// word longer than the width is cut hard. Returns the line after the last
// one filled (25 when the lines ran out).
int WrapIntoLongLines(std::string_view text, int line, int width);
// The FILES.BBS line written for a file.
Text FilesBbsLine(std::string_view fileName, std::string_view description);
