// A whole file written beside its target and put in its place from the still
// open descriptor: the temporary name is looked up once and never reopened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/writeout.h"

namespace {

// 0, or the DOS code a refused target gives, as ReplaceFile refuses it.
int RefusedTarget(const Resolved& to) {
  if (to.Error) return to.Error;
  if (to.IsRoot || to.Blocked || (to.Exists && (to.IsDir || HostReadOnly(to.Host, to.St))))
    return kErrAccessDenied;
  if (to.Exists) return kErrNone;
  if (!ValidDosName(to.Last)) return kErrPathNotFound;
  // Something the program cannot see holds the name as written.
  struct stat st;
  return lstat(to.Host.c_str(), &st) == 0 ? kErrAccessDenied : kErrNone;
}

// Opens the temporary file as FileOpen creates one: a name already there in
// any case is truncated and used, never a second spelling made. -1 with err.
int OpenTemp(const Resolved& temp, int& err) {
  err = kErrNone;
  if (temp.Error) {
    err = temp.Error;
    return -1;
  }
  if (temp.Blocked || (temp.Exists && (temp.IsDir || HostReadOnly(temp.Host, temp.St)))) {
    err = kErrAccessDenied;
    return -1;
  }
  int fd = temp.Exists ? open(temp.Host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK)
                       : open(temp.Host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    err = DosErrorOf(errno, kErrAccessDenied);
    return -1;
  }
  struct stat st;
  if (temp.Exists && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    err = kErrAccessDenied;
    return -1;
  }
  if (temp.Exists) fcntl(fd, F_SETFL, 0);  // blocking from here on
  return fd;
}

// 0, or 101 when the bytes could not all be written, written out and closed.
int WriteAllOut(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return kErrDiskWrite;
    }
    done += static_cast<std::size_t>(n);
  }
  int err = WriteOut(fd);
  if (close(fd) != 0 && err == kErrNone) err = kErrDiskWrite;
  return err;
}

}  // namespace

int WriteFileReplacing(std::string_view dosPath, std::string_view bytes) {
  const std::size_t nameStart = dosPath.find_last_of("\\:") + 1;
  const Resolved temp =
      Resolve(std::string(dosPath.substr(0, nameStart)) + std::string(ProcessTempName()));
  // What the temporary name refuses comes first, as when it was opened first.
  if (temp.Error) return temp.Error;
  const Resolved to = Resolve(dosPath);
  const std::string& dir = temp.HostParent;
  const std::string_view tempLeaf = temp.Exists ? HostLeafOf(temp.Host) : std::string_view();
  // One change of the directory's names for the lookups: what the temporary
  // name adds, its rename or removal takes away again.
  NoteDirWillChange(dir);
  int err = kErrNone;
  const int fd = OpenTemp(temp, err);
  if (fd < 0) return err;
  err = RefusedTarget(to);
  if (err == kErrNone && to.HostParent != dir) err = kErrPathNotFound;
  if (err == kErrNone) {
    err = WriteAllOut(fd, bytes);
  } else {
    close(fd);
  }
  if (err == kErrNone && rename(temp.Host.c_str(), to.Host.c_str()) != 0)
    err = DosErrorOf(errno, kErrAccessDenied);
  if (err != kErrNone) {
    unlink(temp.Host.c_str());
    NoteDirChanged(dir, {}, tempLeaf);
    return err;
  }
  const std::string_view added = to.Exists ? std::string_view() : HostLeafOf(to.Host);
  NoteDirChanged(dir, added, to.Host == temp.Host ? std::string_view() : tempLeaf);
  return WriteOutDir(dir);
}
