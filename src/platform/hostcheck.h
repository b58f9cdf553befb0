// What the configuration check asks of the host: the drive map, whether a
// directory can be written, and whether a program is found on the PATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MappedDrive {
  char Letter = 'C';
  std::string HostRoot;  // as the drive map resolved it
  bool Exists = false;   // a directory on the host
};
// The mapped drives in letter order.
std::vector<MappedDrive> MappedDrives();

// The entries of a KELDRIN_DRIVES setting that the drive map passes over
// (no "=", no single letter, no directory) or that a later entry of the same
// letter replaces; each as written.
std::vector<std::string> UnusedDriveEntries(std::string_view setting);

// Makes and removes a file of this run's temporary name in the DOS
// directory: kErrNone when the user running the program can write there, the
// DOS error code otherwise. The directory's time stamp moves, nothing else.
int TryWriteIn(std::string_view dosDir);
// The program runs as root, for whom the mode bits do not count.
bool RunsAsRoot();

// Whether the command interpreter would find the program: a name with a
// slash or a DOS path is looked at itself, any other name on $PATH. Only
// executable regular files count.
bool ProgramFound(std::string_view program);

// The DOS path under which the program sees a host file (absolute, or
// relative to the working directory the program was started in): kErrNone with the path; 3 when its
// directory does not exist; 15 when no mapped drive holds it or its name is
// no DOS name.
int DosPathOfHostFile(std::string_view hostPath, std::string& dosPath);
// Standard error is a terminal (for progress shown only to a person).
bool ErrorOutputIsTerminal();
