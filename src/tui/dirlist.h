// Directory listing into a file list, its sorts, and small text
// operations on paths, stamps and numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

inline constexpr int kMaxListEntries = 500;

// One directory's entries and the marks set on them, owned by whoever lists
// it.
struct FileListRec {
  Str<12> ListNames[kMaxListEntries + 1];  // [1..500]
  Str<80> ListInfo[kMaxListEntries + 1];   // [1..500]
  bool Marked[kMaxListEntries + 1] = {};   // [0..500]; 0 = the directory itself
  int ListCount = 0;
  int DirCount = 0;
  int MarkedCount = 0;
  std::int64_t MarkedBytes = 0;
};

Text BuildDriveList();
bool DriveIsRemovable(int drive);
bool DriveIsOwnLetter(int drive);
void ReadDirectory(FileListRec& list, Text& directory, std::string_view mask, char sortKey,
                   bool sortDescending);
Str<80> EntryInfoText(std::string_view path);
// The info text a listing gives a directory.
bool IsDirInfo(std::string_view info);
// The size an info text shows (0 without one), whole even past nine digits.
std::uint64_t InfoTextSize(std::string_view info);
Text FileTimeText(std::uint32_t packed);
void SortFiles(FileListRec& list, char key, bool descending);
bool IsDirectory(std::string_view path);
Text ShortenPath(std::string_view text, int width);
Str<16> TimeStamp();
Text StampText(std::string_view stamp);
std::int16_t TextToInt(std::string_view text);
Text NumberText(std::int64_t n, int width);
Text TrimRight(std::string_view text);
