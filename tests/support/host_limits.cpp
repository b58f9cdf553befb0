/*
 * Changes a condition of the host for the life of an object: the constructor sets the limit, lock
 * or capability set, and the destructor undoes it from what the constructor saved.
 */
#include "host_limits.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  oldLimit_ = old.rlim_cur;
  // Ignored before the limit drops, since the signal would otherwise end the process at the first
  // write past it.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit low = old;
  // Only the soft limit moves; with the hard limit untouched the destructor may raise it again
  // without privileges.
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
  // Without LOCK_NB the call would wait for the other holder. A refused lock leaves -1, so Held()
  // is false.
  if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

HostLock::~HostLock() {
  if (fd_ >= 0) close(fd_);
}

namespace {

// The raw calls: the C library has no wrapper and libcap is not needed for two bits.
bool Capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

constexpr std::uint32_t kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);  // both in the first word

}  // namespace

FilePermissionsHold::FilePermissionsHold() {
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (!Capabilities(data, false)) return;
  oldEffective_ = data[0].effective;
  // The permitted set keeps both bits, which is what allows the destructor to make them effective
  // again.
  data[0].effective &= ~kOverrides;
  dropped_ = Capabilities(data, true);
}

FilePermissionsHold::~FilePermissionsHold() {
  if (!dropped_) return;
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (!Capabilities(data, false)) return;
  data[0].effective = oldEffective_;
  Capabilities(data, true);
}
