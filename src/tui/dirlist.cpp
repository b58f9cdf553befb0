/*
 * Reads a directory by DOS-style searches into the caller's FileListRec and gives each entry a
 * fixed-layout info text. ReadDirectory puts the directories first and the files behind them, then
 * SortFiles orders the file part by keys taken back out of those texts. The layout built by InfoOf
 * and FileTimeText and the offsets used by TimeTextOf, InfoTextSize and SortKeyOf must therefore
 * change together. List entries count from 1. The other helpers find drives and format or parse
 * paths, stamps and numbers.
 */
#include "tui/dirlist.h"

#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tui/textutil.h"

namespace {

// Doubles as the marker of a directory: IsDirInfo compares the whole text, so a copy trimmed of
// its trailing blanks no longer counts.
constexpr std::string_view kDirInfo = "    <DIR>                ";

// The time text stands last in a file's info text, after the size, which
// takes more than its nine characters from a billion bytes on.
constexpr std::size_t kTimeTextLength = 14;

std::string_view TimeTextOf(std::string_view info) {
  // Two more characters than the time text are the least a file can have: one digit of size and
  // the blank behind it.
  if (info.size() < kTimeTextLength + 2 || IsDirInfo(info)) return {};
  return info.substr(info.size() - kTimeTextLength);
}

// The text by which an entry is ordered for the sort key.
Text SortKeyOf(const FileListRec& list, char key, int i) {
  const Str<80>& info = list.ListInfo[i];
  switch (key) {
    case 'g': {
      if (info.empty()) return Text();
      // Blanks turned to zeros make text order equal number order: 950 becomes 0000000950 and
      // sorts before 0000012000. Ten places cover sizes up to 9999999999.
      Text digits = NumberText(static_cast<std::int64_t>(InfoTextSize(info)), 10);
      for (std::size_t k = 0; k < digits.size(); ++k)
        if (digits[k] == ' ') digits[k] = '0';
      return digits;
    }
    case 'd': {
      std::string_view t = TimeTextOf(info);
      if (t.empty()) return Text();
      // Turns "05.03.24 14:30" into "240305", so that text order follows the date; the time of day
      // does not count.
      return Copy(t, 7, 2) + Copy(t, 4, 2) + Copy(t, 1, 2);
    }
    default:
      return Text(list.ListNames[i]);
  }
}

// The info text of a file the search found; a file the host would not let
// be opened shows without size and date.
Str<80> InfoOf(const SearchRec& rec) {
  if (rec.Unreadable) return Str<80>();
  return NumberText(rec.Size, 9) + " " + FileTimeText(rec.Time);
}

// The mark travels with name and info text; otherwise a sort would leave it on a different file.
void SwapEntries(FileListRec& list, int i, int j) {
  std::swap(list.ListNames[i], list.ListNames[j]);
  std::swap(list.ListInfo[i], list.ListInfo[j]);
  std::swap(list.Marked[i], list.Marked[j]);
}

}  // namespace

bool IsDirInfo(std::string_view info) {
  return info == kDirInfo;
}

bool DriveIsRemovable(int drive) {
  bool removable = false;
  return IoctlIsRemovable(drive, removable) == kErrNone && removable;
}

bool DriveIsOwnLetter(int drive) {
  int letter = -1;
  if (IoctlLogicalDrive(drive, letter) != kErrNone) return false;
  // Letter 0 means that the drive has just one letter. Another number names the letter the drive
  // answers to at present.
  return letter == 0 || letter == drive;
}

Text BuildDriveList() {
  Text drives;
  for (int d = 3; d <= 26; ++d) {
    // A removable drive reached under another letter is left out: if drive 4 reports letter 3, D:
    // is skipped.
    if (DriveIsRemovable(d) && !DriveIsOwnLetter(d)) continue;
    char letter = static_cast<char>('A' + d - 1);
    Text pattern;
    pattern += letter;
    pattern += ":\\*.*";
    SearchRec rec;
    rec.AnyOne = true;
    if (FindFirst(pattern, kAttrAnyFile, rec) == kErrNone) drives += letter;
  }
  return drives;
}

Text FileTimeText(std::uint32_t packed) {
  DosDateTime t = UnpackDosTime(packed);
  Text s = TwoDigits(t.Day) + "." + TwoDigits(t.Month) + "." + TwoDigits(t.Year % 100) + " ";
  s += NumberText(t.Hour, 2);
  s += ":";
  s += TwoDigits(t.Min);
  return s;
}

bool IsDirectory(std::string_view path) {
  Str<79> name = path;
  // Keeps the backslash from doubling: "C:\" becomes "C:" and then "C:\.".
  if (name.back() == '\\') name = name.sv().substr(0, name.size() - 1);
  name += "\\.";
  std::uint8_t attr = 0;
  if (GetFileAttr(name, attr) != kErrNone) attr = 0;
  return (attr & kAttrDirectory) != 0;
}

std::uint64_t InfoTextSize(std::string_view info) {
  if (TimeTextOf(info).empty()) return 0;
  // Takes off the time text and the blank before it, which leaves the padded size: "     1234"
  // gives 1234.
  info.remove_suffix(kTimeTextLength + 1);
  while (!info.empty() && info.front() == ' ') info.remove_prefix(1);
  std::uint64_t size = 0;
  for (char c : info) {
    if (c < '0' || c > '9') return 0;
    size = size * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return size;
}

Str<80> EntryInfoText(std::string_view path) {
  // The search of the one name gives size and stamp without opening the file.
  SearchRec rec;
  if (FindFirst(path, kAttrAnyFile, rec) == kErrNone) {
    if (rec.Attr & kAttrDirectory) return kDirInfo;
    return InfoOf(rec);
  }
  // Reached when the search finds nothing, as for a root. A path containing ".." counts as a
  // directory even if its attributes cannot be read.
  if (IsDirectory(path) || Contains(path, "..")) return kDirInfo;
  return Str<80>();
}

void SortFiles(FileListRec& list, char key, bool descending) {
  if (key != 'n' && key != 'g' && key != 'd') return;
  // Starting behind DirCount keeps the directories on top: with 2 directories among 5 entries, 3
  // to 5 are sorted.
  for (int i = list.DirCount + 1; i <= list.ListCount; ++i) {
    for (int j = i + 1; j <= list.ListCount; ++j) {
      Text a = SortKeyOf(list, key, i);
      Text b = SortKeyOf(list, key, j);
      if (descending ? a < b : b < a) SwapEntries(list, i, j);
    }
  }
}

void ReadDirectory(FileListRec& list, Text& directory, std::string_view mask, char sortKey,
                   bool sortDescending) {
  // Clears names and info texts of an earlier listing; marks and their totals keep their values.
  for (int i = 1; i <= kMaxListEntries; ++i) {
    list.ListNames[i].clear();
    list.ListInfo[i].clear();
  }
  // The caller's own text gets the backslash and keeps it. The root test below counts on it: "C:\"
  // has three characters.
  if (directory.back() != '\\') directory += '\\';
  bool isRoot = directory.size() == 3;
  // An unreadable directory simply lists nothing; the searches use full paths.
  if (isRoot)
    SetCurrentDrive((directory[0] | 0x20) - 'a' + 1);
  else
    ChDir(directory.sv().substr(0, directory.size() - 1));

  // One search gives both scans: the directories with every attribute, the
  // files as a search with attribute 20h would find them (no hidden ones).
  int count = 0;
  int fileCount = 0;
  // Files wait here because the search mixes them with directories, which must come first in the
  // list.
  std::vector<Str<12>> fileNames(kMaxListEntries + 1);
  std::vector<Str<80>> fileInfo(kMaxListEntries + 1);
  SearchRec rec;
  rec.Limit = kMaxListEntries;
  for (int err = FindFirst(directory + mask, kAttrAnyFile, rec);
       err == kErrNone && (count < kMaxListEntries || fileCount < kMaxListEntries);
       err = FindNext(rec)) {
    if (rec.Attr & kAttrDirectory) {
      // A root shows no names that start with a dot; elsewhere "." and ".." are listed.
      if (count == kMaxListEntries || (isRoot && rec.Name.at(1) == '.')) continue;
      list.ListNames[++count] = rec.Name;
      list.ListInfo[count] = kDirInfo;
    } else if (!(rec.Attr & kAttrHidden) && fileCount < kMaxListEntries) {
      fileNames[++fileCount] = rec.Name;
      fileInfo[fileCount] = InfoOf(rec);
    }
  }
  list.DirCount = count;
  for (int i = 1; i <= count; ++i)
    for (int j = i + 1; j <= count; ++j)
      if (list.ListNames[j] < list.ListNames[i]) std::swap(list.ListNames[i], list.ListNames[j]);
  // Files get the room the directories leave: after 480 directories, 20 files still fit.
  for (int i = 1; i <= fileCount && count < kMaxListEntries; ++i) {
    list.ListNames[++count] = fileNames[i];
    list.ListInfo[count] = fileInfo[i];
  }
  list.ListCount = count;

  if (sortKey == 'g' || sortKey == 'd' || sortKey == 'n') SortFiles(list, sortKey, sortDescending);
}

Text ShortenPath(std::string_view text, int width) {
  Text t = TrimText(text, false);
  if (static_cast<int>(t.size()) <= width) return t;
  Text head = t;
  Text tail;
  for (;;) {
    std::size_t p = LastPos('\\', head);
    if (p == 0) break;
    Text piece = Copy(head, p, 12);
    // The 5 are the drive part and the two dots. "C:\ALPHA\BETA\FILE.TXT" at width 20 allows a
    // tail of 15: "\BETA\FILE.TXT" has 14, "\ALPHA" would make it 20, so "C:\..\BETA\FILE.TXT"
    // results.
    if (static_cast<int>(piece.size() + tail.size()) > width - 5) break;
    tail = piece + tail;
    head = Copy(head, 1, p - 1);
  }
  return Copy(head, 1, 3) + ".." + tail;
}

Str<16> TimeStamp() {
  DosDate d = GetDate();
  DosTime t = GetTime();
  Text s = NumberText(d.Year, 4);
  // Six pairs behind the four-digit year make the 16 digits whose positions StampText relies on.
  for (int part : {d.Month, d.Day, t.Hour, t.Min, t.Sec, t.Hund}) s += TwoDigits(part);
  return s;
}

Text StampText(std::string_view stamp) {
  int h = TextToInt(Copy(stamp, 9, 2));
  std::string_view suffix = h < 12 ? "am" : "pm";
  // Hour 15 becomes 03 pm; 12 stays 12 pm and 0 stays 00 am.
  if (h > 12) h -= 12;
  return Copy(stamp, 7, 2) + "." + Copy(stamp, 5, 2) + "." + Copy(stamp, 1, 4) + " " +
         TwoDigits(h) + ":" + Copy(stamp, 11, 2) + " " + suffix;
}

// Blanks are dropped wherever they stand and a dot ends the number, so "1 2.7" gives 12. Text that
// is no number, or lies outside 16 bits, gives 0.
std::int16_t TextToInt(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  if (std::size_t dot = digits.find('.'); dot != std::string::npos) digits.resize(dot);
  std::size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  if (i == digits.size()) return 0;
  long value = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
    value = value * 10 + (digits[i] - '0');
    // 32768 may pass here because -32768 is valid; the positive one is turned away after the sign
    // is applied. Stopping early also keeps value from overflowing.
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  if (value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

// width is a minimum: shorter numbers are padded on the left, longer ones stay whole.
Text NumberText(std::int64_t n, int width) {
  std::string digits = std::to_string(n);
  Text t;
  for (int i = static_cast<int>(digits.size()); i < width; ++i) t += ' ';
  t += digits;
  return t;
}

Text TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return Text(text);
}
