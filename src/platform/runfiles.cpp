// What one run owns beside its files: the lock that keeps a second run of the
// same installation waiting, and the name of its temporary files.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"

namespace {

struct HeldLock {
  int Fd;
  dev_t Dev;
  ino_t Ino;
};
std::vector<HeldLock> gLocks;

constexpr std::string_view kTempPrefix = "KD";
constexpr std::string_view kTempExtension = ".$$$";
constexpr int kTempDigits = 6;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int LockFile(std::string_view dosPath) {
  Resolved r = Resolve(dosPath);
  if (r.Error) return r.Error;
  if (r.Exists && r.IsDir) return kErrAccessDenied;
  if (!r.Exists && (r.Blocked || !ValidDosName(r.Last))) return kErrAccessDenied;
  int fd = open(r.Host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) fd = open(r.Host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return DosErrorOf(errno, kErrAccessDenied);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kErrAccessDenied;
  }
  for (const HeldLock& held : gLocks) {
    if (held.Dev == st.st_dev && held.Ino == st.st_ino) {
      close(fd);
      return kErrNone;
    }
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno == EWOULDBLOCK ? kErrSharingViolation : DosErrorOf(errno, kErrAccessDenied);
    close(fd);
    return err;
  }
  gLocks.push_back({fd, st.st_dev, st.st_ino});
  return kErrNone;
}

void ReleaseLocks() {
  for (const HeldLock& held : gLocks) close(held.Fd);
  gLocks.clear();
}

Str<12> ProcessTempName() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(getpid()) & 0xFFFFFFu);
  return Str<12>(std::string(kTempPrefix) + digits + std::string(kTempExtension));
}

bool IsStaleTempName(std::string_view name) {
  if (name.size() != kTempPrefix.size() + kTempDigits + kTempExtension.size() ||
      !name.starts_with(kTempPrefix) || !name.ends_with(kTempExtension))
    return false;
  unsigned pid = 0;
  for (std::size_t i = kTempPrefix.size(); i < kTempPrefix.size() + kTempDigits; ++i) {
    int d = HexDigit(name[i]);
    if (d < 0) return false;
    pid = pid * 16 + static_cast<unsigned>(d);
  }
  // At start nothing of this run exists yet: a name with its own number was
  // left by an earlier run that had the same process number.
  if (pid == static_cast<unsigned>(getpid())) return true;
  if (pid == 0) return true;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
