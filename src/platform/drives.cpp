// The drive map, ProgramDir and the current drive and directories.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>

#include "platform/fs_internal.h"
#include "platform/hostcheck.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A relative path is taken from base. realpath then resolves links, "." and ".."; when it fails,
// as for a directory that does not exist, the joined path is kept as spelt. Trailing slashes go,
// but "/" itself stays.
std::string AbsoluteHost(std::string_view path, std::string_view base) {
  std::string p(path);
  if (p.empty() || p[0] != '/') p = JoinHost(std::string(base), p);
  char buf[PATH_MAX];
  if (realpath(p.c_str(), buf)) p = buf;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The DOS directory (names below the root) that shows hostDir, when one does.
bool DosFormOfHost(const std::string& hostDir, int& drive, std::vector<std::string>& names) {
  // The longest matching root wins: with C on /home and D on /home/dos, /home/dos/x belongs to D.
  // Of two drives with the same root the lower letter is kept.
  std::size_t bestLen = 0;
  int best = 0;
  for (int d = 1; d <= 26; ++d) {
    const std::string& root = Drives[d].Root;
    if (!Drives[d].Mapped) continue;
    // The slash after the root must be there, or /home/dosbox would count as inside /home/dos.
    bool inside = hostDir == root || (hostDir.compare(0, root.size(), root) == 0 &&
                                      (root == "/" || hostDir[root.size()] == '/'));
    if (inside && (best == 0 || root.size() > bestLen)) {
      best = d;
      bestLen = root.size();
    }
  }
  if (!best) return false;
  std::string rest = hostDir.substr(bestLen);
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the end to close the last part. Empty parts are skipped, so it does not
  // matter that rest begins with a slash except under the root "/".
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '/') {
      if (i > start) {
        std::optional<HostDosName> dos = DosNameOfHost(rest.substr(start, i - start));
        if (!dos) return false;
        parts.push_back(dos->Dos);
      }
      start = i + 1;
    }
  }
  // Stricter than DosNameOfHost, which also accepts hidden names such as ".abc".
  for (const std::string& part : parts)
    if (!ValidDosName(part)) return false;
  // The DOS names must lead back to this directory, not to a case variant beside it.
  Resolved r = Resolve(DosForm(best, parts));
  // hostDir has to be a resolved path, as AbsoluteHost gives for an existing directory, or this
  // comparison fails. drive and names are written only after it, so a false result leaves them
  // alone.
  char buf[PATH_MAX];
  if (r.Error || !r.IsDir || !realpath(r.Host.c_str(), buf) || hostDir != buf) return false;
  drive = best;
  names.clear();
  for (const std::string& part : parts) names.push_back(DosUpper(part));
  return true;
}

// The host directory the program was started in: host paths given to it
// are meant from there, whatever directory it has changed to since.
std::string StartCwd = "/";

// The root gives an empty string, which GetCurDir shows as a single backslash; A and B give
// "\A\B".
std::string CurText(const std::vector<std::string>& names) {
  std::string r;
  for (const std::string& n : names) r += "\\" + DosUpper(n);
  return r;
}

}  // namespace

std::vector<DriveMapEntry> DriveMapEntries(std::string_view setting) {
  std::vector<DriveMapEntry> entries;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= setting.size(); ++i) {
    if (i < setting.size() && setting[i] != ';') continue;
    DriveMapEntry e;
    e.Text = Trim(setting.substr(start, i - start));
    start = i + 1;
    // Blank entries vanish, but a malformed one is still listed with its Text, without a drive or
    // directory being set.
    if (e.Text.empty()) continue;
    std::size_t eq = e.Text.find('=');
    if (eq != std::string_view::npos) {
      std::string letter = DosUpper(Trim(e.Text.substr(0, eq)));
      std::string_view dir = Trim(e.Text.substr(eq + 1));
      // Exactly one letter may stand before the equals sign: "c = /games" gives drive 3, while
      // "C:=/games" gives none.
      if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' && !dir.empty()) {
        e.Drive = letter[0] - 'A' + 1;
        e.Dir = dir;
      }
    }
    entries.push_back(e);
  }
  return entries;
}

void FsStart(std::string_view drivesSetting, std::string_view homeSetting,
             std::string_view hostCwd) {
  // The old map and directory names go first, because everything below is worked out from the new
  // drives.
  for (DriveSlot& d : Drives) d = DriveSlot();
  ForgetDirNames();
  std::string cwd = AbsoluteHost(hostCwd, "/");
  StartCwd = cwd;
  for (const DriveMapEntry& e : DriveMapEntries(drivesSetting)) {
    if (!e.Drive) continue;
    // A letter given twice keeps its last directory.
    Drives[e.Drive].Mapped = true;
    Drives[e.Drive].Root = AbsoluteHost(e.Dir, cwd);
  }
  bool any = false;
  for (int d = 1; d <= 26; ++d) any = any || Drives[d].Mapped;
  // Without one usable entry the start directory becomes the root of C. The search for firstDrive
  // relies on this to end.
  if (!any) {
    Drives[3].Mapped = true;
    Drives[3].Root = cwd;
  }
  int firstDrive = 1;
  while (!Drives[firstDrive].Mapped) ++firstDrive;

  int cwdDrive = 0;
  std::vector<std::string> cwdNames;
  // Must follow the mapping. It is false when no drive shows the start directory under plain DOS
  // names.
  bool cwdMapped = DosFormOfHost(cwd, cwdDrive, cwdNames);

  std::string home(Trim(homeSetting));
  if (home.empty()) home = cwdMapped ? DosForm(cwdDrive, cwdNames) : DosForm(firstDrive, {});
  // A home without a drive gets the start directory's drive, else the first one: on drive 3 both
  // "games" and "\games" end up as "C:\GAMES\".
  if (home.size() < 2 || home[1] != ':')
    home = std::string(1, static_cast<char>('A' + (cwdMapped ? cwdDrive : firstDrive) - 1)) + ":" +
           (home.empty() || home[0] != '\\' ? "\\" : "") + home;
  home = DosUpper(home);
  if (home.back() != '\\') home += '\\';
  ProgramDirText = home;

  // The start directory decides the current drive and directory; failing that the home does, if
  // its drive is mapped, and otherwise the first mapped drive.
  if (cwdMapped) {
    CurDriveNo = cwdDrive;
    Drives[cwdDrive].Cur = CurText(cwdNames);
  } else {
    DosPath p;
    if (ParseDosPath(home, p) && p.Drive >= 1 && p.Drive <= 26 && Drives[p.Drive].Mapped) {
      CurDriveNo = p.Drive;
      Drives[p.Drive].Cur = CurText(p.Names);
    } else {
      CurDriveNo = firstDrive;
    }
  }
  // Comes after the drive number and directory are set, as in SetCurrentDrive and ChDir.
  FollowCurrentDir();
}

int CurrentDrive() {
  return CurDriveNo;
}

Text GetCurDir(int drive) {
  if (drive == 0) drive = CurDriveNo;
  // An out-of-range number falls back to the current drive instead of failing, unlike in
  // SetCurrentDrive, which also refuses 0.
  if (drive < 1 || drive > 26) drive = CurDriveNo;
  std::string r(1, static_cast<char>('A' + drive - 1));
  r += ":";
  r += Drives[drive].Cur.empty() ? "\\" : Drives[drive].Cur;
  return Text(r);
}

int SetCurrentDrive(int drive) {
  if (!DriveExists(drive)) return kErrInvalidDrive;
  CurDriveNo = drive;
  FollowCurrentDir();
  return kErrNone;
}

int ChDir(std::string_view dosPath) {
  DosPath p;
  if (!ParseDosPath(dosPath, p) || !DriveExists(p.Drive)) return kErrPathNotFound;
  Resolved r = Resolve(dosPath);
  // Only a drive that is not ready keeps its own error; a missing directory or a file in its place
  // is reported as path not found.
  if (r.Error == kErrDriveNotReady) return r.Error;
  if (r.Error || !r.Exists || !r.IsDir) return kErrPathNotFound;
  // Nothing changes before all checks have passed. A path on another drive also makes that drive
  // current.
  Drives[p.Drive].Cur = CurText(p.Names);
  CurDriveNo = p.Drive;
  FollowCurrentDir();
  return kErrNone;
}

bool DriveExists(int drive) {
  return drive >= 1 && drive <= 26 && Drives[drive].Mapped;
}

int IoctlIsRemovable(int drive, bool& removable) {
  if (drive == 0) drive = CurDriveNo;
  // Every mapped drive counts as fixed; only an unknown one is an error.
  removable = false;
  return DriveExists(drive) ? kErrNone : kErrInvalidDrive;
}

int IoctlLogicalDrive(int drive, int& letter) {
  if (drive == 0) drive = CurDriveNo;
  letter = 0;
  return DriveExists(drive) ? kErrNone : kErrInvalidDrive;
}

int DosPathOfHostFile(std::string_view hostPath, std::string& dosPath) {
  // Cleared first, so each error leaves it empty.
  dosPath.clear();
  std::string p =
      hostPath.empty() || hostPath[0] != '/' ? JoinHost(StartCwd, hostPath) : std::string(hostPath);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::string leaf(HostLeafOf(p));
  if (leaf.empty() || leaf == "." || leaf == "..") return kErrFileNotFound;
  std::string parent = HostParentOf(p);
  // Only the parent has to exist; the file itself may still be missing.
  if (KindOf(parent) != HostKind::Dir) return kErrPathNotFound;
  // Links are resolved in the parent but not in the leaf, so a linked file keeps the name it was
  // given by.
  std::string dir = AbsoluteHost(parent, "/");
  int drive = 0;
  std::vector<std::string> names;
  if (!DosFormOfHost(dir, drive, names)) return kErrInvalidDrive;
  std::optional<HostDosName> dos = DosNameOfHost(leaf);
  // A hidden name is visible to DosNameOfHost but no valid DOS name, so it is refused here.
  if (!dos || !ValidDosName(dos->Dos)) return kErrInvalidDrive;
  names.push_back(DosUpper(dos->Dos));
  dosPath = DosForm(drive, names);
  return kErrNone;
}
