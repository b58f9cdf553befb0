// The pieces of keldrin --check, one section of the report each.
#pragma once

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

// The date of each box's last contact as YYYYMMDD, 0 when there is none.
struct Contacts {
  long Date[kMaxBoxes + 1] = {};
  Str<8> Text[kMaxBoxes + 1];  // DD.MM.YY as found
};

void CheckDrives(CheckOut& out);
// KELDRIN.CFG into HatchConfig; false when there is none.
bool CheckProgramConfig(CheckOut& out);
void CheckBoxes(CheckOut& out);
void CheckCrossPointConfig(CheckOut& out);
Contacts CheckContacts(CheckOut& out);
void CheckArchivers(CheckOut& out);
void CheckAutoSend(CheckOut& out);
void CheckOutbound(CheckOut& out, const Contacts& contacts);
