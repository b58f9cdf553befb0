// Writing the hatch files. A box polls the outbound directory and Crosspoint
// its AUTOEXEC directory, so a file they may pick up is written under a
// temporary name and renamed into place only when it is complete.
#pragma once

#include <string_view>

#include "platform/text.h"

// Creates dosPath anew with the bytes; an existing file is replaced in one
// step, by a new one already on disk, so a reader or a power cut finds the
// old file or the new one. On any failure the temporary file is removed and
// the program ends as it would have.
void WriteWholeFile(std::string_view dosPath, std::string_view bytes);
// Appends the bytes whole or not at all; creates the file when it does not
// exist. A failure ends the program.
void AppendToFile(std::string_view dosPath, std::string_view bytes);
