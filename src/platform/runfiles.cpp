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

// "_" and the process number in seven decimal digits: a name without letters
// has no twin that differs in case, so looking it up is one stat however many
// names its directory holds. Earlier versions wrote "KD" and six hexadecimal
// digits; a leftover of theirs still goes.
constexpr std::string_view kTempPrefix = "_";
constexpr int kTempDigits = 7;
constexpr std::string_view kOldTempPrefix = "KD";
constexpr int kOldTempDigits = 6;
constexpr std::string_view kTempExtension = ".$$$";

int DigitOf(char c, unsigned base) {
  int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

// The process number in a temporary name of one form; false for another name.
bool TempNameProcess(std::string_view name, std::string_view prefix, int digits, unsigned base,
                     unsigned& pid) {
  if (name.size() != prefix.size() + static_cast<std::size_t>(digits) + kTempExtension.size() ||
      !name.starts_with(prefix) || !name.ends_with(kTempExtension))
    return false;
  pid = 0;
  for (std::size_t i = prefix.size(); i < prefix.size() + static_cast<std::size_t>(digits); ++i) {
    int d = DigitOf(name[i], base);
    if (d < 0) return false;
    pid = pid * base + static_cast<unsigned>(d);
  }
  return true;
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
  // Linux process numbers stay below 2^22, well within seven digits.
  std::snprintf(digits, sizeof digits, "%07u", static_cast<unsigned>(getpid()) % 10000000u);
  return Str<12>(std::string(kTempPrefix) + digits + std::string(kTempExtension));
}

bool IsStaleTempName(std::string_view name) {
  unsigned pid = 0;
  if (!TempNameProcess(name, kTempPrefix, kTempDigits, 10, pid) &&
      !TempNameProcess(name, kOldTempPrefix, kOldTempDigits, 16, pid))
    return false;
  // At start nothing of this run exists yet: a name with its own number was
  // left by an earlier run that had the same process number.
  if (pid == static_cast<unsigned>(getpid())) return true;
  if (pid == 0) return true;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
