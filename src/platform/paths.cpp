// Resolution of DOS paths to host names, component by component.
#include "platform/paths.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/clock_internal.h"
#include "platform/platform.h"

// Turns a DOS path into a host path. ParseDosPath splits the text into a drive number and a list
// of names, AsWritten tries those names unchanged with at most two stats, and Resolve walks what
// is left through FindHostName, one directory at a time. The drive table, the current drive and
// each drive's Cur text are shared state, so a drive must be mapped before a path on it resolves.
// The helpers at the end carry errors, times and attributes between host and DOS. Drives is
// indexed from 1 for A, so slot 0 is no drive.
DriveSlot Drives[27];
int CurDriveNo = 3;
std::string ProgramDirText = "C:\\";
std::string CommandTailText;

static void AddName(std::vector<std::string>& names, std::string_view part) {
  if (part.empty() || part == ".") return;
  if (part == "..") {
    // At the root there is nothing to drop, so "C:\..\X" is the same as "C:\X".
    if (!names.empty()) names.pop_back();
    return;
  }
  names.emplace_back(part);
}

static void SplitInto(std::vector<std::string>& names, std::string_view s) {
  std::size_t start = 0;
  // The index runs one past the end so that the last part is added too. Doubled or trailing
  // separators yield empty parts, which AddName drops.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '\\' || s[i] == '/') {
      AddName(names, s.substr(start, i - start));
      start = i + 1;
    }
  }
}

bool ParseDosPath(std::string_view path, DosPath& out) {
  out = DosPath();
  out.Drive = CurDriveNo;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = DosUpper(path.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return false;
    out.Drive = letter - 'A' + 1;
    path.remove_prefix(2);
  }
  // A colon past the drive is no DOS name character: "X:\.." must not
  // climb out of a name that cannot exist.
  if (path.find(':') != std::string_view::npos) return false;
  bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (!absolute && out.Drive >= 1 && out.Drive <= 26) SplitInto(out.Names, Drives[out.Drive].Cur);
  SplitInto(out.Names, path);
  return true;
}

// Drive 3 with the names a and b.txt gives "C:\A\B.TXT"; an empty list gives "C:\" with its
// backslash.
std::string DosForm(int drive, const std::vector<std::string>& names) {
  std::string r;
  r += static_cast<char>('A' + drive - 1);
  r += ":\\";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) r += '\\';
    r += DosUpper(names[i]);
  }
  return r;
}

// The path or its directories exist as written, each name in its UTF-8 form:
// an exact spelling wins over
// every twin, so one stat stands for the walk. When the whole path names a
// file or directory, r holds it. Otherwise, when its directories exist, host
// becomes the last of them and the result is the number of names it covers
// (0: walk all).
static std::size_t AsWritten(std::string& host, const std::vector<std::string>& names, Resolved& r,
                             struct stat& dirSt) {
  if (names.empty()) return 0;
  std::string parent = host;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (!VisibleDosName(DosUpper(names[i]))) return 0;
    parent = JoinHost(parent, HostNameOfDos(names[i]));
  }
  if (VisibleDosName(DosUpper(names.back()))) {
    std::string path = JoinHost(parent, HostNameOfDos(names.back()));
    struct stat st;
    if (CountedStat(path, st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
      r.St = st;
      r.Host = path;
      r.HostParent = parent;
      r.Last = names.back();
      r.Exists = true;
      r.IsDir = S_ISDIR(st.st_mode);
      return names.size();
    }
  }
  if (names.size() < 2 || CountedStat(parent, dirSt) != 0 || !S_ISDIR(dirSt.st_mode)) return 0;
  host = parent;
  return names.size() - 1;
}

Resolved Resolve(std::string_view dosPath) {
  Resolved r;
  DosPath p;
  if (!ParseDosPath(dosPath, p) || p.Drive < 1 || p.Drive > 26 || !Drives[p.Drive].Mapped) {
    r.Error = kErrPathNotFound;
    return r;
  }
  r.Drive = p.Drive;
  r.Dos = DosForm(p.Drive, p.Names);
  std::string host = Drives[p.Drive].Root;
  struct stat dirStat;
  std::size_t from = AsWritten(host, p.Names, r, dirStat);
  if (r.Exists) return r;
  if (from == 0) {
    if (KindOf(host, &r.St) != HostKind::Dir) {
      r.Error = kErrDriveNotReady;
      r.Host = host;
      return r;
    }
    dirStat = r.St;
  }
  if (p.Names.empty()) {
    r.Exists = r.IsDir = r.IsRoot = true;
    r.Host = r.HostParent = host;
    return r;
  }
  for (std::size_t i = from; i < p.Names.size(); ++i) {
    bool last = i + 1 == p.Names.size();
    // Each step's stat of the directory found serves the next step's lookup.
    NameLookup n = FindHostName(host, p.Names[i], &dirStat);
    if (n.Error) {
      r.Error = n.Error;
      r.Host = host;
      return r;
    }
    if (!last && (!n.Found || !n.IsDir)) {
      // The rest is kept as written so that HostPath still names something.
      r.Error = kErrPathNotFound;
      for (std::size_t k = i; k < p.Names.size(); ++k)
        host = JoinHost(host, HostNameOfDos(p.Names[k]));
      r.Host = host;
      r.Last = p.Names.back();
      return r;
    }
    if (last) {
      r.HostParent = host;
      r.Last = p.Names[i];
      r.Blocked = n.Blocked;
      if (n.Found) {
        r.Host = JoinHost(host, n.HostName);
        r.Exists = true;
        r.St = n.St;
        r.IsDir = n.IsDir;
      } else {
        r.Host = JoinHost(host, HostNameOfDos(p.Names[i]));
      }
      return r;
    }
    host = JoinHost(host, n.HostName);
    dirStat = n.St;
  }
  return r;
}

std::uint32_t StampOfStat(const struct stat& st) {
  std::time_t t = st.st_mtim.tv_sec;
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return PackDosTime(
      DosDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

// access also reports a read-only file system, which the mode bits do not show.
bool HostReadOnly(const std::string& host, const struct stat& st) {
  // The write bits count too: a program run as root still sees read-only files.
  return (st.st_mode & 0222) == 0 || access(host.c_str(), W_OK) != 0;
}

// hostName must be the bare leaf, since its first character decides the hidden bit. Directories
// never get the read-only bit here.
std::uint8_t AttrOf(std::string_view hostName, const std::string& hostPath, const struct stat& st) {
  std::uint8_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if (!S_ISDIR(st.st_mode) && HostReadOnly(hostPath, st)) a |= kAttrReadOnly;
  if (hostName.size() > 1 && hostName[0] == '.' && hostName != "..") a |= kAttrHidden;
  return a;
}

struct timespec HostTimeOfStamp(std::uint32_t stamp) {
  std::tm tm = CalendarFields(UnpackDosTime(stamp));
  tm.tm_isdst = -1;  // local time: let the host decide
  struct timespec ts {};
  ts.tv_sec = std::mktime(&tm);
  return ts;
}

void FollowCurrentDir() {
  if (CurDriveNo < 1 || CurDriveNo > 26 || !Drives[CurDriveNo].Mapped) return;
  // The drive prefix ends in a backslash, so adding Cur makes an absolute path and Resolve does
  // not apply Cur a second time.
  Resolved r = Resolve(DosForm(CurDriveNo, {}) + Drives[CurDriveNo].Cur);
  // When the directory went away on the host, DOS keeps its current directory anyway.
  if (r.Error == 0 && r.IsDir && chdir(r.Host.c_str()) != 0) return;
}
