// DOS paths on the host: the drive table, 8.3 names and the case-insensitive
// resolution of a DOS path to host names. Internal to src/platform/.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosnames.h"

struct DriveSlot {
  bool Mapped = false;
  std::string Root;  // host directory, no trailing slash (except "/")
  std::string Cur;   // DOS directory below the root: "" or "\POINT\IN"
};
extern DriveSlot Drives[27];  // 1 = A .. 26 = Z
extern int CurDriveNo;
extern std::string ProgramDirText;  // "C:\KELDRIN\"
extern std::string CommandTailText;

// A host path's directory ("/" for the root, "." without a slash) and its
// last name.
std::string HostParentOf(const std::string& hostPath);
std::string_view HostLeafOf(const std::string& hostPath);

// Host calls of the lookups and searches, counted for the tests that hold
// them to their number.
struct HostCallCounts {
  std::uint64_t Stats = 0;     // stat, lstat, fstatat of a name
  std::uint64_t DirReads = 0;  // a directory's names read whole for the lookups
  std::uint64_t Opens = 0;     // files FileOpen opened
};
extern HostCallCounts HostCalls;
// stat (follow) or lstat of a path, counted: 0, or -1 with errno set.
int CountedStat(const std::string& path, struct stat& st, bool follow = true);

enum class HostKind { Missing, File, Dir, Other };
HostKind KindOf(const std::string& hostPath, struct stat* st = nullptr);

// The host name in hostDir for a DOS name: exact spelling first, then the
// upper-case one, then the first in byte order. Blocked: only a name that is
// not a file or directory (FIFO, socket, dangling link) carries it.
struct NameLookup {
  bool Found = false;
  bool Blocked = false;
  bool IsDir = false;
  int Error = 0;  // the directory could not be read (too many open files ...)
  std::string HostName;
  struct stat St {};  // of the name found
};
// dirStat: a stat of hostDir taken just before, when the caller has one.
NameLookup FindHostName(const std::string& hostDir, std::string_view dosName,
                        const struct stat* dirStat = nullptr);
// The program's own changes to a directory's names keep its cached names
// current: WillChange just before the host call, Changed after it succeeded
// with the name it made (empty: none) and the one it took away (a rename
// within the directory does both).
void NoteDirWillChange(const std::string& hostDir);
void NoteDirChanged(const std::string& hostDir, std::string_view added,
                    std::string_view removed = {});
void ForgetDirNames();
// A host file the program wrote (contents) or whose name it made or took
// away, for the next DiskReset: the file and its directory are written out.
void NoteWritten(const std::string& hostPath, bool contents = true);

// A DOS path made absolute: drive and names, "." and ".." taken out.
struct DosPath {
  int Drive = 0;
  std::vector<std::string> Names;  // as written
};
// False when the drive letter is not a letter.
bool ParseDosPath(std::string_view path, DosPath& out);
std::string DosForm(int drive, const std::vector<std::string>& names);  // "C:\A\B", "C:\"

struct Resolved {
  int Error = 0;  // 0; kErrPathNotFound: drive not mapped or a directory missing; 152
  bool Exists = false;
  bool IsDir = false;
  bool Blocked = false;  // the last name is held by something invisible
  bool IsRoot = false;
  int Drive = 0;
  std::string Host;        // resolved; a missing rest kept as written
  std::string HostParent;  // host directory holding the last name
  std::string Last;        // last name as written ("" for a root)
  std::string Dos;         // canonical DOS path, upper case
  struct stat St {};
};
Resolved Resolve(std::string_view dosPath);

std::string JoinHost(const std::string& dir, std::string_view name);
int DosErrorOf(int err, int fallback);
std::uint32_t StampOfStat(const struct stat& st);
bool HostReadOnly(const std::string& host, const struct stat& st);
// The DOS attribute byte of a host entry that is a file or a directory.
std::uint8_t AttrOf(std::string_view hostName, const std::string& hostPath, const struct stat& st);
// The host time of a packed local stamp.
struct timespec HostTimeOfStamp(std::uint32_t stamp);
// Moves the host working directory to the current DOS directory.
void FollowCurrentDir();
