// The program's identification texts and the names of the keys and files by
// which it finds its settings in the Crosspoint installation.
#pragma once

#include <string_view>

// Identification: window heading, TIC lines, announcements.
extern const std::string_view ProgramTitleText;
extern const std::string_view EditionText;
extern const std::string_view CreatorText;
extern const std::string_view AttachNoteText;

// Keys in a box settings file; the value columns depend on their lengths.
extern const std::string_view PointKey;       // value from column 11
extern const std::string_view NoAnnounceKey;  // a longer line switches announcements off
extern const std::string_view PasswordKey;    // value from column 12
extern const std::string_view MausNameKey;    // value from the 10th character

// Keys in XPOINT.CFG.
extern const std::string_view LogDirKey;      // value from column 8
extern const std::string_view ScratchDirKey;  // value from column 9

// Files of the Crosspoint installation.
extern const std::string_view ColourFileName;
extern const std::string_view CrossPointLogName;
