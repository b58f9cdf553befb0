// Start of the DOS file system: the drive map, ProgramDir, the current
// directories and the command line. Called by PlatformStart and HeadlessStart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of a drive map such as "C=/srv/point;D=/mnt/files", trimmed, in
// their order; empty ones left out. Drive is 0 for an entry that maps no drive
// (no letter A-Z before its "=", or no directory after it).
struct DriveMapEntry {
  std::string_view Text;
  int Drive = 0;
  std::string_view Dir;
};
std::vector<DriveMapEntry> DriveMapEntries(std::string_view setting);

// drivesSetting: "C=/srv/point;D=/mnt/files" (empty: C= hostCwd).
// homeSetting: ProgramDir as a DOS path (empty: the DOS form of hostCwd).
// The current drive and directory start at the DOS form of hostCwd when it lies
// in a mapped drive, else at ProgramDir; the host working directory follows.
// HeadlessStart may then ChDir to its CurrentDir.
void FsStart(std::string_view drivesSetting, std::string_view homeSetting,
             std::string_view hostCwd);
void FsSetCommandLine(std::string_view tail);
// argv[1..] joined by blanks, as CP437.
std::string JoinArguments(int argc, char** argv);
// Closes what is still open (at the end of a headless run).
void FsCloseAll();
