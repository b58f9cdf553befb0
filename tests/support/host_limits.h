// Conditions of the host that tests set up: a file-size limit standing in for
// a full disk, and a lock held as another run would hold it.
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
