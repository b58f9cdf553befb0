#include "install/fixedtexts.h"

#include "platform/cp437.h"

const std::string_view ProgramTitleText = "keldrin";
const std::string_view EditionText = "1.0";
const std::string_view CreatorText = "Created by keldrin";
const std::string_view AttachNoteText = "Datei mit keldrin gehatcht und angehängt."_cp;

const std::string_view PointKey = "Pointname=";
const std::string_view NoAnnounceKey = "NoHatchMsgs=";
const std::string_view PasswordKey = "FilePasswd=";
const std::string_view MausNameKey = "Username=";

const std::string_view LogDirKey = "LogDir=";
const std::string_view ScratchDirKey = "TempDir=";

const std::string_view ColourFileName = "XPOINT.COL";
const std::string_view CrossPointLogName = "XPOINT.LOG";
