// DOS error codes of file operations, and the program end they lead to.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "fs_scratch.h"

namespace {

// Fixture for the error-code tests: one root with a plain file, a read-only file, a directory and
// a FIFO. The host names are lower case while the tests ask in upper case, so a case-insensitive
// lookup comes before the expected error.
class FsErrors : public FsScratch {
 protected:
  void SetUp() override {
    FsScratch::SetUp();
    Put("plain.txt", "x");
    Put("ro.txt", "r");
    chmod(At("ro.txt").c_str(), 0444);
    MkDir("sub");
    ASSERT_EQ(mkfifo(At("pipe.fif").c_str(), 0644), 0);
  }
};

// Turns a halt into a value: a ProgramExit thrown by the action gives its code, and -1 means the
// action returned normally. Other exceptions pass through.
int HaltCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramExit& e) {
    return e.Code;
  }
  return -1;
}

TEST_F(FsErrors, OpenReportsDosCodes) {
  struct Case {
    const char* dos;
    FileMode mode;
    int error;
  } cases[] = {
      {"C:\\PLAIN.TXT", FileMode::Read, 0},
      {"C:\\RO.TXT", FileMode::Read, 0},
      {"C:\\NONE.TXT", FileMode::Read, kErrFileNotFound},
      {"C:\\NONE.TXT", FileMode::ReadWrite, kErrFileNotFound},
      {"C:\\NONE.TXT", FileMode::Append, kErrFileNotFound},
      {"C:\\NODIR\\X.TXT", FileMode::Read, kErrPathNotFound},
      {"C:\\NODIR\\X.TXT", FileMode::Create, kErrPathNotFound},
      {"C:\\PLAIN.TXT\\X.TXT", FileMode::Create, kErrPathNotFound},
      {"Q:\\X.TXT", FileMode::Read, kErrPathNotFound},
      {"C:\\SUB", FileMode::Read, kErrAccessDenied},
      {"C:\\SUB", FileMode::Create, kErrAccessDenied},
      {"C:\\RO.TXT", FileMode::ReadWrite, kErrAccessDenied},
      {"C:\\RO.TXT", FileMode::Create, kErrAccessDenied},
      {"C:\\RO.TXT", FileMode::Append, kErrAccessDenied},
      // A FIFO is invisible, so opening it can never wait for a writer.
      {"C:\\PIPE.FIF", FileMode::Read, kErrFileNotFound},
  };
  // A refused open must also leave the DosFile closed, so the error code and FileIsOpen are
  // checked as a pair.
  for (const Case& c : cases) {
    DosFile f;
    EXPECT_EQ(FileOpen(f, c.dos, c.mode), c.error) << c.dos << " mode " << int(c.mode);
    EXPECT_EQ(FileIsOpen(f), c.error == 0);
  }
  // The refused Create on RO.TXT must not have emptied the file on its way to the error.
  EXPECT_EQ(Get("ro.txt"), "r");
}

TEST_F(FsErrors, MisuseOfAFileHalts) {
  DosFile f;
  char buf[4];
  EXPECT_EQ(HaltCode([&] { ReadLine(f, buf, 4); }), kErrFileNotOpen);
  EXPECT_EQ(HaltCode([&] { WriteLine(f, "x"); }), kErrFileNotOpen);
  EXPECT_EQ(HaltCode([&] { FileSize(f); }), kErrFileNotOpen);
  ASSERT_EQ(FileOpen(f, "C:\\PLAIN.TXT", FileMode::Read), 0);
  // A file opened for Read is open but not writable, so the halt carries another code than the one
  // for a closed file.
  EXPECT_EQ(HaltCode([&] { WriteLine(f, "x"); }), kErrAccessDenied);
  FileClose(f);
  EXPECT_EQ(HaltCode([&] { FileEof(f); }), kErrFileNotOpen);
  EXPECT_EQ(Get("plain.txt"), "x");
}

TEST_F(FsErrors, TooManyOpenFiles) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  // Only the soft limit is lowered, so the old value can be put back without privileges. With 64
  // descriptors the opens fail before the loop's bound of 100, which only stops a run where the
  // limit has no effect.
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<std::unique_ptr<DosFile>> files;
  int err = 0;
  while (err == 0 && files.size() < 100) {
    files.push_back(std::make_unique<DosFile>());
    err = FileOpen(*files.back(), "C:\\PLAIN.TXT", FileMode::Read);
  }
  files.clear();
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(err, kErrTooManyFiles);
}

TEST_F(FsErrors, AFullDiskIsAWriteError) {
  // A file-size limit stands in for a full disk: the write fails the same way.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit low = old;
  low.rlim_cur = 1000;
  // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error code instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  DosFile f;
  int code = -1;
  if (FileOpen(f, "C:\\FULL.TXT", FileMode::Create) == 0) {
    // Each line is 12 bytes with its CR LF, so 83 lines (996 bytes) fit and the 84th crosses the
    // limit of 1000. The close belongs inside the action because buffered text may reach the disk
    // only then.
    code = HaltCode([&] {
      for (int i = 0; i < 200; ++i) WriteLine(f, "0123456789");
      FileClose(f);
    });
  }
  FileClose(f);  // nothing left to write, so no second halt
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(code, kErrDiskWrite);
  EXPECT_FALSE(FileIsOpen(f));
}

// Must returns on kErrNone and otherwise throws ProgramExit with the code and a nonzero address.
// Halt throws as well, even for a normal end.
TEST(ProgramEnd, HaltAndMust) {
  EXPECT_NO_THROW(Must(kErrNone));
  try {
    Must(kErrPathNotFound);
    FAIL() << "Must did not end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, kErrPathNotFound);
    EXPECT_NE(e.Address, 0u);
  }
  try {
    Halt(kExitNormal);
    FAIL() << "Halt returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code, kExitNormal);
  }
}

}  // namespace
