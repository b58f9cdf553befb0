// Directory search: visible names, attribute masks, wildcards.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "fs_scratch.h"
#include "platform/paths.h"
#include "support/heap_use.h"

namespace {

// Builds a small host directory full of awkward names and checks what a DOS-style search shows of
// it: upper-cased 8.3 names, attribute bits, sizes and error codes. A search lives in a SearchRec:
// options are set on it before FindFirst, and FindNext then walks it until a nonzero code ends the
// loop. The later tests work on bare scratch directories with a limit, a one-entry probe or
// directory order, and measure cost by the difference in the shared HostCalls.Stats counter. The
// wildcard test needs no files and calls the matcher directly.
class FsSearch : public FsScratch {
 protected:
  // Each entry tests one rule of visibility, so a file added here also changes the full root
  // listings expected below.
  void SetUp() override {
    FsScratch::SetUp();
    Put("ReadMe.Txt", "hello");
    Put("DATA.DAT", "");
    Put("ro.txt", "r");
    // Without write permission the file shows as 0x21, the archive bit 0x20 plus the read-only bit
    // 0x01.
    chmod(At("ro.txt").c_str(), 0444);
    Put(".hidden", "");
    Put(".configure", "");  // too long for a DOS name even after its dot
    MkDir("SUB");
    MkDir("subdir.two");
    Put("SUB/inner.txt", "");
    // Two host files share the DOS name A.TXT. Their sizes, 5 and 6 bytes, tell which one a search
    // took.
    Put("a.txt", "lower");
    Put("A.TXT", "upper!");
    // Eight letters fit before the dot, but the four-letter extension does not, so no listing
    // shows this file.
    Put("longname.text", "");
    Put("Has Space.txt", "");
    // The name is a valid 8.3 name, so nothing but the kind of file can keep it out of a listing.
    ASSERT_EQ(mkfifo(At("pipe.fif").c_str(), 0644), 0);
    // A link without a target stays out of the listings, while the next one appears as LINK.DAT
    // with the attributes of an ordinary file.
    std::filesystem::create_symlink(At("nowhere"), At("dead.lnk"));
    std::filesystem::create_symlink(At("DATA.DAT"), At("link.dat"));
  }

  using Entries = std::vector<std::pair<std::string, int>>;
  // Runs a search to its end and keeps the entries in the order they came, so comparing with a
  // list checks the sorting as well. A search that fails at once gives an empty list.
  Entries Search(const std::string& pattern, std::uint8_t mask) {
    Entries out;
    SearchRec rec;
    for (int err = FindFirst(pattern, mask, rec); err == 0; err = FindNext(rec))
      out.emplace_back(rec.Name.str(), rec.Attr);
    // A finished search stays finished: one more call reports the end again instead of starting
    // over or repeating an entry.
    EXPECT_EQ(FindNext(rec), kErrNoMoreFiles);
    return out;
  }
};

// The mask adds kinds to a listing and does not filter ordinary files: they show even with mask 0,
// while hidden files and directories need their own bits.
TEST_F(FsSearch, AttributeMasksAndVisibleNames) {
  // Ordinary files only, read-only ones included; never dot-files, FIFOs or long names.
  EXPECT_EQ(Search("C:\\*.*", kAttrArchive), (Entries{{"A.TXT", 0x20},
                                                      {"DATA.DAT", 0x20},
                                                      {"LINK.DAT", 0x20},
                                                      {"README.TXT", 0x20},
                                                      {"RO.TXT", 0x21}}));
  // Dot-files count as hidden, 0x20 + 0x02 = 0x22. Names sort by byte, so the dot (0x2E) puts
  // .HIDDEN before A.TXT, and directories are sorted in among the files rather than grouped.
  EXPECT_EQ(Search("C:\\*.*", kAttrDirectory | kAttrHidden), (Entries{{".HIDDEN", 0x22},
                                                                      {"A.TXT", 0x20},
                                                                      {"DATA.DAT", 0x20},
                                                                      {"LINK.DAT", 0x20},
                                                                      {"README.TXT", 0x20},
                                                                      {"RO.TXT", 0x21},
                                                                      {"SUB", 0x10},
                                                                      {"SUBDIR.TWO", 0x10}}));
  // "." and ".." exist below the root only.
  EXPECT_EQ(Search("C:\\SUB\\*.*", kAttrDirectory),
            (Entries{{".", 0x10}, {"..", 0x10}, {"INNER.TXT", 0x20}}));
  // Without the directory bit the two dot entries disappear, but the ordinary file remains.
  EXPECT_EQ(Search("C:\\SUB\\*.*", 0), (Entries{{"INNER.TXT", 0x20}}));
  EXPECT_EQ(Search("c:\\sub\\inner.TXT", kAttrAnyFile), (Entries{{"INNER.TXT", 0x20}}));
}

// Runs each pattern in both modes and expects the same set of entries. Directory order must still
// choose the right one of two case twins, although it meets them in whatever order the host
// returns.
TEST_F(FsSearch, InDirectoryOrderASearchFindsTheSameEntries) {
  // Case twins of which none is upper case: byte order decides.
  Put("Xy.dat", "first");
  // 'X' (0x58) sorts before 'x' (0x78), so Xy.dat stands for XY.DAT. Its content "first" gives the
  // 5 in the expected "XY.DAT 32 5" below.
  Put("xy.dat", "second!");
  Put("SUB/Lower.Txt", "");
  Put("SUB/LOWER.TXT", "upper");
  // Flattens each entry to "name attributes size". The size belongs in the text because twins
  // share a name and would otherwise look alike.
  auto entries = [](const std::string& pattern, std::uint8_t mask, bool inDirectoryOrder) {
    std::vector<std::string> out;
    SearchRec rec;
    // Must be set before FindFirst, which starts the search in the chosen mode.
    rec.InDirectoryOrder = inDirectoryOrder;
    for (int err = FindFirst(pattern, mask, rec); err == 0; err = FindNext(rec))
      out.push_back(rec.Name.str() + " " + std::to_string(rec.Attr) + " " +
                    std::to_string(rec.Size));
    // Both modes are sorted here, since the host promises no order for directory entries.
    std::sort(out.begin(), out.end());
    return out;
  };
  struct Case {
    const char* pattern;
    std::uint8_t mask;
  } cases[] = {
      {"C:\\*.*", kAttrArchive},       {"C:\\*.*", kAttrAnyFile},      {"C:\\*.TXT", kAttrArchive},
      {"C:\\x*.*", kAttrArchive},      {"C:\\SUB\\*.*", kAttrAnyFile}, {"C:\\SUB\\*.*", 0},
      {"C:\\SUB\\L*.*", kAttrArchive}, {"C:\\sub*.*", kAttrDirectory}, {"C:\\*.*", kAttrHidden},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sorted = entries(c.pattern, c.mask, false);
    // Two empty lists would be equal too, so a pattern that finds nothing must not pass as
    // agreement.
    EXPECT_FALSE(sorted.empty()) << c.pattern;
    EXPECT_EQ(entries(c.pattern, c.mask, true), sorted) << c.pattern << " " << int(c.mask);
  }
  EXPECT_EQ(entries("C:\\XY.DAT", kAttrArchive, true), (std::vector<std::string>{"XY.DAT 32 5"}));
  // FindFirst fails for the missing directory, so the loop body never runs and the list stays
  // empty.
  EXPECT_EQ(entries("C:\\NONE\\*.*", kAttrArchive, true), std::vector<std::string>{});
}

// Size, time and attributes must describe the host file that opening the DOS name would reach, not
// merely one whose name matches.
TEST_F(FsSearch, EntryDetailsComeFromTheNameAPathResolvesTo) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("C:\\A.TXT", kAttrArchive, rec), 0);
  EXPECT_EQ(rec.Size, 6u);  // "upper!", the upper-case host name
  // The twins a.txt and A.TXT make one entry, so the search is over after the first.
  EXPECT_EQ(FindNext(rec), kErrNoMoreFiles);
  // A single name shows what a listing shows, however it is spelt.
  ASSERT_EQ(FindFirst("C:\\a.txt", kAttrArchive, rec), 0);
  // The pattern spells the 5-byte host file a.txt exactly, yet the entry is the one a listing
  // gives: A.TXT with 6 bytes.
  EXPECT_EQ(rec.Name.str(), "A.TXT");
  EXPECT_EQ(rec.Size, 6u);
  // Naming an entry exactly does not override the mask. Without the hidden or directory bit the
  // answer is "no more files", although the path exists.
  EXPECT_EQ(FindFirst("C:\\.hidden", kAttrArchive, rec), kErrNoMoreFiles);
  EXPECT_EQ(FindFirst("C:\\SUB", kAttrArchive, rec), kErrNoMoreFiles);
  ASSERT_EQ(FindFirst("C:\\sub", kAttrDirectory, rec), 0);
  EXPECT_EQ(rec.Attr, kAttrDirectory);

  // The stamp is set through the DOS name and read back through a wildcard search. Both sides of
  // the later comparison are packed, so they are compared in DOS form.
  ASSERT_EQ(SetFileStamp("C:\\README.TXT", PackDosTime(DosDateTime{1999, 12, 31, 23, 58, 10})), 0);
  ASSERT_EQ(FindFirst("C:\\READ*.*", kAttrArchive, rec), 0);
  EXPECT_EQ(rec.Name.str(), "README.TXT");
  EXPECT_EQ(rec.Size, 5u);
  EXPECT_EQ(rec.Time, PackDosTime(DosDateTime{1999, 12, 31, 23, 58, 10}));

  // Reading attributes by path must agree with the search. The variable is reused, so each ASSERT
  // stops the test before a value left from the previous call could be compared.
  std::uint8_t attr = 0;
  ASSERT_EQ(GetFileAttr("C:\\.HIDDEN", attr), 0);
  EXPECT_EQ(attr, 0x22);
  ASSERT_EQ(GetFileAttr("C:\\RO.TXT", attr), 0);
  EXPECT_EQ(attr, 0x21);
  ASSERT_EQ(GetFileAttr("C:\\SUB\\.", attr), 0);
  EXPECT_EQ(attr, 0x10);
}

// A single name that is no 8.3 name as written is cut and padded as a
// pattern is, so it finds what DOS finds.
TEST_F(FsSearch, ASingleNameIsCutAsAPattern) {
  Put("FOO", "");
  // Fills all eight and three places, so one more letter in either part of the pattern is cut:
  // LONGNAME1 loses its 1 and TXTX its last X.
  Put("LONGNAME.TXT", "");
  struct Case {
    const char* pattern;
    const char* found;
  } cases[] = {
      {"C:\\FOO.", "FOO"},
      {"C:\\LONGNAME1.TXT", "LONGNAME.TXT"},
      {"C:\\LONGNAME.TXTX", "LONGNAME.TXT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Search(c.pattern, kAttrArchive), (Entries{{c.found, 0x20}})) << c.pattern;
}

// Two failures are kept apart: kErrNoMoreFiles when the directory exists but nothing in it fits,
// and kErrPathNotFound when the drive or directory part leads nowhere, even if a file of that name
// exists.
TEST_F(FsSearch, EmptyAndMissing) {
  SearchRec rec;
  EXPECT_EQ(FindFirst("C:\\*.ZIP", kAttrAnyFile, rec), kErrNoMoreFiles);
  EXPECT_EQ(FindFirst("C:\\NODIR\\*.*", kAttrAnyFile, rec), kErrPathNotFound);
  EXPECT_EQ(FindFirst("C:\\DATA.DAT\\*.*", kAttrAnyFile, rec), kErrPathNotFound);
  // The FIFO exists on the host, but even the widest mask does not make it an entry.
  EXPECT_EQ(FindFirst("C:\\PIPE.FIF", kAttrAnyFile, rec), kErrNoMoreFiles);
  EXPECT_EQ(FindFirst("Q:\\*.*", kAttrAnyFile, rec), kErrPathNotFound);
  // Relative to the current directory.
  ASSERT_EQ(ChDir("C:\\SUB"), 0);
  // INNER.TXT exists in SUB alone, so finding it proves that a pattern without drive or directory
  // starts at the current directory.
  ASSERT_EQ(FindFirst("*.TXT", 0, rec), 0);
  EXPECT_EQ(rec.Name.str(), "INNER.TXT");
}

TEST(Wildcards, DosRulesPerNamePart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*.", "README", true},
      {"*.", "A.TXT", false},
      {"*.TXT", "A.TXT", true},
      {"*.txt", "A.TXT", true},
      {"*.TXT", "A.TX", false},
      {"?.TXT", "AB.TXT", false},
      {"??.TXT", "A.TXT", true},
      {"TK*.TIC", "TK123.TIC", true},
      {"TK*.TIC", "TK123.TIX", false},
      {"TK*.TIC", "XK123.TIC", false},
      {"A*B.TXT", "AXXX.TXT", true},  // after a '*' the rest of the part is ignored
      {"*.T?", "X.T", true},
      {"*.T?", "X.TXT", false},
      {"KELDRIN.CFG", "keldrin.cfg", true},
      {"KELDRIN.CFG", "KELDRIN.CF", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

}  // namespace

// The limit counts hidden files, ordinary files and directories separately, and the dot entries
// not at all. With a limit of 2 that makes 2 + 2 + 2 + 2 = 8 names, still sorted as one list.
TEST_F(FsScratch, ALimitedSearchKeepsTheFirstOfEachKindByName) {
  MkDir("L");
  // The ordinary files are not made in sorted order, so keeping the first two met would not give
  // A.TXT and B.TXT.
  for (const char* name : {"e.txt", "d.txt", "b.txt", "c.txt", "a.txt", ".h1", ".h2", ".h3"})
    Put(std::string("L/") + name, "lower");
  Put("L/B.TXT", "upper!");  // the twin a path resolves to
  for (const char* name : {"Z1", "Y1", "X1"}) MkDir(std::string("L/") + name);
  SearchRec rec;
  rec.Limit = 2;
  std::vector<std::string> names;
  // Stays 0 if B.TXT is never listed, which differs from both possible sizes, 5 for b.txt and 6
  // for B.TXT.
  std::uint32_t sizeOfB = 0;
  for (int err = FindFirst("C:\\L\\*.*", kAttrAnyFile, rec); err == 0; err = FindNext(rec)) {
    names.push_back(rec.Name.str());
    if (rec.Name.sv() == "B.TXT") sizeOfB = rec.Size;
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{".", "..", ".H1", ".H2", "A.TXT", "B.TXT", "X1", "Y1"}));
  EXPECT_EQ(sizeOfB, 6u);
}

namespace {

struct Listing {
  // The code FindFirst returned; the one that later ended the search is not kept.
  int Result = 0;
  // Includes "." and ".." where the search shows them.
  std::size_t Entries = 0;
  std::uint64_t Stats = 0;  // host stats the search made
};

// Runs one whole search and measures it. A limit of 0 means no limit, and anyOne asks for a probe
// that is content with a single entry.
Listing List(const std::string& pattern, std::size_t limit, bool anyOne,
             std::uint8_t mask = kAttrAnyFile) {
  Listing out;
  SearchRec rec;
  rec.Limit = limit;
  rec.AnyOne = anyOne;
  // The counter runs on across searches, so the cost of this one is the difference between two
  // readings.
  std::uint64_t before = HostCalls.Stats;
  out.Result = FindFirst(pattern, mask, rec);
  // Starts from FindFirst's own result, so the first entry is counted and a failed start leaves
  // the count at 0.
  for (int err = out.Result; err == 0; err = FindNext(rec)) ++out.Entries;
  out.Stats = HostCalls.Stats - before;
  return out;
}

}  // namespace

TEST_F(FsScratch, AListingStatsEachFileOnceAndALimitedOneOnlyWhatItCanShow) {
  MkDir("EMPTY");
  MkDir("BIG");
  // Made in a shuffled order, so no file system lists them sorted by name.
  std::vector<int> order(2000);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // The fixed seed repeats the same shuffle on every run with the same library.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int i : order) {
    // "BIG/F0000.DAT" takes 13 characters and the closing zero, so 16 bytes are enough.
    char name[16];
    std::snprintf(name, sizeof name, "BIG/F%04d.DAT", i);
    Put(name, "");
  }
  // What finding the directory and its two dot entries costs.
  const std::uint64_t base = List("C:\\EMPTY\\*.*", 0, false).Stats;

  Listing all = List("C:\\BIG\\*.*", 0, false);
  EXPECT_EQ(all.Entries, 2002u);
  // Taking off the cost of the empty directory leaves exactly one stat per file.
  EXPECT_EQ(all.Stats - base, 2000u);

  Listing first = List("C:\\BIG\\*.*", 10, false);
  EXPECT_EQ(first.Entries, 12u);
  // Ten files and two dot entries are shown. The bound of 500 stats catches a search that looks at
  // all 2000 files without fixing an exact number.
  EXPECT_LT(first.Stats - base, 2000u / 4);

  Listing probe = List("C:\\BIG\\*.*", 0, true);
  EXPECT_EQ(probe.Result, kErrNone);
  // A probe may stat one file at most beyond what the empty directory costs, however many files
  // there are.
  EXPECT_LE(probe.Stats, base + 1);
}

TEST_F(FsScratch, AProbeFindsAnyOneEntryTheMaskWants) {
  // The drive's root has no dot entries: an empty one holds nothing.
  EXPECT_EQ(List("C:\\*.*", 0, true).Result, kErrNoMoreFiles);
  MkDir("P");
  Put("P/.h1", "");
  ASSERT_EQ(mkfifo(At("P/pipe").c_str(), 0644), 0);
  // The same probe failed above; the new directory P is what it finds now.
  EXPECT_EQ(List("C:\\*.*", 0, true).Result, kErrNone);
  // P holds a dot-file, a FIFO and its two dot entries, so the mask alone decides between success
  // and failure. With archive and hidden bits, .h1 is the one entry that fits.
  struct Case {
    const char* pattern;
    std::uint8_t mask;
    int result;
  } cases[] = {
      {"C:\\P\\*.*", kAttrAnyFile, kErrNone},
      {"C:\\P\\*.*", kAttrArchive, kErrNoMoreFiles},  // neither the dot-file nor the FIFO
      {"C:\\P\\*.*", kAttrArchive | kAttrHidden, kErrNone},
      {"C:\\P\\PIPE", kAttrAnyFile, kErrNoMoreFiles},
      {"C:\\NONE\\*.*", kAttrAnyFile, kErrPathNotFound},
  };
  for (const Case& c : cases) {
    Listing l = List(c.pattern, 0, true, c.mask);
    EXPECT_EQ(l.Result, c.result) << c.pattern << " " << int(c.mask);
    // With the widest mask ".", ".." and .h1 would all fit, yet a probe stops after one.
    EXPECT_LE(l.Entries, 1u) << c.pattern;
  }
}

TEST_F(FsScratch, ASearchInDirectoryOrderHoldsNoListAndStatsEachFileOnce) {
  MkDir("EMPTY");
  MkDir("BIG");
  constexpr int kFiles = 5000;
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "BIG/F%04d.DAT", i);
    Put(name, "");
  }
  // Walks a whole search, returns the host stats it made and overwrites both output arguments on
  // each call.
  auto stream = [](const char* pattern, std::size_t& entries, std::size_t& grown) {
    SearchRec rec;
    rec.InDirectoryOrder = true;
    // Created before FindFirst, so a list built at the start of the search would be counted too.
    const HeapWatch heap;
    const std::uint64_t stats = HostCalls.Stats;
    entries = 0;
    // Counts entries without storing them, since names kept here would show up as heap growth.
    for (int err = FindFirst(pattern, kAttrAnyFile, rec); err == 0; err = FindNext(rec)) ++entries;
    grown = heap.Peak();
    return HostCalls.Stats - stats;
  };
  std::size_t entries = 0, grown = 0;
  // The empty directory gives the fixed cost; its entry count and heap figure are replaced by the
  // next call.
  const std::uint64_t base = stream("C:\\EMPTY\\*.*", entries, grown);
  EXPECT_EQ(stream("C:\\BIG\\*.*", entries, grown) - base, static_cast<std::uint64_t>(kFiles));
  EXPECT_EQ(entries, kFiles + 2u);
  // Nothing per entry: a list of the names would take over 100 KB here.
  EXPECT_LT(grown, 8u * 1024) << "bytes held while the search ran";
}
