// File services of the hatch flow and the archivers: CRC-32, copy, and
// commands through the command interpreter.
#pragma once

#include <cstdint>
#include <string_view>

// CRC-32 of the whole file as ZIP and FidoNet TIC files use it.
std::uint32_t Crc32OfFile(std::string_view path);
// Copies source to destination, replacing it only when the copy is complete;
// a failure leaves an earlier destination as it was and ends the program.
void CopyFile(std::string_view source, std::string_view destination);
// Runs COMSPEC with the parameter text and waits; 0 (the memory handling of
// the original always succeeds here), whatever the child does.
std::uint16_t RunCommand(std::string_view parameters);
