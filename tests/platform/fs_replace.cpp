// Replacing a file in one step, for the files a box or Crosspoint may read at
// any moment: whoever looks finds the earlier file or the new one, and after
// a power cut one of the two is whole.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "fs_scratch.h"

namespace {

// What the descriptor of an fsync named, how long its file was, and what the
// watched name held at that moment.
struct SyncSeen {
  std::string Path;
  long long Size = -1;
  std::string Held;
};
std::vector<SyncSeen>* gSyncs = nullptr;
std::string gWatched;

}  // namespace

// Every fsync of this test program passes here; the tests listen to some.
extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
  if (gSyncs) {
    char path[4096];
    ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    struct stat st {};
    SyncSeen seen{std::string(path, n > 0 ? static_cast<std::size_t>(n) : 0), -1, ""};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) seen.Size = st.st_size;
    std::ifstream in(gWatched, std::ios::binary);
    seen.Held.assign(std::istreambuf_iterator<char>(in), {});
    gSyncs->push_back(seen);
  }
  return real(fd);
}

namespace {

// The targets a replace meets, each on a drive C: of its own; D: is another
// drive. after: the host names on C: afterwards, the new file NEU.TXT among them
// where the replace leaves it.
class FsReplace : public FsScratch {
 protected:
  using List = std::vector<std::string>;
  struct Target {
    const char* what;
    std::function<void(const std::string& c)> before;  // host path of C:\ with a slash
    const char* to;
    int err;
    List after;  // host names on C: afterwards
  };
  std::vector<Target> Targets() const {
    return {
        {"an earlier file",
         [&](const std::string& c) { Put(c + "B.TXT", "alt"); },
         "C:\\B.TXT",
         kErrNone,
         {"B.TXT"}},
        {"no earlier file", [](const std::string&) {}, "C:\\B.TXT", kErrNone, {"B.TXT"}},
        {"an earlier file in other case, under its own spelling",
         [&](const std::string& c) { Put(c + "b.Txt", "alt"); },
         "C:\\B.TXT",
         kErrNone,
         {"b.Txt"}},
        {"a read-only file",
         [&](const std::string& c) {
           Put(c + "B.TXT", "alt");
           chmod(At(c + "B.TXT").c_str(), 0444);
         },
         "C:\\B.TXT",
         kErrAccessDenied,
         {"B.TXT", "NEU.TXT"}},
        {"a directory",
         [&](const std::string& c) { MkDir(c + "B.TXT"); },
         "C:\\B.TXT",
         kErrAccessDenied,
         {"B.TXT", "NEU.TXT"}},
        {"a dangling link",
         [&](const std::string& c) { ASSERT_EQ(symlink("NIRGENDS", At(c + "B.TXT").c_str()), 0); },
         "C:\\B.TXT",
         kErrAccessDenied,
         {"B.TXT", "NEU.TXT"}},
        {"another drive", [](const std::string&) {}, "D:\\B.TXT", kErrNotSameDevice, {"NEU.TXT"}},
        {"a missing directory",
         [](const std::string&) {},
         "C:\\FEHLT\\B.TXT",
         kErrPathNotFound,
         {"NEU.TXT"}},
        {"a name that is no DOS name",
         [](const std::string&) {},
         "C:\\LANGERNAME.TEXT",
         kErrPathNotFound,
         {"NEU.TXT"}},
        {"itself", [](const std::string&) {}, "c:\\neu.txt", kErrNone, {"NEU.TXT"}},
    };
  }
};

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FsReplace, TakesTheNameInOneStep) {
  MkDir("D");
  int n = 0;
  for (const Target& c : Targets()) {
    SCOPED_TRACE(c.what);
    const std::string drive = "C" + std::to_string(++n) + "/";
    MkDir(drive);
    FsStart("C=" + At(drive) + ";D=" + At("D"), "", At(drive));
    Put(drive + "NEU.TXT", "neu");
    c.before(drive);
    EXPECT_EQ(ReplaceFile("C:\\NEU.TXT", c.to), c.err);
    EXPECT_EQ(Names(At(drive)), c.after);
    if (c.err == kErrNone) {
      EXPECT_EQ(Get(drive + c.after[0]), "neu");
    } else if (std::filesystem::is_regular_file(At(drive + "B.TXT"))) {
      EXPECT_EQ(Get(drive + "B.TXT"), "alt");
    }
  }
  EXPECT_TRUE(Names(At("D")).empty());
  EXPECT_EQ(ReplaceFile("C:\\FEHLT.TXT", "C:\\B.TXT"), kErrFileNotFound);
}

// The new contents reach the disk while the earlier file still holds the
// name, and the directory is written out once the new file holds it: the
// replace and the copy into the outbound directory alike.
TEST_F(FsReplace, WritesTheNewFileOutBeforeTheRenameAndTheNameAfter) {
  const std::string fresh(70000, 'n');
  struct Case {
    const char* what;
    std::function<int()> replace;
  } cases[] = {
      {"replace", [] { return ReplaceFile("C:\\NEU.TXT", "C:\\B.TXT"); }},
      {"copy", [] { return CopyHostFile("C:\\QUELLE.TXT", "C:\\B.TXT"); }},
      {"whole file", [&] { return WriteFileReplacing("C:\\B.TXT", fresh); }},
  };
  const std::string dir = std::filesystem::canonical(root).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("B.TXT", "alt");
    Put("NEU.TXT", fresh);
    Put("QUELLE.TXT", fresh);
    gWatched = At("B.TXT");
    std::vector<SyncSeen> syncs;
    gSyncs = &syncs;
    int err = c.replace();
    gSyncs = nullptr;
    ASSERT_EQ(err, kErrNone);
    ASSERT_EQ(Get("B.TXT"), fresh);
    auto data = std::find_if(syncs.begin(), syncs.end(), [&](const SyncSeen& s) {
      return s.Size == static_cast<long long>(fresh.size()) && s.Held == "alt";
    });
    ASSERT_NE(data, syncs.end()) << "the new file was not written out before the rename";
    EXPECT_TRUE(std::find_if(data, syncs.end(),
                             [&](const SyncSeen& s) { return s.Path == dir && s.Held == fresh; }) !=
                syncs.end())
        << "the directory was not written out after the rename";
  }
}

// Written whole beside the target and put in its place: refused as a replace
// is, and never a temporary file left behind.
TEST_F(FsReplace, WritesAWholeFileInPlaceOfTheOld) {
  std::vector<Target> cases;
  for (Target c : Targets()) {
    // A write has no file of its own to move: another drive and itself are a replace's.
    if (c.err == kErrNotSameDevice || std::string_view(c.to) == "c:\\neu.txt") continue;
    std::erase(c.after, "NEU.TXT");
    cases.push_back(std::move(c));
  }
  cases.push_back({"a leftover under the temporary name in other case",
                   [&](const std::string& c) {
                     std::string temp = ProcessTempName().str();
                     for (char& ch : temp)
                       ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                     Put(c + temp, "rest");
                   },
                   "C:\\B.TXT",
                   kErrNone,
                   {"B.TXT"}});
  int n = 0;
  for (const Target& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drive = "W" + std::to_string(++n) + "/";
    MkDir(drive);
    FsStart("C=" + At(drive), "", At(drive));
    c.before(drive);
    EXPECT_EQ(WriteFileReplacing(c.to, "neu"), c.err);
    EXPECT_EQ(Names(At(drive)), c.after);
    if (c.err == kErrNone) {
      EXPECT_EQ(Get(drive + c.after[0]), "neu");
    } else if (std::filesystem::is_regular_file(At(drive + "B.TXT"))) {
      EXPECT_EQ(Get(drive + "B.TXT"), "alt");
    }
    // The lookups know at once what the write left.
    std::uint8_t attr = 0;
    EXPECT_EQ(GetFileAttr("C:\\" + ProcessTempName().str(), attr), kErrFileNotFound);
    if (c.err == kErrNone) {
      EXPECT_EQ(GetFileAttr("C:\\B.TXT", attr), kErrNone);
    }
  }
}

}  // namespace
