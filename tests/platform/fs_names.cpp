// Which host name a DOS name stands for among case twins, and that the answer
// follows changes made by the program and behind its back.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "fs_scratch.h"
#include "platform/paths.h"
#include "support/heap_use.h"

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
  static std::string DosUpperText(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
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
      // A name without letters has no twin.
      {"c16", {"f:12-34.$$$", "f:X.TXT"}, "12-34.$$$", "c16/12-34.$$$", false},
      {"c17", {"f:x.txt"}, "_0012345.$$$", "", false},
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

TEST_F(FsNames, ANameWithoutLettersNeedsNoListOfItsDirectory) {
  MkDir("BIG");
  for (int i = 0; i < 300; ++i) Put("BIG/m" + std::to_string(i) + ".msg", "x");
  const std::uint64_t reads = HostCalls.DirReads;
  for (const char* name : {"_0012345.$$$", "1.2", "$$-~_!.#@"}) {
    EXPECT_EQ(Lookup(std::string("C:\\BIG\\") + name), "") << name;
    DosFile f;
    ASSERT_EQ(FileOpen(f, std::string("C:\\BIG\\") + name, FileMode::Create), kErrNone) << name;
    FileClose(f);
    EXPECT_EQ(Lookup(std::string("C:\\BIG\\") + name), std::string("BIG/") + name);
  }
  EXPECT_EQ(HostCalls.DirReads, reads);
  // A missing name with letters may have a twin: only the names tell.
  EXPECT_EQ(Lookup("C:\\BIG\\KD012345.$$$"), "");
  EXPECT_EQ(HostCalls.DirReads, reads + 1);
}

// The names a lookup keeps of a directory: none for ASCII names in upper
// case, which a stat finds, and about five bytes for any other, read without
// holding the set twice while it grows.
TEST_F(FsNames, ADirectorysNamesTakeAFewBytesAndNoneForUpperCaseOnes) {
  constexpr int kNames = 5000;
  MkDir("UP");
  MkDir("MIX");
  char name[32];
  for (int i = 0; i < kNames; ++i) {
    std::snprintf(name, sizeof name, "UP/TK%06d.TIC", i);
    Put(name, "");
    std::snprintf(name, sizeof name, "MIX/ma%06d.MSG", i);
    Put(name, "");
  }
  struct Case {
    const char* lookup;  // a name with letters that is not there: only the names tell
    std::size_t most;    // bytes the names may take
  } cases[] = {{"C:\\UP\\tk1.tic", 4 * 1024}, {"C:\\MIX\\MA1.MSG", 8 * kNames}};
  for (const Case& c : cases) {
    const std::uint64_t reads = HostCalls.DirReads;
    const HeapWatch heap;
    EXPECT_EQ(Lookup(c.lookup), "") << c.lookup;
    EXPECT_EQ(HostCalls.DirReads, reads + 1) << c.lookup;
    const std::size_t held = heap.Held();
    EXPECT_LT(held, c.most) << c.lookup;
    // A set held twice while it grows would take about as much again.
    EXPECT_LT(heap.Peak(), held + held / 4 + 1024) << c.lookup;
  }
  // What they are not kept for is still found, in any case.
  EXPECT_EQ(Lookup("C:\\UP\\tk000007.tic"), "UP/TK000007.TIC");
  EXPECT_EQ(Lookup("C:\\MIX\\MA000007.MSG"), "MIX/ma000007.MSG");
  EXPECT_EQ(Lookup("C:\\MIX\\ma000007.msg"), "MIX/ma000007.MSG");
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

TEST_F(FsNames, AChangeBehindItsBackRightAfterItsOwnShowsOneStepLater) {
  Make("s", {"f:ab.dat"});
  NextStep();
  ASSERT_EQ(Lookup("C:\\S\\CD.DAT"), "");
  for (const char* twin : {"cD.dat", "Gh.dat"}) {
    SCOPED_TRACE(twin);
    // The program's change and another's within the same stamp step, perhaps.
    DosFile f;
    ASSERT_EQ(FileOpen(f, std::string("C:\\S\\N") + twin[0] + ".DAT", FileMode::Create), kErrNone);
    FileClose(f);
    Put(std::string("s/") + twin, "behind");
    NextStep();
    std::string dos = std::string("C:\\S\\") + twin;
    EXPECT_EQ(Lookup(DosUpperText(dos)), std::string("s/") + twin);
    ASSERT_EQ(FileOpen(f, DosUpperText(dos), FileMode::Create), kErrNone);
    FileClose(f);
    EXPECT_EQ(Get(std::string("s/") + twin), "");
  }
}

namespace {

// The host name each DOS name stands for by the rule, from the directory
// itself: the exact spelling, then the upper-case one, then the first in byte
// order; only files and directories count.
class ByTheRule {
 public:
  explicit ByTheRule(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.is_regular_file() || e.is_directory()) {
        std::string name = e.path().filename().string();
        Twins[Upper(name)].push_back(name);
      }
    for (auto& [upper, twins] : Twins) std::sort(twins.begin(), twins.end());
  }
  std::string operator()(const std::string& dos) const {
    auto it = Twins.find(Upper(dos));
    if (it == Twins.end()) return "";
    const std::vector<std::string>& twins = it->second;
    for (const std::string& preferred : {dos, Upper(dos)})
      if (std::find(twins.begin(), twins.end(), preferred) != twins.end()) return preferred;
    return twins.front();
  }

 private:
  static std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  std::map<std::string, std::vector<std::string>> Twins;
};

}  // namespace

TEST_F(FsNames, AThousandsOfNamesDirectoryFollowsChangesHereAndByAnotherProgram) {
  MkDir("m");
  auto name = [](const char* format, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, i);
    return std::string(buf);
  };
  // Upper, lower and mixed spellings, a few of them case twins.
  for (int i = 0; i < 3000; ++i) {
    const char* formats[] = {"N%04d.DAT", "n%04d.dat", "nA%04d.Dat"};
    Put("m/" + name(formats[i % 3], i), "x");
    if (i % 250 == 0) Put("m/" + name("n%04d.DAt", i), "twin");
  }
  // Every kind of lookup against the directory as it is.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    ByTheRule rule(At("m"));
    for (int i = 0; i < 3000; i += 7) {
      for (const char* format : {"N%04d.DAT", "nA%04d.DAT", "R%04d.DAT", "KD%04d.$$$"}) {
        std::string dos = name(format, i);
        std::string expected = rule(dos);
        EXPECT_EQ(Lookup("C:\\M\\" + dos), expected.empty() ? "" : "m/" + expected) << dos;
      }
    }
  };
  NextStep();
  check("as made");
  // The program's own changes: what the daily automatic run does, many times.
  for (int i = 0; i < 3000; i += 7) {
    std::string temp = "C:\\M\\" + name("KD%04d.$$$", i);
    DosFile f;
    ASSERT_EQ(FileOpen(f, temp, FileMode::Create), kErrNone);
    FileClose(f);
    if (i % 2 && i % 3 != 2) {
      ASSERT_EQ(DeleteFile("C:\\M\\" + name("N%04d.DAT", i)), kErrNone);
    }
    if (i % 3 == 0) {
      ASSERT_EQ(RenameFile(temp, "C:\\M\\" + name("r%04d.Dat", i)), kErrNone);
    }
  }
  check("after the program's changes");
  // Another program renames, deletes and makes twins.
  NextStep();
  std::string script = "cd '" + At("m") + "' && mv n0028.dat R0028.dat && rm nA0014.Dat" +
                       " && : >n0021.dAT && : >kd0056.\\$\\$\\$ && rm r0042.Dat";
  ASSERT_EQ(std::system(script.c_str()), 0);
  check("after another program's changes");
  // A create never makes a twin of what the other program made.
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\M\\N0021.DAT", FileMode::Create), kErrNone);
  FileClose(f);
  EXPECT_FALSE(HostExists("m/N0021.DAT"));
  EXPECT_EQ(Lookup("C:\\M\\N0021.DAT"), "m/n0021.dAT");
}
