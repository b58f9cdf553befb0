// DOS paths on the host: drive map, case-insensitive resolution, current directories.
#include <sys/stat.h>

#include "fs_scratch.h"

namespace {

// Fixture for the path tests: directories in mixed case, files that differ only in case, names too
// long or with too many dots for DOS, a linked directory, a FIFO and a dangling link. The tests
// look names up in this tree or map further drives into it.
class FsPaths : public FsScratch {
 protected:
  void SetUp() override {
    FsScratch::SetUp();
    MkDir("point/inbound");
    Put("point/inbound/file.zip", "z");
    MkDir("POINT2/Out");
    MkDir("case");
    Put("case/abc.txt", "lower");
    Put("case/ABC.TXT", "upper");
    Put("case/Abc.txt", "mixed");
    Put("case/xy.dat", "lower");
    Put("case/Xy.dat", "capital");
    Put("case/longfilename.txt", "");
    Put("case/two.dots.txt", "");
    std::filesystem::create_directory_symlink(At("point"), At("linked"));
    ASSERT_EQ(mkfifo(At("case/pipe.fif").c_str(), 0644), 0);
    std::filesystem::create_symlink(At("nowhere"), At("case/dead.lnk"));
  }
};

TEST_F(FsPaths, ResolvesComponentByComponent) {
  struct Case {
    const char* dos;
    const char* host;  // below root
  } cases[] = {
      {"C:\\POINT\\INBOUND\\FILE.ZIP", "point/inbound/file.zip"},
      {"c:\\point\\inbound\\file.zip", "point/inbound/file.zip"},
      {"C:\\Point\\Inbound\\", "point/inbound/"},
      {"C:\\POINT2\\OUT", "POINT2/Out"},
      {"C:\\LINKED\\INBOUND\\FILE.ZIP", "linked/inbound/file.zip"},
      // Names that differ only in case: exact spelling, else upper case, else byte order.
      {"C:\\CASE\\abc.txt", "case/abc.txt"},
      {"C:\\CASE\\Abc.txt", "case/Abc.txt"},
      {"C:\\CASE\\aBc.TxT", "case/ABC.TXT"},
      {"C:\\CASE\\XY.DAT", "case/Xy.dat"},
      // New last names are kept as written; missing directories too.
      {"C:\\POINT\\New.Txt", "point/New.Txt"},
      {"C:\\NODIR\\X.TXT", "NODIR/X.TXT"},
      {"C:\\POINT\\.\\INBOUND\\..\\INBOUND\\FILE.ZIP", "point/inbound/file.zip"},
      {"C:\\..\\..\\POINT", "point"},
  };
  // For aBc.TxT no exact spelling exists, so the upper-case ABC.TXT wins. For XY.DAT neither an
  // exact nor an upper-case name exists, and Xy.dat comes first because y (79h) is the first
  // difference only after X (58h) has sorted before x (78h). A link on the way keeps its own name,
  // and going up from the root stays there.
  for (const Case& c : cases) EXPECT_EQ(HostPath(c.dos), At(c.host)) << c.dos;
  // An unmapped drive has no host path, which the empty string reports.
  EXPECT_EQ(HostPath("Q:\\X.TXT"), "");
}

TEST_F(FsPaths, OnlyFilesAndDirectoriesWithDosNamesExist) {
  std::uint8_t attr = 0;
  struct Case {
    const char* dos;
    int error;
  } cases[] = {
      {"C:\\CASE\\ABC.TXT", 0},
      {"C:\\POINT", 0},
      {"C:\\POINT\\.", 0},
      {"C:\\CASE\\LONGFILENAME.TXT", kErrFileNotFound},
      {"C:\\CASE\\TWO.DOTS.TXT", kErrFileNotFound},
      {"C:\\CASE\\PIPE.FIF", kErrFileNotFound},
      {"C:\\CASE\\DEAD.LNK", kErrFileNotFound},
      {"C:\\NODIR\\X.TXT", kErrPathNotFound},
      {"C:\\CASE\\ABC.TXT\\X", kErrPathNotFound},
      {"Q:\\X.TXT", kErrPathNotFound},
  };
  // The code tells where the lookup failed: a bad last name gives file not found, while a missing
  // directory, a file used as a directory or an unmapped drive gives path not found.
  for (const Case& c : cases) EXPECT_EQ(GetFileAttr(c.dos, attr), c.error) << c.dos;
}

// Each drive remembers its own directory, and the process's working directory follows the current
// drive. Drives are numbered from A as 1, so C is 3 and D is 4.
TEST_F(FsPaths, RelativePathsFollowEachDrivesCurrentDirectory) {
  MkDir("d/sub");
  FsStart("C=" + root + ";D=" + At("d"), "", root);
  EXPECT_EQ(GetCurDir().str(), "C:\\");
  ASSERT_EQ(ChDir("c:\\point"), 0);
  EXPECT_EQ(GetCurDir().str(), "C:\\POINT");
  EXPECT_EQ(HostPath("INBOUND\\FILE.ZIP"), At("point/inbound/file.zip"));
  EXPECT_EQ(HostPath("..\\CASE"), At("case"));
  EXPECT_EQ(HostPath("\\CASE"), At("case"));
  EXPECT_EQ(std::filesystem::current_path(), At("point"));

  ASSERT_EQ(ChDir("D:\\SUB"), 0);
  EXPECT_EQ(CurrentDrive(), 4);
  EXPECT_EQ(GetCurDir(3).str(), "C:\\POINT");
  // Without a backslash after the colon the path starts from the directory C: remembers, C:\POINT,
  // although D: is current.
  EXPECT_EQ(HostPath("C:INBOUND"), At("point/inbound"));
  EXPECT_EQ(std::filesystem::current_path(), At("d/sub"));
  ASSERT_EQ(SetCurrentDrive(3), 0);
  EXPECT_EQ(GetCurDir().str(), "C:\\POINT");
  EXPECT_EQ(std::filesystem::current_path(), At("point"));

  EXPECT_EQ(ChDir("C:\\CASE\\ABC.TXT"), kErrPathNotFound);
  EXPECT_EQ(ChDir("C:\\NODIR"), kErrPathNotFound);
  EXPECT_EQ(ChDir("Q:\\"), kErrPathNotFound);
  EXPECT_EQ(SetCurrentDrive(17), kErrInvalidDrive);
  // None of the four refused changes above may disturb the current drive or its directory.
  EXPECT_EQ(GetCurDir().str(), "C:\\POINT");
}

TEST_F(FsPaths, StartsInTheWorkingDirectoryOrInProgramDir) {
  // The arguments are the drive map, the program directory and the host working directory. With an
  // empty program directory, the program path comes from the working directory.
  FsStart("C=" + root, "", At("point/inbound"));
  EXPECT_EQ(GetCurDir().str(), "C:\\POINT\\INBOUND");
  EXPECT_EQ(ProgramPath().str(), "C:\\POINT\\INBOUND\\KELDRIN.EXE");

  // With both given, they stay apart: the program path follows the program directory, the current
  // directory follows the working directory.
  FsStart("C=" + root, "c:\\point", At("point/inbound"));
  EXPECT_EQ(ProgramPath().str(), "C:\\POINT\\KELDRIN.EXE");
  EXPECT_EQ(GetCurDir().str(), "C:\\POINT\\INBOUND");

  // Outside every mapped drive the program starts in ProgramDir.
  FsStart("D=" + At("point"), "D:\\INBOUND\\", "/");
  EXPECT_EQ(ProgramPath().str(), "D:\\INBOUND\\KELDRIN.EXE");
  EXPECT_EQ(CurrentDrive(), 4);
  EXPECT_EQ(GetCurDir().str(), "D:\\INBOUND");
  EXPECT_EQ(std::filesystem::current_path(), At("point/inbound"));
  EXPECT_FALSE(DriveExists(3));

  // A working directory without a DOS name is not a DOS directory.
  MkDir("Long Directory");
  // The name has a space and 14 characters, more than the eight DOS allows, so both the current
  // directory and the program path fall back to the drive's root.
  FsStart("C=" + root, "", At("Long Directory"));
  EXPECT_EQ(GetCurDir().str(), "C:\\");
  EXPECT_EQ(ProgramPath().str(), "C:\\KELDRIN.EXE");
}

TEST_F(FsPaths, MappedDrivesAreFixedAndOwnTheirLetter) {
  // The map accepts blanks around its parts and a drive letter in lower case.
  FsStart("C=" + root + "; d = " + At("point"), "", root);
  for (int drive : {3, 4}) {
    // Both results start at values the calls must change, so a call that succeeds without setting
    // them is noticed.
    bool removable = true;
    int letter = -1;
    EXPECT_TRUE(DriveExists(drive));
    EXPECT_EQ(IoctlIsRemovable(drive, removable), 0);
    EXPECT_FALSE(removable);
    EXPECT_EQ(IoctlLogicalDrive(drive, letter), 0);
    EXPECT_EQ(letter, 0);
  }
  bool removable = false;
  EXPECT_FALSE(DriveExists(1));
  EXPECT_NE(IoctlIsRemovable(1, removable), 0);
  EXPECT_EQ(HostPath("D:\\INBOUND\\FILE.ZIP"), At("point/inbound/file.zip"));
}

TEST_F(FsPaths, AMissingDriveRootIsNotReady) {
  // Mapping a missing directory is accepted at the start, and the error appears on first use. Even
  // a Create reports the drive as not ready.
  FsStart("C=" + root + ";E=" + At("gone"), "", root);
  std::uint8_t attr = 0;
  EXPECT_EQ(GetFileAttr("E:\\X.TXT", attr), kErrDriveNotReady);
  DosFile f;
  EXPECT_EQ(FileOpen(f, "E:\\X.TXT", FileMode::Create), kErrDriveNotReady);
}

// The tail leaves out the program's own name, joins the arguments with one space and keeps their
// case. A variable that is not set reads as an empty string.
TEST(FsCommandLine, TailAndEnvironment) {
  char a0[] = "keldrin", a1[] = "-auto", a2[] = "-BLIND";
  char* argv[] = {a0, a1, a2};
  FsSetCommandLine(JoinArguments(3, argv));
  EXPECT_EQ(CommandTail().str(), "-auto -BLIND");
  setenv("KD_TEST_VALUE", "x y", 1);
  EXPECT_EQ(GetEnv("KD_TEST_VALUE"), "x y");
  EXPECT_EQ(GetEnv("KD_TEST_UNSET_VALUE"), "");
}

}  // namespace
