// Operations on files by name: attributes, delete, rename, date stamps.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/writeout.h"

namespace {

// The entry a name stands for: 0, or 2 / 3 / 152 as DOS reports a missing one.
int Existing(std::string_view dosPath, Resolved& r) {
  r = Resolve(dosPath);
  if (r.Error) return r.Error;
  return r.Exists ? kErrNone : kErrFileNotFound;
}

// rename that refuses a name someone made in the meantime, in one call where
// the file system can; 0 or -1 with errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st;
  if (CountedStat(to, st, false) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
}

}  // namespace

std::string HostPath(std::string_view dosPath) {
  Resolved r = Resolve(dosPath);
  // An empty result means that no host path could be formed. CopyHostFile turns it into an error,
  // while the command translation falls back to the DOS text.
  if (r.Error == kErrPathNotFound && r.Host.empty()) return std::string();
  std::string host = r.Host;
  // A directory named with its trailing backslash keeps it as a slash.
  if (!dosPath.empty() && (dosPath.back() == '\\' || dosPath.back() == '/') && !r.IsRoot)
    host += '/';
  return host;
}

int GetFileAttr(std::string_view dosPath, std::uint8_t& attr) {
  attr = 0;
  Resolved r;
  if (int err = Existing(dosPath, r)) return err;
  // The root has no leaf name of its own, so AttrOf gets an empty one.
  attr = AttrOf(r.IsRoot ? std::string_view() : HostLeafOf(r.Host), r.Host, r.St);
  return kErrNone;
}

int DeleteFile(std::string_view dosPath) {
  Resolved r;
  if (int err = Existing(dosPath, r)) return err;
  if (r.IsDir || HostReadOnly(r.Host, r.St)) return kErrAccessDenied;
  NoteDirWillChange(r.HostParent);
  if (unlink(r.Host.c_str()) != 0) return DosErrorOf(errno, kErrAccessDenied);
  NoteDirChanged(r.HostParent, {}, HostLeafOf(r.Host));
  NoteWritten(r.Host, false);
  return kErrNone;
}

namespace {

// Deep enough for anything an archive holds on purpose; one nested deeper
// still is refused rather than followed.
constexpr int kDeepestTree = 64;

// Removes everything in the open directory (and closes it): subdirectories
// with their contents, symbolic links as links, never what they point at.
bool EmptyDirectory(int dirFd, int depth) {
  DIR* d = fdopendir(dirFd);
  if (!d) {
    close(dirFd);
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  int fd = dirfd(d);
  bool ok = true;
  for (const std::string& name : names) {
    struct stat st;
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = ok && errno == ENOENT;
      continue;
    }
    int flags = 0;
    if (S_ISDIR(st.st_mode)) {
      int sub = depth < kDeepestTree
                    ? openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                    : -1;
      ok = sub >= 0 && EmptyDirectory(sub, depth + 1) && ok;
      flags = AT_REMOVEDIR;
    }
    ok = (unlinkat(fd, name.c_str(), flags) == 0 || errno == ENOENT) && ok;
  }
  closedir(d);
  return ok;
}

// removed: the entry was there and is gone now (not gone already).
int RemoveHostEntry(const std::string& host, bool isDir, bool& removed) {
  removed = false;
  if (isDir) {
    int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? kErrNone : DosErrorOf(errno, kErrAccessDenied);
    if (!EmptyDirectory(fd, 1)) return kErrAccessDenied;
    ForgetDirNames();
  }
  removed = (isDir ? rmdir(host.c_str()) : unlink(host.c_str())) == 0;
  if (removed || errno == ENOENT) return kErrNone;
  return DosErrorOf(errno, kErrAccessDenied);
}

int Purge(std::string_view dosPath, bool trees, bool* found) {
  if (found) *found = false;
  Resolved r = Resolve(dosPath);
  if (r.Error) return r.Error;
  if (r.IsRoot || r.Last.empty()) return kErrAccessDenied;
  std::string upper = DosUpper(r.Last);
  DIR* d = opendir(r.HostParent.c_str());
  if (!d) return DosErrorOf(errno, kErrPathNotFound);
  std::vector<std::pair<std::string, bool>> doomed;
  while (dirent* e = readdir(d)) {
    std::optional<HostDosName> dos = DosNameOfHost(e->d_name);
    if (!dos || CompareFolded(dos->Dos, upper) != 0) continue;
    std::string_view name = e->d_name;
    std::string host = JoinHost(r.HostParent, name);
    struct stat st;
    if (CountedStat(host, st, false) != 0) continue;
    if (found) *found = true;
    if (trees || !S_ISDIR(st.st_mode)) doomed.emplace_back(host, S_ISDIR(st.st_mode));
  }
  closedir(d);
  int result = kErrNone;
  if (doomed.empty()) return result;
  NoteDirWillChange(r.HostParent);
  for (const auto& [host, isDir] : doomed) {
    bool removed = false;
    if (int err = RemoveHostEntry(host, isDir, removed); err == kErrNone) {
      // A name gone behind the program's back shows in the directory's change time.
      if (removed) NoteDirChanged(r.HostParent, {}, HostLeafOf(host));
      NoteWritten(host, false);
    } else if (result == kErrNone) {
      result = err;
    }
  }
  return result;
}

}  // namespace

int PurgeName(std::string_view dosPath) {
  return Purge(dosPath, false, nullptr);
}

int PurgeNameTree(std::string_view dosPath, bool& found) {
  return Purge(dosPath, true, &found);
}

int RenameFile(std::string_view oldPath, std::string_view newPath) {
  Resolved from;
  if (int err = Existing(oldPath, from)) return err;
  if (from.IsRoot) return kErrAccessDenied;
  Resolved to = Resolve(newPath);
  if (to.Error) return to.Error;
  if (to.Drive != from.Drive) return kErrNotSameDevice;
  if (to.Exists && to.Host == from.Host) return kErrNone;
  // DOS never replaces: a name already taken, even by something invisible, is refused.
  if (to.Exists || to.Blocked) return kErrAccessDenied;
  if (!ValidDosName(to.Last)) return kErrPathNotFound;
  const bool sameDir = from.HostParent == to.HostParent;
  NoteDirWillChange(from.HostParent);
  if (!sameDir) NoteDirWillChange(to.HostParent);
  if (RenameNoReplace(from.Host, to.Host) != 0) return DosErrorOf(errno, kErrAccessDenied);
  if (sameDir) {
    NoteDirChanged(to.HostParent, HostLeafOf(to.Host), HostLeafOf(from.Host));
  } else {
    NoteDirChanged(from.HostParent, {}, HostLeafOf(from.Host));
    NoteDirChanged(to.HostParent, HostLeafOf(to.Host));
  }
  NoteWritten(from.Host, false);
  NoteWritten(to.Host);
  return kErrNone;
}

int ReplaceFile(std::string_view oldPath, std::string_view newPath) {
  Resolved from;
  if (int err = Existing(oldPath, from)) return err;
  if (from.IsRoot || from.IsDir) return kErrAccessDenied;
  Resolved to = Resolve(newPath);
  if (to.Error) return to.Error;
  if (to.Drive != from.Drive) return kErrNotSameDevice;
  if (to.Exists && to.Host == from.Host) return kErrNone;
  // Only a file is replaced, and only one the program could delete.
  if (to.Blocked || (to.Exists && (to.IsDir || HostReadOnly(to.Host, to.St))))
    return kErrAccessDenied;
  struct stat st;
  if (!to.Exists && !ValidDosName(to.Last)) return kErrPathNotFound;
  if (!to.Exists && lstat(to.Host.c_str(), &st) == 0) return kErrAccessDenied;
  int fd = open(from.Host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return DosErrorOf(errno, kErrAccessDenied);
  int err = WriteOut(fd);
  close(fd);
  if (err != kErrNone) return err;
  const std::string_view leaf = HostLeafOf(to.Host);
  const bool sameDir = from.HostParent == to.HostParent;
  NoteDirWillChange(from.HostParent);
  if (!sameDir) NoteDirWillChange(to.HostParent);
  if (rename(from.Host.c_str(), to.Host.c_str()) != 0) return DosErrorOf(errno, kErrAccessDenied);
  // A name that was there stays: nothing is added for it.
  const std::string_view added = to.Exists ? std::string_view() : leaf;
  if (sameDir) {
    NoteDirChanged(to.HostParent, added, HostLeafOf(from.Host));
  } else {
    NoteDirChanged(from.HostParent, {}, HostLeafOf(from.Host));
    NoteDirChanged(to.HostParent, added);
    NoteWritten(from.Host, false);
  }
  return WriteOutDir(to.HostParent);
}

int GetFileStamp(std::string_view dosPath, std::uint32_t& stamp) {
  // Stays 0 when the lookup fails.
  stamp = 0;
  Resolved r;
  if (int err = Existing(dosPath, r)) return err;
  stamp = StampOfStat(r.St);
  return kErrNone;
}

int SetFileStamp(std::string_view dosPath, std::uint32_t stamp) {
  Resolved r;
  if (int err = Existing(dosPath, r)) return err;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; only the modification time is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = HostTimeOfStamp(stamp);
  if (utimensat(AT_FDCWD, r.Host.c_str(), times, 0) != 0)
    return DosErrorOf(errno, kErrAccessDenied);
  return kErrNone;
}
