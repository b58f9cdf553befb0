// Host paths: joining and splitting them, what a name is, and the DOS error
// code of a host error.
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/platform.h"

HostCallCounts HostCalls;

int CountedStat(const std::string& path, struct stat& st, bool follow) {
  ++HostCalls.Stats;
  return follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
}

std::string HostParentOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string_view HostLeafOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string_view(hostPath)
                                    : std::string_view(hostPath).substr(slash + 1);
}

HostKind KindOf(const std::string& hostPath, struct stat* st) {
  struct stat s;
  // One call for what is not a link, a missing name included.
  if (CountedStat(hostPath, s, false) != 0) return HostKind::Missing;
  // A dangling link still holds its name.
  if (S_ISLNK(s.st_mode) && CountedStat(hostPath, s) != 0) return HostKind::Other;
  if (st) *st = s;
  if (S_ISREG(s.st_mode)) return HostKind::File;
  if (S_ISDIR(s.st_mode)) return HostKind::Dir;
  return HostKind::Other;
}

std::string JoinHost(const std::string& dir, std::string_view name) {
  std::string r = dir;
  if (r.empty() || r.back() != '/') r += '/';
  r += name;
  return r;
}

int DosErrorOf(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
      return kErrAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrDiskWrite;
    case EXDEV:
      return kErrNotSameDevice;
    default:
      return fallback;
  }
}
