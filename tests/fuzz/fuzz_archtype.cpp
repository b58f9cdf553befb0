// The archive-type detector on a self-extracting program's bytes.
#include <string>

#include "describe/archiver.h"
#include "fuzz_support.h"

namespace {

// Checks that the detector gives a known code for arbitrary bytes, and the same code when it reads
// them from a file.
constexpr int kCodes[] = {0, 2, 3, 4, 8, 9, 14, 15, 48};

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  int code = DetectArchiveType(data, size);
  bool known = false;
  for (int c : kCodes) known = known || c == code;
  FUZZ_CHECK(known);
  Str<3> key = ArchiveKeyOfType(code);
  FUZZ_CHECK(key.size() == 3);
  FUZZ_CHECK(code != 0 || key.sv() == "EXE");

  FreshDrive(false);
  PutFile("SETUP.EXE", std::string_view(reinterpret_cast<const char*>(data), size));
  // No valid code, so a file detector that sets nothing cannot pass the comparison below.
  int fromFile = -1;
  FUZZ_CHECK(RunPart([&] { fromFile = DetectArchiveTypeOfFile("C:\\SETUP.EXE"); }) == -1);
  FUZZ_CHECK(fromFile == code);
}
