// The headless machine prepared for the description editors: colours, the
// main window's top row, a box of the wanted kind and an empty hatch job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "describe/describestate.h"
#include "describe/editorframe.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "support/headless_fixture.h"

// Distinct attributes, so a check can tell which colour slot a cell has.
inline constexpr std::uint8_t kTestColours[10] = {0,    0x17, 0x1F, 0x1E, 0x70,
                                                  0x71, 0x07, 0x30, 0x3F, 0x4F};

// An LHA archive (header level 0, stored) holding one file.
std::string LzhArchive(std::string_view name, std::string_view data);

// Lines ended by CR LF.
std::string CrLf(std::initializer_list<std::string_view> lines);

class DescribeTest : public HeadlessTest {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  // What an editor would find about the file, and what the describing keeps
  // from file to file.
  DescSources Sources;
  DescribeState Describe;
  void SetUp() override;

  // Box 1 of the given kind ("K", "M", "L30"); a Maus box gets kind "M".
  void UseBox(std::string_view descKind, bool maus = false);
  // The file being described: C:\IN\<name> (current directory C:\IN).
  void UseFile(std::string_view name);
  // Extended keys by their folded code (Key::Ext), plain keys as characters.
  void Ext(std::uint8_t keyExt);
  void Type(std::string_view cp437) { HeadlessType(cp437); }
  void Key(std::uint8_t ch) { HeadlessKey(ch); }

  // Screen text of a row relative to TopRow.
  std::string Row(int offset, int x, int len) const;
  int Top() const { return 3; }
};

// The KELDRIN.CRU used by the tests with the real archivers.
extern const char* const kTestCru;

// True when the program is installed on the host.
bool HaveProgram(const char* name);
// Runs a shell command on the host; its exit status.
int HostShell(const std::string& command);
