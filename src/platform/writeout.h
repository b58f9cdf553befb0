// Files that replace others reach the disk before they take the name, and
// the name reaches it after, so a power cut leaves the old file or the new
// one whole. Internal to src/platform/.
#pragma once

#include <sys/types.h>

#include <string>

// Waits until what was written to the open file is on disk: 0, or 101 when
// the disk cannot take it. A file system that cannot write out on request
// counts as done.
int WriteOut(int fd);
// The same for a directory's names (after a rename into it).
int WriteOutDir(const std::string& hostDir);
// Has the kernel begin writing the range out now, without waiting, so that
// the WriteOut before the rename finds little left to do.
void BeginWriteOut(int fd, off_t from, off_t count);
