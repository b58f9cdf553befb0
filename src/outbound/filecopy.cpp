#include "outbound/filecopy.h"

#include <isa-l/crc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "outbound/crcjoin.h"
#include "platform/helper_thread.h"
#include "platform/platform.h"
#include "tui/progress.h"

namespace {
// Measured on a cached 512 MiB file: 32 and 64 KiB stay in the core's own
// cache and read at the speed of cat; 128 KiB and more are a third slower.
constexpr std::size_t kCrcBufferSize = std::size_t{64} << 10;
// From this size on, with a second processor, the second half is summed on
// a thread of its own: the CRC then takes less time than reading the file
// once, where alone it adds a sixth. Below it, or sharing one processor, the
// thread costs more than it saves.
constexpr std::uint64_t kCrcSplitFrom = std::uint64_t{8} << 20;
constexpr std::uint64_t kToTheEnd = UINT64_MAX;
using CrcBlock = std::array<unsigned char, kCrcBufferSize>;

struct CrcPart {
  std::uint64_t At = 0;  // where the next block is read
  std::uint32_t Crc = 0;
  int Error = kErrNone;
  bool AtEnd = false;  // a read came short: the file ended there
};

// Sums the next block of a part that ends at `end` or the file's end; false
// once there is nothing more to read or the read failed.
bool CrcNextBlock(const DosFile& f, CrcPart& part, std::uint64_t end, unsigned char* buffer) {
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(kCrcBufferSize, end - part.At));
  std::size_t got = 0;
  if (want == 0 || part.AtEnd) return false;
  part.Error = BlockReadAt(f, part.At, buffer, want, got);
  if (part.Error != kErrNone || got == 0) return false;
  // The short read already met the end: no further read to learn it again.
  part.AtEnd = got < want;
  part.Crc = crc32_gzip_refl(part.Crc, buffer, got);
  part.At += got;
  return true;
}
}  // namespace

std::uint32_t Crc32OfFile(std::string_view path, Progress* progress) {
  DosFile f;
  Must(FileOpen(f, path, FileMode::Read));
  const std::uint32_t crc = Crc32OfOpenFile(f, progress);
  FileClose(f);
  return crc;
}

std::uint32_t Crc32OfOpenFile(DosFile& f, Progress* progress) {
  // What the screen says about the work reaches the terminal before it starts.
  FlushScreen();
  const std::uint64_t total = HostFileLength(f);
  // With a second processor the second half is summed beside the first, up
  // to the file's end as one reader alone would go. An end of the run
  // meanwhile (a read error, the screen) stops the helper and waits for it.
  CrcPart first, second;
  const auto buffers = std::make_unique<std::array<CrcBlock, 2>>();
  std::uint64_t middle = kToTheEnd;
  std::atomic<std::uint64_t> secondDone{0};
  std::jthread helper;
  if (total >= kCrcSplitFrom && HostProcessors() > 1) {
    const std::uint64_t half = total / 2 / kCrcBufferSize * kCrcBufferSize;
    second.At = half;
    if (StartHelper(helper, [&, half](const std::stop_token& stop) {
          while (!stop.stop_requested() && CrcNextBlock(f, second, kToTheEnd, (*buffers)[1].data()))
            secondDone.store(second.At - half, std::memory_order_relaxed);
        }))
      middle = half;
  }

  while (CrcNextBlock(f, first, middle, (*buffers)[0].data()))
    if (progress) progress->Show(first.At + secondDone.load(std::memory_order_relaxed), total);
  Must(first.Error);
  if (!helper.joinable()) return first.Crc;
  helper.join();
  Must(second.Error);
  if (progress) progress->Show(first.At + (second.At - middle), total);
  // A file cut short during the reading ends within the first half.
  if (first.At < middle) return first.Crc;
  return Crc32Join(first.Crc, second.Crc, second.At - middle);
}

namespace {
CopyProgress ShownOn(Progress* progress) {
  if (!progress) return {};
  return [progress](std::uint64_t done, std::uint64_t total) { progress->Show(done, total); };
}
}  // namespace

void CopyFile(std::string_view source, std::string_view destination, Progress* progress) {
  FlushScreen();
  Must(CopyHostFile(source, destination, ShownOn(progress)));
}

PreparedCopy PrepareCopy(std::string_view source, std::string_view destination, bool withCrc,
                         Progress* progress) {
  FlushScreen();
  PreparedCopy copy;
  copy.Destination = destination;
  if (!withCrc) {
    Must(CopyBeside(source, destination, copy.Temp, ShownOn(progress)));
    return copy;
  }
  // The CRC reads the file on a thread of its own while the kernel copies it:
  // the file is read once from the disk, and the CRC costs no time of its own.
  DosFile f;
  Must(FileOpen(f, source, FileMode::Read));
  CrcPart crc;
  const auto buffer = std::make_unique<CrcBlock>();
  // How far the CRC beside the copy has come: the display shows the slower of the two.
  std::atomic<std::uint64_t> crcDone{0};
  std::jthread helper;
  const bool beside = StartHelper(helper, [&](const std::stop_token& stop) {
    while (!stop.stop_requested() && CrcNextBlock(f, crc, kToTheEnd, buffer->data()))
      crcDone.store(crc.At, std::memory_order_relaxed);
  });
  const int err =
      CopyBeside(source, destination, copy.Temp, [&](std::uint64_t done, std::uint64_t total) {
        if (beside) done = std::min(done, crcDone.load(std::memory_order_relaxed));
        if (progress) progress->Show(done, total);
      });
  if (beside) {
    if (err != kErrNone) helper.request_stop();
    helper.join();
  }
  Must(err);
  // Without a thread of its own the CRC follows the copy.
  if (!beside)
    while (CrcNextBlock(f, crc, kToTheEnd, buffer->data())) {
    }
  if (crc.Error != kErrNone && !copy.Temp.empty()) DeleteFile(copy.Temp);
  Must(crc.Error);
  FileClose(f);
  copy.Crc = crc.Crc;
  return copy;
}

void FinishCopy(const PreparedCopy& copy) {
  if (copy.Temp.empty()) return;
  int err = ReplaceFile(copy.Temp, copy.Destination);
  if (err != kErrNone) DeleteFile(copy.Temp);
  Must(err);
}

std::uint16_t RunCommand(std::string_view parameters) {
  ExecCommandInterpreter(parameters);
  return 0;
}
