// The pieces of keldrin --check, one section of the report each.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "install/config.h"

// The report as it grows. Problems are lines of their own that begin with
// "FEHLER: ", so they can be found with grep.
struct CheckOut {
  std::string Lines;
  int Problems = 0;
  void Line(std::string_view utf8);
  void Problem(std::string_view utf8);
};

// A CP437 text of the installation, for the report.
std::string Utf8(std::string_view cp437);
// " (vorhanden)" or " (fehlt)" after a directory.
std::string DirState(std::string_view dosDir);
// The line head + dir + " (vorhanden, beschreibbar)" of a directory the next
// run writes into, tried with a scratch file. When it cannot be written, the
// problem "<what> <dir> ist nicht beschreibbar, <reason>: <consequence>"
// follows. A missing directory gets " (fehlt)" alone (each caller names it).
void WritableDirLine(CheckOut& out, std::string_view head, std::string_view dosDir,
                     std::string_view what, std::string_view consequence);
// Runs one section's reading of a file. A file that cannot be read gives the
// problem "<file> ist nicht lesbar: <reason>" instead of ending the check,
// and false; the lines the section gave before stay.
bool ReadOrReport(CheckOut& out, std::string_view file, const std::function<void()>& read);

// The date of each box's last contact as YYYYMMDD, 0 when there is none.
struct Contacts {
  long Date[kMaxBoxes + 1] = {};
  Str<8> Text[kMaxBoxes + 1];  // DD.MM.YY as found
};

void CheckDrives(CheckOut& out);
// KELDRIN.CFG into config; false when there is none.
bool CheckProgramConfig(CheckOut& out, HatchConfigRec& config);
void CheckBoxes(CheckOut& out, HatchConfigRec& config);
void CheckCrossPointConfig(CheckOut& out, HatchConfigRec& config);
Contacts CheckContacts(CheckOut& out, const HatchConfigRec& config);
void CheckArchivers(CheckOut& out);
void CheckAutoSend(CheckOut& out, const HatchConfigRec& config);
// The lines of KELDRIN.LOG the clean-up cannot read.
void CheckHatchLog(CheckOut& out, const HatchConfigRec& config);
void CheckOutbound(CheckOut& out, const HatchConfigRec& config, const Contacts& contacts);
