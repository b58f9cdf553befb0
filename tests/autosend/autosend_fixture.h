// A configured point installation on the headless machine for the automatic
// sending: directories, three boxes (FidoNet K, FidoNet L30, Maus) and
// KELDRIN.AUT written through the record writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "autosend/autosendstate.h"
#include "autosend/records.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "support/headless_fixture.h"

// Record number index (from 0) of the bytes of a KELDRIN.AUT; a missing one
// fails the test and reads as an empty entry.
AutoSendEntryRec StoredAutoEntry(const std::string& bytes, int index);

inline constexpr int kFidoBox = 1;
inline constexpr int kLongBox = 2;
inline constexpr int kMausBox = 3;

class AutoSendTest : public HeadlessTest {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // The hatch the test builds, as the hatching code would own it.
  HatchJobRec Job;
  // KELDRIN.AUT as the test writes it, and what the runs leave.
  AutoSendList List;
  AutoSendState AutoSend;
  void SetUp() override;
  void TearDown() override;

  // An entry for the box, the path and all seven weekdays.
  AutoSendEntryRec Entry(int box, std::string_view dosPath) const;
  // Appends the entry to KELDRIN.AUT (created when missing).
  void AddEntry(const AutoSendEntryRec& entry);
  AutoSendEntryRec StoredEntry(int index);
  // An inbound file C:\FILES\IN\<name>; returns its DOS path.
  std::string InboundFile(std::string_view name, std::string_view bytes);
  std::uint32_t StampOf(std::string_view dosPath);

  std::string Tic(std::string_view number) const {
    return ReadFile("POINT/OUTBOUND/TK" + std::string(number) + ".TIC");
  }
  bool TicThere(std::string_view number) const {
    return FileThere("POINT/OUTBOUND/TK" + std::string(number) + ".TIC");
  }
  // Names in a host directory, sorted.
  std::string Listing(std::string_view relative) const;
  // The log window's rows T+4..T+15, columns 11..72, right blanks removed.
  std::string LogRow(int offset) const;
};

// A line of a text file with its CR LF.
inline std::string Line(std::string_view text) {
  return std::string(text) + "\r\n";
}
