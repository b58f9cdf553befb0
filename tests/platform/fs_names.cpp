// Which host name a DOS name stands for among case twins, and that the answer
// follows changes made by the program and behind its back.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "fs_scratch.h"

namespace {

class FsNames : public FsScratch {
 protected:
  // Host entries: "f:" file, "d:" directory, "p:" FIFO, "l:" dangling link.
  void Make(const std::string& dir, std::initializer_list<const char*> entries) {
    MkDir(dir);
    for (std::string e : entries) {
      std::string rel = dir + "/" + e.substr(2);
      switch (e[0]) {
        case 'f':
          Put(rel, e);
          break;
        case 'd':
          MkDir(rel);
          break;
        case 'p':
          ASSERT_EQ(mkfifo(At(rel).c_str(), 0644), 0);
          break;
        case 'l':
          std::filesystem::create_symlink(At("nowhere"), At(rel));
          break;
      }
    }
  }
  // The host name below root that dos stands for, "" when none.
  std::string Lookup(const std::string& dos) {
    std::uint8_t attr = 0;
    if (GetFileAttr(dos, attr) != kErrNone) return "";
    return HostPath(dos).substr(root.size() + 1);
  }
  // Changes behind the program's back lie one stamp step after the last one.
  static void NextStep() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
};

TEST_F(FsNames, CaseTwinsResolveByOneFixedRule) {
  struct Case {
    const char* dir;
    std::initializer_list<const char*> entries;
    const char* dos;
    const char* host;  // "" when nothing stands for the name
    bool blocked;      // a create under the name is refused
  } cases[] = {
      // The exact spelling wins even where byte order would not choose it.
      {"c1", {"f:xy.dat", "f:Xy.dat"}, "xy.dat", "c1/xy.dat", false},
      // A lower-case hit is not the answer: a mixed twin sorts before it.
      {"c2", {"f:xy.dat", "f:Xy.dat"}, "XY.DAT", "c2/Xy.dat", false},
      {"c3", {"f:xy.dat", "f:Xy.dat"}, "xY.dAT", "c3/Xy.dat", false},
      {"c4", {"f:xy.dat", "f:Xy.dat", "f:XY.DAT"}, "xY.dat", "c4/XY.DAT", false},
      {"c5", {"f:xy.dat"}, "XY.DAT", "c5/xy.dat", false},
      // Only files and directories hold a name; a twin behind them takes over.
      {"c6", {"p:ab.txt", "f:AB.TXT"}, "ab.txt", "c6/AB.TXT", false},
      {"c7", {"p:AB.TXT", "f:ab.txt", "f:aB.txt"}, "AB.TXT", "c7/aB.txt", false},
      {"c8", {"p:AB.TXT"}, "ab.txt", "", true},
      {"c9", {"l:ab.txt"}, "AB.TXT", "", true},
      // Directories on the way follow the same rule.
      {"c10", {"d:Sub", "f:sub", "f:Sub/x.txt"}, "SUB\\X.TXT", "c10/Sub/x.txt", false},
      {"c11",
       {"d:sub", "d:SUB", "f:SUB/x.txt", "f:sub/x.txt"},
       "Sub\\x.txt",
       "c11/SUB/x.txt",
       false},
      {"c14",
       {"d:Sub", "d:SUB", "f:Sub/x.txt", "f:SUB/x.txt"},
       "Sub\\x.txt",
       "c14/Sub/x.txt",
       false},
      {"c15", {"d:LONGNAMEDIR", "f:LONGNAMEDIR/x.txt"}, "LONGNAMEDIR\\x.txt", "", false},
      // Names DOS cannot spell are not there; dot names are (hidden).
      {"c12", {"f:longname.text"}, "LONGNAME.TEX", "", false},
      {"c13", {"f:.hid"}, ".HID", "c13/.hid", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.dos);
    Make(c.dir, c.entries);
    std::string dos = std::string("C:\\") + c.dir + "\\" + c.dos;
    // Twice: once from a cold start, once from what the first look kept.
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(Lookup(dos), c.host) << "pass " << pass;
    DosFile f;
    int err = FileOpen(f, dos, FileMode::Create);
    EXPECT_EQ(err == kErrAccessDenied, c.blocked) << err;
  }
}

TEST_F(FsNames, FollowsChangesByTheProgramAndBehindItsBack) {
  Make("t", {"f:xy.dat"});
  NextStep();
  ASSERT_EQ(Lookup("C:\\T\\XY.DAT"), "t/xy.dat");
  auto host = [&](auto change) {
    NextStep();
    change();
  };
  namespace fs = std::filesystem;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* dos;
    const char* host;
  } steps[] = {
      {"twin created behind", [&] { host([&] { Put("t/Xy.dat", "x"); }); }, "XY.DAT", "t/Xy.dat"},
      {"twin deleted behind", [&] { host([&] { fs::remove(At("t/Xy.dat")); }); }, "XY.DAT",
       "t/xy.dat"},
      {"renamed behind", [&] { host([&] { fs::rename(At("t/xy.dat"), At("t/xY.dat")); }); },
       "XY.DAT", "t/xY.dat"},
      {"deleted behind", [&] { host([&] { fs::remove(At("t/xY.dat")); }); }, "XY.DAT", ""},
      {"created here",
       [&] {
         DosFile f;
         ASSERT_EQ(FileOpen(f, "C:\\T\\Ab.dat", FileMode::Create), kErrNone);
       },
       "AB.DAT", "t/Ab.dat"},
      {"renamed here", [&] { ASSERT_EQ(RenameFile("C:\\T\\AB.DAT", "C:\\T\\cD.dat"), kErrNone); },
       "CD.DAT", "t/cD.dat"},
      {"old name gone", [] {}, "AB.DAT", ""},
      {"deleted here", [&] { ASSERT_EQ(DeleteFile("C:\\T\\CD.DAT"), kErrNone); }, "CD.DAT", ""},
      {"directory replaced behind",
       [&] {
         host([&] {
           fs::remove_all(At("t"));
           Make("t", {"f:cD.dat"});
         });
       },
       "CD.DAT", "t/cD.dat"},
      {"copied here", [&] { ASSERT_EQ(CopyHostFile("C:\\T\\CD.DAT", "C:\\T\\Gh.dat"), kErrNone); },
       "GH.DAT", "t/Gh.dat"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Lookup(std::string("C:\\T\\") + s.dos);  // what the program knew before
    s.change();
    EXPECT_EQ(Lookup(std::string("C:\\T\\") + s.dos), s.host);
  }
  // A create never makes a second name beside a twin that appeared behind its back.
  host([&] { Put("t/eF.dat", "old"); });
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\T\\EF.DAT", FileMode::Create), kErrNone);
  WriteText(f, "new");
  FileClose(f);
  EXPECT_EQ(Get("t/eF.dat"), "new");
  EXPECT_FALSE(HostExists("t/EF.DAT"));
}

}  // namespace
