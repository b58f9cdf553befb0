// DOS files on host file descriptors: text lines, blocks, stamps.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fs_internal.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

constexpr char kCtrlZ = 0x1A;

// Never destroyed: a DosFile of static storage (KELDRIN.AUT) closes in its
// destructor after main, when a list of static storage could already be gone.
std::vector<DosFile*>& OpenFiles() {
  static auto* list = new std::vector<DosFile*>;
  return *list;
}

void Forget(DosFile& f) {
  std::vector<DosFile*>& open = OpenFiles();
  open.erase(std::remove(open.begin(), open.end(), &f), open.end());
}

// Writes what is buffered; 0 or the errno of the failure. The buffer is empty afterwards.
int WritePending(DosFile& f) {
  std::size_t done = 0;
  int err = 0;
  while (done < f.WriteBuf.size()) {
    ssize_t n = write(f.Handle, f.WriteBuf.data() + done, f.WriteBuf.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  f.WriteBuf.clear();
  return err;
}

void FlushOrHalt(DosFile& f) {
  if (!f.WriteBuf.empty() && WritePending(f) != 0) Halt(kErrDiskWrite);
}

// Gives back what was read ahead, so the descriptor stands at FilePos.
void DropReadAhead(DosFile& f) {
  if (f.BufEnd > f.BufPos) lseek(f.Handle, -static_cast<off_t>(f.BufEnd - f.BufPos), SEEK_CUR);
  f.BufPos = f.BufEnd = 0;
}

void RequireOpen(const DosFile& f) {
  if (f.Handle < 0) Halt(kErrFileNotOpen);
}

void RequireWritable(DosFile& f) {
  RequireOpen(f);
  if (f.Mode == FileMode::Read) Halt(kErrAccessDenied);
  DropReadAhead(f);
}

// Refills the read buffer; false at the end of the file.
bool Fill(DosFile& f) {
  FlushOrHalt(f);
  f.BufPos = f.BufEnd = 0;
  for (;;) {
    ssize_t n = read(f.Handle, f.Buf, sizeof f.Buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Halt(kErrDiskRead);
    f.BufEnd = static_cast<std::size_t>(n);
    return n > 0;
  }
}

int ApplyStamp(DosFile& f) {
  if (!f.StampSet) return 0;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = HostTimeOfStamp(f.PendingStamp);
  return futimens(f.Handle, times) == 0 ? 0 : errno;
}

// Closes without raising; 0 or the first errno.
int CloseQuietly(DosFile& f) {
  if (f.Handle < 0) return 0;
  if (f.Mode != FileMode::Read) NoteWritten(f.Host);
  int err = WritePending(f);
  int stampErr = ApplyStamp(f);
  if (close(f.Handle) != 0 && !err) err = errno;
  if (!err) err = stampErr;
  Forget(f);
  f.Handle = -1;
  f.BufPos = f.BufEnd = 0;
  f.StampSet = false;
  f.PendingStamp = 0;
  f.SawCtrlZ = false;
  f.Blocks = false;
  return err;
}

std::uint32_t Clamp32(off_t v) {
  return v >= static_cast<off_t>(0xFFFFFFFFLL) ? 0xFFFFFFFFu
                                               : static_cast<std::uint32_t>(std::max<off_t>(v, 0));
}

// A text appended to goes on at its Ctrl-Z, as DOS editors leave one at the end.
void CutTrailingCtrlZ(int fd) {
  off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return;
  off_t from = std::max<off_t>(0, size - 128);
  char tail[128];
  ssize_t n = pread(fd, tail, static_cast<std::size_t>(size - from), from);
  if (n <= 0) return;
  const void* z = std::memchr(tail, kCtrlZ, static_cast<std::size_t>(n));
  if (!z) return;
  off_t at = from + (static_cast<const char*>(z) - tail);
  if (ftruncate(fd, at) == 0) lseek(fd, at, SEEK_SET);
}

}  // namespace

DosFile::~DosFile() {
  CloseQuietly(*this);
}

int FileOpen(DosFile& f, std::string_view dosPath, FileMode mode) {
  CloseQuietly(f);
  f.SawCtrlZ = false;
  f.Blocks = false;
  f.WriteBuf.clear();
  Resolved r = Resolve(dosPath);
  if (r.Error) return r.Error;
  if (r.Exists && r.IsDir) return kErrAccessDenied;
  int fd = -1;
  int flags = 0;
  bool madeHere = false;  // a new regular file of our own, opened blocking
  if (mode == FileMode::Create) {
    // Never a second name that differs only in case, never through what is not a file.
    if (r.Blocked) return kErrAccessDenied;
    if (!r.Exists) {
      if (!ValidDosName(r.Last)) return kErrPathNotFound;
      NoteDirWillChange(r.HostParent);
      fd = open(r.Host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) NoteDirChanged(r.HostParent, HostLeafOf(r.Host));
      madeHere = fd >= 0;
    } else {
      if (HostReadOnly(r.Host, r.St)) return kErrAccessDenied;
      flags = O_RDWR | O_TRUNC | O_CLOEXEC | O_NONBLOCK;
      fd = open(r.Host.c_str(), flags);
    }
  } else {
    if (!r.Exists) return kErrFileNotFound;
    bool reading = mode == FileMode::Read || mode == FileMode::ReadOwnFile;
    if (!reading && HostReadOnly(r.Host, r.St)) return kErrAccessDenied;
    flags = (reading ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    if (mode == FileMode::ReadOwnFile) flags |= O_NOFOLLOW;
    // Appends go to the end also when another program appends at the same time.
    if (mode == FileMode::Append) flags |= O_APPEND;
    fd = open(r.Host.c_str(), flags);
    if (fd < 0 && mode == FileMode::ReadOwnFile && errno == ELOOP) return kErrAccessDenied;
  }
  if (fd < 0) return DosErrorOf(errno, kErrAccessDenied);
  struct stat st;
  bool refused = !madeHere && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
                               (mode == FileMode::ReadOwnFile && st.st_nlink != 1));
  if (refused) {
    close(fd);
    return kErrAccessDenied;
  }
  if (mode == FileMode::ReadOwnFile) mode = FileMode::Read;
  // The status flags are the ones just opened with: no F_GETFL to learn them.
  if (!madeHere) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  f.Handle = fd;
  f.OpenLength = madeHere ? 0 : static_cast<std::uint64_t>(st.st_size);
  f.Mode = mode;
  f.Host = r.Host;
  if (mode == FileMode::Append) CutTrailingCtrlZ(fd);
  OpenFiles().push_back(&f);
  ++HostCalls.Opens;
  return kErrNone;
}

bool FileIsOpen(const DosFile& f) {
  return f.Handle >= 0;
}

void FileClose(DosFile& f) {
  if (CloseQuietly(f) != 0) Halt(kErrDiskWrite);
}

bool FileEof(DosFile& f) {
  RequireOpen(f);
  if (!f.Blocks && f.SawCtrlZ) return true;
  if (f.BufPos < f.BufEnd || Fill(f)) return !f.Blocks && f.Buf[f.BufPos] == kCtrlZ;
  return true;
}

std::size_t ReadLine(DosFile& f, char* dest, std::size_t maxLen) {
  RequireOpen(f);
  std::size_t n = 0;
  while (!f.SawCtrlZ) {
    if (f.BufPos >= f.BufEnd && !Fill(f)) break;
    char c = f.Buf[f.BufPos];
    if (c == kCtrlZ) {
      f.SawCtrlZ = true;
      break;
    }
    ++f.BufPos;
    if (c == '\n') break;
    if (c == '\r') {
      if ((f.BufPos < f.BufEnd || Fill(f)) && f.Buf[f.BufPos] == '\n') ++f.BufPos;
      break;
    }
    // Past maxLen the rest of the line is read and dropped.
    if (n < maxLen) dest[n++] = c;
  }
  return n;
}

void WriteText(DosFile& f, std::string_view text) {
  RequireWritable(f);
  f.WriteBuf.append(text);
  if (f.WriteBuf.size() >= sizeof f.Buf) FlushOrHalt(f);
}

void WriteLine(DosFile& f, std::string_view text) {
  WriteText(f, text);
  WriteText(f, "\r\n");
}

std::size_t BlockRead(DosFile& f, void* dest, std::size_t count) {
  RequireOpen(f);
  f.Blocks = true;
  FlushOrHalt(f);
  char* out = static_cast<char*>(dest);
  std::size_t done = std::min(count, f.BufEnd - f.BufPos);
  std::memcpy(out, f.Buf + f.BufPos, done);
  f.BufPos += done;
  while (done < count) {
    ssize_t n = read(f.Handle, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Halt(kErrDiskRead);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

int BlockReadAt(const DosFile& f, std::uint64_t at, void* dest, std::size_t count,
                std::size_t& got) {
  got = 0;
  if (f.Handle < 0) return kErrFileNotOpen;
  char* out = static_cast<char*>(dest);
  while (got < count) {
    ssize_t n = pread(f.Handle, out + got, count - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kErrDiskRead;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return kErrNone;
}

void BlockWrite(DosFile& f, const void* src, std::size_t count) {
  RequireWritable(f);
  f.Blocks = true;
  f.WriteBuf.append(static_cast<const char*>(src), count);
  FlushOrHalt(f);
}

void FileSeek(DosFile& f, std::uint32_t bytePos) {
  RequireOpen(f);
  f.Blocks = true;
  FlushOrHalt(f);
  f.BufPos = f.BufEnd = 0;
  f.SawCtrlZ = false;
  if (lseek(f.Handle, static_cast<off_t>(bytePos), SEEK_SET) < 0) Halt(kErrDiskRead);
}

std::uint32_t FilePos(DosFile& f) {
  RequireOpen(f);
  off_t at = lseek(f.Handle, 0, SEEK_CUR);
  if (at < 0) Halt(kErrDiskRead);
  return Clamp32(at - static_cast<off_t>(f.BufEnd - f.BufPos) +
                 static_cast<off_t>(f.WriteBuf.size()));
}

std::uint32_t FileSize(DosFile& f) {
  RequireOpen(f);
  FlushOrHalt(f);
  struct stat st;
  if (fstat(f.Handle, &st) != 0) Halt(kErrDiskRead);
  return Clamp32(st.st_size);
}

std::uint64_t HostFileLength(DosFile& f) {
  RequireOpen(f);
  // A file only read keeps the length its opening saw.
  if (f.Mode == FileMode::Read) return f.OpenLength;
  struct stat st;
  if (fstat(f.Handle, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void FileTruncate(DosFile& f) {
  RequireWritable(f);
  FlushOrHalt(f);
  off_t at = lseek(f.Handle, 0, SEEK_CUR);
  if (at < 0 || ftruncate(f.Handle, at) != 0) Halt(kErrDiskWrite);
}

std::uint32_t GetFileTime(DosFile& f) {
  RequireOpen(f);
  if (f.StampSet) return f.PendingStamp;
  FlushOrHalt(f);
  struct stat st;
  if (fstat(f.Handle, &st) != 0) Halt(kErrDiskRead);
  return StampOfStat(st);
}

void SetFileTime(DosFile& f, std::uint32_t stamp) {
  RequireOpen(f);
  // Kept until the close, so later writes do not move the stamp.
  f.PendingStamp = stamp;
  f.StampSet = true;
  FlushOrHalt(f);
  ApplyStamp(f);
}

namespace {

// What the program wrote since the last disk reset: files and the directories
// whose names changed. Past a few dozen their file systems are synced whole.
constexpr std::size_t kMaxWritten = 64;
bool gWrittenOverflow = false;

// Never destroyed, like the list of open files: KELDRIN.AUT's DosFile notes
// its close after main.
std::vector<std::string>& Written() {
  static auto* list = new std::vector<std::string>;
  return *list;
}

void SyncPath(const std::string& host, bool wholeFileSystem) {
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  if (wholeFileSystem)
    syncfs(fd);
  else
    fsync(fd);
  close(fd);
}

}  // namespace

void NoteWritten(const std::string& hostPath, bool contents) {
  for (const std::string& path : {contents ? hostPath : std::string(), HostParentOf(hostPath)}) {
    if (path.empty()) continue;
    std::vector<std::string>& written = Written();
    if (std::find(written.begin(), written.end(), path) != written.end()) continue;
    if (written.size() >= kMaxWritten) {
      gWrittenOverflow = true;
      continue;
    }
    written.push_back(path);
  }
}

void DiskReset() {
  for (DosFile* f : OpenFiles()) {
    if (f->Mode == FileMode::Read) continue;
    WritePending(*f);
    fsync(f->Handle);
  }
  if (!gWrittenOverflow) {
    for (const std::string& path : Written()) SyncPath(path, false);
  } else {
    // Too many to name: one syncfs per file system they and the drives lie on.
    std::vector<std::string> paths = Written();
    for (int d = 1; d <= 26; ++d)
      if (Drives[d].Mapped) paths.push_back(Drives[d].Root);
    std::vector<dev_t> done;
    for (const std::string& path : paths) {
      struct stat st;
      if (stat(path.c_str(), &st) != 0) continue;
      if (std::find(done.begin(), done.end(), st.st_dev) != done.end()) continue;
      done.push_back(st.st_dev);
      SyncPath(path, true);
    }
  }
  Written().clear();
  gWrittenOverflow = false;
}

void FsCloseAll() {
  while (!OpenFiles().empty()) CloseQuietly(*OpenFiles().back());
  ReleaseLocks();
}

int AppendWhole(std::string_view dosPath, std::string_view bytes) {
  DosFile f;
  bool created = false;
  int err = FileOpen(f, dosPath, FileMode::Append);
  if (err == kErrFileNotFound) {
    err = FileOpen(f, dosPath, FileMode::Create);
    created = err == kErrNone;
  }
  if (err) return err;
  struct stat st;
  if (fstat(f.Handle, &st) != 0) return kErrDiskRead;
  f.WriteBuf.assign(bytes);
  if (int failed = WritePending(f)) {
    // No torn entry stays for the next reader.
    bool cut = created ? unlink(f.Host.c_str()) == 0 : ftruncate(f.Handle, st.st_size) == 0;
    (void)cut;
    CloseQuietly(f);
    return DosErrorOf(failed, kErrDiskWrite);
  }
  return CloseQuietly(f) == 0 ? kErrNone : kErrDiskWrite;
}
