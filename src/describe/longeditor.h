// The long description editor of boxes of kind "L": a short description,
// the Replaces field and up to 24 lines of a fixed width in a window of six
// rows, with nine palettes of special characters on F2..F10.
#pragma once

#include <cstdint>
#include <string_view>

// The palette chosen with Ctrl-F2..Ctrl-F10 (2..10); kept from file to file.
extern int Palette;

// Edits HatchJob.LongDescLines, DescLines[1] (ShortDesc) and Replaces; on
// leaving sets HatchJob.Description. KeyChar holds the key that ended it.
void EditLongDescription();

// The character that Fkey (2..10) types in a palette (2..10).
std::uint8_t PaletteChar(int palette, int fkey);
// Lines n..23 move down one (line 24 is lost; line n keeps its text).
void OpenLineAt(int n);
// Lines n+1..24 move up one; line 24 becomes empty.
void DeleteLineAt(int n);
// The line width of a description kind "Lnn"; 45 when it carries none.
int LongWidthOfKind(std::string_view kind);
