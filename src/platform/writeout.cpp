#include "platform/writeout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

int WriteOut(int fd) {
  if (fsync(fd) == 0) return kErrNone;
  // Nothing to wait for where the file system keeps nothing back (or is read-only).
  if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return kErrNone;
  return kErrDiskWrite;
}

int WriteOutDir(const std::string& hostDir) {
  int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory the program may write to but not read cannot be opened to be
  // written out; its names still reach the disk with the file system's next commit.
  if (fd < 0) return kErrNone;
  int err = WriteOut(fd);
  close(fd);
  return err;
}

void BeginWriteOut(int fd, off_t from, off_t count) {
  sync_file_range(fd, from, count, SYNC_FILE_RANGE_WRITE);
}
