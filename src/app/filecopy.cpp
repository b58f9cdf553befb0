#include "app/filecopy.h"

#include <isa-l/crc.h>

#include "platform/platform.h"
#include "tui/progress.h"

namespace {
// Measured on a cached 512 MiB file: 32 and 64 KiB stay in the core's own
// cache and read at the speed of cat; 128 KiB and more are a third slower.
constexpr std::size_t kCrcBufferSize = std::size_t{64} << 10;
unsigned char CrcBuffer[kCrcBufferSize];
}  // namespace

std::uint32_t Crc32OfFile(std::string_view path) {
  // What the screen says about the work reaches the terminal before it starts.
  FlushScreen();
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  const std::uint64_t total = HostFileLength(f);
  std::uint64_t done = 0;
  std::uint32_t crc = 0;
  for (;;) {
    std::size_t n = BlockRead(f, CrcBuffer, kCrcBufferSize);
    if (n == 0) break;
    crc = crc32_gzip_refl(crc, CrcBuffer, n);
    done += n;
    ProgressShow(done, total);
  }
  FileClose(f);
  return crc;
}

void CopyFile(std::string_view source, std::string_view destination) {
  FlushScreen();
  Must(CopyHostFile(source, destination, ProgressShow));
}

std::uint16_t RunCommand(std::string_view parameters) {
  ExecCommandInterpreter(parameters);
  return 0;
}
