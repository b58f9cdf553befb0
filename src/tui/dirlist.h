// Directory listing into the shared file list, its sorts, and small text
// operations on paths, stamps and numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

inline constexpr int kMaxListEntries = 500;

struct FileListRec {
  Str<12> ListNames[kMaxListEntries + 1];  // [1..500]
  Str<80> ListInfo[kMaxListEntries + 1];   // [1..500]
  bool Marked[kMaxListEntries + 1];        // [0..500]; 0 = the directory itself
  int ListCount;
  int DirCount;
  int MarkedCount;
  std::int64_t MarkedBytes;
};
extern FileListRec FileList;

Text BuildDriveList();
bool DriveIsRemovable(int drive);
bool DriveIsOwnLetter(int drive);
void ReadDirectory(Text& directory, std::string_view mask, char sortKey, bool sortDescending);
Str<80> EntryInfoText(std::string_view path);
// The info text a listing gives a directory.
bool IsDirInfo(std::string_view info);
// The size an info text shows (0 without one), whole even past nine digits.
std::uint64_t InfoTextSize(std::string_view info);
Text FileTimeText(std::uint32_t packed);
void SortFiles(char key, bool descending);
bool IsDirectory(std::string_view path);
Text ShortenPath(std::string_view text, int width);
Str<16> TimeStamp();
Text StampText(std::string_view stamp);
std::int16_t TextToInt(std::string_view text);
Text NumberText(std::int64_t n, int width);
Text TrimRight(std::string_view text);
