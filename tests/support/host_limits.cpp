/*
 * Sets up a host condition in a constructor and undoes it in the destructor, so it ends with the
 * scope.
 */
#include "host_limits.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  oldLimit_ = old.rlim_cur;
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit low = old;
  // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit again.
  low.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &low);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  old.rlim_cur = oldLimit_;
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler_);
}

HostLock::HostLock(const std::string& hostPath) {
  fd_ = open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

HostLock::~HostLock() {
  if (fd_ >= 0) close(fd_);
}
