// Conditions of the host that tests set up: a file-size limit standing in for
// a full disk, a lock held as another run would hold it, and file permissions
// that hold for root too.
#pragma once

#include <cstdint>
#include <string>

// While it lives, no file may grow beyond the given size (ulimit -f); a write
// past it fails as on a full disk instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

// An exclusive lock on a host file through a descriptor of its own, as a
// second run of the program holds it.
class HostLock {
 public:
  explicit HostLock(const std::string& hostPath);
  ~HostLock();
  HostLock(const HostLock&) = delete;
  HostLock& operator=(const HostLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// While it lives, file permissions hold for the calling thread (and threads
// it starts) even under root: the capabilities that let root open any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are out of its effective set. A user
// without them is refused as before. Dropped() is false when that failed.
class FilePermissionsHold {
 public:
  FilePermissionsHold();
  ~FilePermissionsHold();
  FilePermissionsHold(const FilePermissionsHold&) = delete;
  FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;
  bool Dropped() const { return dropped_; }

 private:
  std::uint32_t oldEffective_ = 0;
  bool dropped_ = false;
};
