// The file selector: one directory in a list window, the drives beside it and
// a status box below. The result is left in the list and in directory.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"
#include "tui/dirlist.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

// multiSelect: Space/Ins mark files and Enter returns the marks (or the file
// under the cursor); otherwise Enter returns one file, or, in the drive
// window, the directory itself (list.Marked[0]). Returns the key that ended
// it (character 27 after Esc). directory is read and written: on return the
// directory listed last, with a trailing backslash.
Key SelectFiles(FileListRec& list, int x, int y, std::uint8_t frameAttr, std::uint8_t listAttr,
                std::uint8_t barAttr, std::uint8_t emphasisAttr, Text& directory,
                std::string_view mask, bool multiSelect, const ScreenLook& look);
