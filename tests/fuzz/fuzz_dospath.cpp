// DOS paths on the host: resolution, attributes, directory search, the
// change of directory and the creation of a file, on a tree with names DOS
// cannot show and a link that leaves the drive. Input: a path, a search
// pattern, an attribute mask and a name to create, separated by a byte 1Eh.
#include <filesystem>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kKnownBits = kAttrReadOnly | kAttrHidden | kAttrDirectory | kAttrArchive;

void BuildTree() {
  FreshDrive(false);
  const std::string& root = Drive().Root;
  for (const char* f : {"ReadMe.Txt", "A.TXT", "a.txt", "SUB/inner.txt", "subdir.two/x.y",
                        "longname.text", "Has Space.txt", ".hidden", "D/POINT/IN/NEU.ZIP",
                        // Umlauts in UTF-8 and as raw CP437 bytes, both forms of one name.
                        "grüße.txt", "Ärger/daten.txt", "\x8EPFEL.ZIP", "ÖL.TXT", "\x99L.TXT",
                        "\x94l.txt", "€uro.txt"})
    PutFile(f, "x");
  fs::create_symlink(root + "/nowhere", root + "/dead.lnk");
  fs::create_symlink(Drive().Outside, root + "/out.lnk");
  fs::create_symlink(root + "/SUB", root + "/sub.lnk");
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// A name as a directory search shows it: an 8.3 name in upper case, for
// a hidden host file with its leading dot.
bool ShownName(std::string_view n, bool hidden) {
  if (n == "." || n == "..") return true;
  if (n.size() > 12) return false;
  if (hidden && n.starts_with(".")) n.remove_prefix(1);
  std::size_t dot = n.find('.');
  std::string_view base = n.substr(0, dot), ext = dot == n.npos ? "" : n.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != ext.npos) return false;
  for (char c : n)
    if ((c >= 'a' && c <= 'z') || c == ' ' || c == '\\' || c == '/' || c == ':' || c == '*' ||
        c == '?')
      return false;
  return true;
}

// A file created under a name on a drive of its own (E:, emptied for each
// input): the name as written, or the file that differs from it only in
// case; never a second file that differs only in case.
void ResetNewDrive() {
  fs::remove_all(Drive().Root + "/NEW");
  PutFile("NEW/Kdr.Lst", "old");
  PutFile("NEW/Sub/kdr.lst", "old");
}

void CheckCreate(std::string_view name) {
  const std::string dir = Drive().Root + "/NEW";
  RunPart([&] {
    DosFile f;
    if (FileOpen(f, "E:\\" + std::string(name), FileMode::Create) != kErrNone) return;
    WriteText(f, "new");
    FileClose(f);
  });
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_directory()) continue;
    std::set<std::string> seen;
    for (const auto& inner : fs::directory_iterator(e.path()))
      FUZZ_CHECK(seen.insert(Upper(inner.path().filename().string())).second);
  }
  std::set<std::string> top;
  for (const auto& inner : fs::directory_iterator(dir))
    FUZZ_CHECK(top.insert(Upper(inner.path().filename().string())).second);
}

std::string DirectoryPart(std::string_view pattern) {
  // DOS takes / for \ as well.
  std::size_t cut = pattern.find_last_of("\\:/");
  return std::string(cut == pattern.npos ? "" : pattern.substr(0, cut + 1));
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  static bool built = false;
  if (!built) BuildTree();
  built = true;
  std::vector<std::string_view> part = SplitInput(data, size, 4);
  std::string path(part[0]), pattern(part[1]);
  std::uint8_t mask = part[2].empty() ? kAttrArchive : static_cast<std::uint8_t>(part[2][0]);

  HeadlessStop();
  ResetNewDrive();
  HeadlessOptions options;
  options.HostC = Drive().Root;
  options.OtherDrives = "D=" + Drive().Root + "/D;E=" + Drive().Root + "/NEW";
  HeadlessStart(options);

  std::string host = HostPath(path);
  FUZZ_CHECK(host.empty() || InsideDrive(host));

  std::uint8_t attr = 0;
  if (GetFileAttr(path, attr) == kErrNone) FUZZ_CHECK((attr & ~kKnownBits) == 0);

  SearchRec rec;
  std::string dir = DirectoryPart(pattern);
  int found = 0;
  std::multiset<std::string> sorted, unordered;
  auto entry = [](const SearchRec& r) {
    return std::string(r.Name.sv()) + '/' + std::to_string(r.Attr) + '/' + std::to_string(r.Size) +
           '/' + std::to_string(r.Time) + (r.Unreadable ? "/u" : "");
  };
  const int first = FindFirst(pattern, mask, rec);
  for (int err = first; err == kErrNone && found < 64; err = FindNext(rec), ++found) {
    sorted.insert(entry(rec));
    std::string name(rec.Name.sv());
    FUZZ_CHECK(ShownName(name, rec.Attr & kAttrHidden));
    FUZZ_CHECK((rec.Attr & ~kKnownBits) == 0);
    // Hidden entries and directories only when the mask asks for them.
    FUZZ_CHECK(!(rec.Attr & kAttrHidden) || (mask & kAttrHidden));
    FUZZ_CHECK(!(rec.Attr & kAttrDirectory) || (mask & kAttrDirectory));
    if (name == "." || name == "..") continue;
    std::string entryHost = HostPath(dir + name);
    FUZZ_CHECK(entryHost.empty() || InsideDrive(entryHost));
    // A listed name leads back to an entry.
    std::uint8_t entryAttr = 0;
    FUZZ_CHECK(GetFileAttr(dir + name, entryAttr) == kErrNone);
  }
  // Read in the directory's own order, a search finds the same entries.
  if (found < 64) {
    SearchRec stream;
    stream.InDirectoryOrder = true;
    const int err = FindFirst(pattern, mask, stream);
    FUZZ_CHECK(err == first);
    for (int e = err; e == kErrNone; e = FindNext(stream)) unordered.insert(entry(stream));
    FUZZ_CHECK(unordered == sorted);
  }

  if (!part[3].empty()) CheckCreate(part[3]);

  if (ChDir(path) == kErrNone) {
    Text cur = GetCurDir();
    FUZZ_CHECK(cur.size() >= 3 && cur.sv()[1] == ':' && cur.sv()[2] == '\\');
    std::string curHost = HostPath(cur.sv());
    FUZZ_CHECK(InsideDrive(curHost));
    std::uint8_t curAttr = 0;
    FUZZ_CHECK(GetFileAttr(cur.sv(), curAttr) == kErrNone && (curAttr & kAttrDirectory));
  }
}
