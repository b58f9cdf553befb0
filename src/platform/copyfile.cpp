// The whole-file copy behind CopyFile: the kernel copies in place where the
// file system allows it, plain reads and writes otherwise. The copy grows
// under the run's temporary name and takes the real name only when complete
// and on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/writeout.h"

namespace {

bool WriteAll(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// Pieces small enough for a progress display to move; each is sent on to the
// disk as soon as it is written, so the copy is mostly there when it ends.
constexpr std::size_t kPiece = std::size_t{8} << 20;

// The piece just written at done - n, on its way to the disk; the progress.
void Written(int out, std::uint64_t& done, ssize_t n, std::uint64_t total,
             const CopyProgress& progress) {
  BeginWriteOut(out, static_cast<off_t>(done), n);
  done += static_cast<std::uint64_t>(n);
  if (progress) progress(done, total);
}

// 0, or the DOS code of the failed side.
int CopyData(int in, int out, std::uint64_t total, const CopyProgress& progress) {
  std::uint64_t done = 0;
  for (;;) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, kPiece, 0);
    if (n == 0) return kErrNone;
    if (n > 0) {
      Written(out, done, n, total, progress);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
        errno == EBADF)
      break;
    return DosErrorOf(errno, errno == EIO ? kErrDiskRead : kErrDiskWrite);
  }
  // The offsets have moved with whatever was already copied.
  std::vector<char> buffer(kPiece);
  for (;;) {
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kErrDiskRead;
    if (n == 0) return kErrNone;
    if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n)))
      return DosErrorOf(errno, kErrDiskWrite);
    Written(out, done, n, total, progress);
  }
}

}  // namespace

int CopyBeside(std::string_view dosSource, std::string_view dosDest, Text& temp,
               const CopyProgress& progress) {
  temp.clear();
  std::string from = HostPath(dosSource);
  std::string to = HostPath(dosDest);
  if (from.empty() || to.empty()) return kErrPathNotFound;

  // O_NONBLOCK: a FIFO under a listed name must not hang the open; it is
  // refused below like every other file that is not a regular one.
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return DosErrorOf(errno, kErrFileNotFound);
  struct stat source {};
  if (fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
    close(in);
    return kErrAccessDenied;
  }
  // The same file: nothing to copy, and nothing to replace.
  struct stat dest {};
  const bool destExists = stat(to.c_str(), &dest) == 0;
  if (destExists && dest.st_dev == source.st_dev && dest.st_ino == source.st_ino) {
    close(in);
    return kErrNone;
  }
  // Only a regular file may be replaced, and only one DOS lets the program
  // overwrite; a dangling link or a FIFO under the name is not written through.
  struct stat link {};
  if ((destExists && (!S_ISREG(dest.st_mode) || HostReadOnly(to, dest))) ||
      (!destExists && lstat(to.c_str(), &link) == 0)) {
    close(in);
    return kErrAccessDenied;
  }
  const Str<12> tempName = ProcessTempName();
  const std::string dir = HostParentOf(to);
  const std::string hostTemp = JoinHost(dir, tempName.sv());
  NoteDirWillChange(dir);
  // A leftover of an earlier run with this process number.
  if (unlink(hostTemp.c_str()) == 0) NoteDirChanged(dir, {}, tempName.sv());
  int out = open(hostTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
  if (out < 0) {
    // A missing directory on the way is DOS's "path not found".
    int err = errno == ENOENT ? kErrPathNotFound : DosErrorOf(errno, kErrAccessDenied);
    close(in);
    return err;
  }
  NoteDirChanged(dir, tempName.sv());
  // The copy replaces the file, so it takes over the permissions the file had.
  if (destExists) fchmod(out, dest.st_mode & 07777);
  int err = CopyData(in, out, static_cast<std::uint64_t>(source.st_size), progress);
  if (err == kErrNone) {
    struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    futimens(out, times);
  }
  if (close(out) != 0 && err == kErrNone) err = kErrDiskWrite;
  close(in);
  if (err != kErrNone) {
    unlink(hostTemp.c_str());
    NoteDirChanged(dir, {}, tempName.sv());
    return err;
  }
  std::size_t slash = dosDest.find_last_of("\\:");
  temp = Text(dosDest.substr(0, slash == std::string_view::npos ? 0 : slash + 1)) + tempName;
  return kErrNone;
}

int CopyHostFile(std::string_view dosSource, std::string_view dosDest,
                 const CopyProgress& progress) {
  Text temp;
  int err = CopyBeside(dosSource, dosDest, temp, progress);
  if (err != kErrNone || temp.empty()) return err;
  err = ReplaceFile(temp, dosDest);
  if (err != kErrNone) DeleteFile(temp);
  return err;
}
