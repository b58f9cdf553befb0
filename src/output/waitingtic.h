// The hatches still waiting in the outbound directory, as their TIC files
// tell them: which file of which name and CRC they hand over, and to which
// box and area. A file name waits with one content only, so a second file of
// the same name never spoils a waiting hatch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/config.h"
#include "output/waitingindex.h"
#include "output/waitingread.h"
#include "output/waitingslots.h"
#include "platform/text.h"

// The first waiting TIC, other than ownTic (the one this hatch replaces),
// that hands over a file of this name with another CRC; nullptr when none.
// A TIC without a CRC line says nothing about the content and never counts.
const WaitingTic* ConflictingTic(const std::vector<WaitingTic>& tics, std::string_view fileName,
                                 std::uint32_t crc, std::string_view ownTic);
// Whether ConflictingTic needs the CRC of this file: some TIC other than
// ownTic names a file of this name and has a CRC.
bool CrcDecides(const std::vector<WaitingTic>& tics, std::string_view fileName,
                std::string_view ownTic);
// The waiting TIC that already announces this hatch: the same file, box and
// area (its File, Origin and Area lines as the hatch's own TIC has them), and
// this CRC; nullptr when none.
const WaitingTic* SameAnnouncement(const std::vector<WaitingTic>& tics, const WaitingTic& hatch,
                                   std::uint32_t crc);
// The waiting TICs of the same file, box and area with another CRC.
std::vector<const WaitingTic*> EarlierAnnouncements(const std::vector<WaitingTic>& tics,
                                                    const WaitingTic& hatch, std::uint32_t crc);
// Every TK*.TIC file in the installation's outbound directory; one that cannot be read is
// listed with empty lines.
std::vector<WaitingTic> ReadWaitingTics(const HatchConfigRec& config);
// The same as an index, a few bytes a TIC; a match is read again from OUTBOUND.
WaitingTicIndex ReadWaitingTicIndex(const HatchConfigRec& config);
// The path the waiting hatch's file order attaches (Maus: its kdr.lst line);
// empty when no order is found.
Text HatchedPathOf(const HatchConfigRec& config, std::string_view ticName);
// The orders in AUTOEXEC that attach a TIC file ("mb" orders, whose numbers
// are their own), by the TIC file's path: eight bytes an order, each read
// again when asked for, so only what its text says now counts.
class TicOrders {
 public:
  explicit TicOrders(std::string_view autoexecDir) : autoexec_(autoexecDir) {}
  // The orders that attach the TIC file, as DOS paths in the order of their names.
  std::vector<Text> Of(std::string_view ticPath) const;
  // An order written in AUTOEXEC that attaches the TIC file.
  void Put(std::string_view ticPath, std::string_view orderName);

 private:
  Text autoexec_;
  // Spelled as they are written, so that reading one again is one stat.
  WaitingSlots slots_{"mb", ".msg"};
};
TicOrders ReadTicOrders(const HatchConfigRec& config);
// A TIC without a CRC line (a Maus hatch) says nothing of its file; one of
// this file name whose hatch hands over copyPath, the file a copy would
// write over, takes that file's CRC.
void TakeCrcOfCopy(const HatchConfigRec& config, std::vector<WaitingTic>& tics,
                   std::string_view fileName, std::string_view copyPath);
// Withdraws a waiting hatch: first what sends its TIC file (every order
// that attaches it, its two kdr.lst lines), so nothing is left attaching a
// missing TIC; then the TIC file; last its file order or Maus message. A
// failure ends the program. The first form reads AUTOEXEC; the second asks the orders
// given, each read again.
void WithdrawHatch(const HatchConfigRec& config, std::string_view ticName);
void WithdrawHatch(const HatchConfigRec& config, std::string_view ticName, TicOrders& orders);
