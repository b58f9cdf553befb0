// File services of the hatch flow and the archivers: CRC-32, copy, and
// commands through the command interpreter.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"
#include "tui/progress.h"

struct DosFile;

// CRC-32 of the whole file as ZIP and FidoNet TIC files use it; progress,
// when given, shows how far the reading has come, as it does for the copies.
std::uint32_t Crc32OfFile(std::string_view path, Progress* progress = nullptr);
// The same of a file already open for reading, from its first byte on
// whatever its position.
std::uint32_t Crc32OfOpenFile(DosFile& f, Progress* progress = nullptr);
// Copies source to destination, replacing it only when the copy is complete;
// a failure leaves an earlier destination as it was and ends the program.
void CopyFile(std::string_view source, std::string_view destination, Progress* progress = nullptr);
// CopyFile in two steps, so the caller can look at the copy's CRC before an
// earlier destination is replaced: PrepareCopy leaves the complete copy
// beside the destination under the run's temporary name (Temp; empty when
// source and destination are one file) and, withCrc, takes the CRC-32 of
// the file while copying it; FinishCopy puts it in place in one step, and
// DeleteFile(Temp) drops it. A failure ends the program with no copy left.
struct PreparedCopy {
  Text Temp;
  Text Destination;
  std::uint32_t Crc = 0;
};
PreparedCopy PrepareCopy(std::string_view source, std::string_view destination, bool withCrc,
                         Progress* progress = nullptr);
void FinishCopy(const PreparedCopy& copy);
// Runs COMSPEC with the parameter text and waits; 0 (the memory handling of
// the original always succeeds here), whatever the child does.
std::uint16_t RunCommand(std::string_view parameters);
