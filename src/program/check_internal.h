// The pieces of keldrin --check, one section of the report each.
#pragma once

#include <string>
#include <string_view>

#include "app/config.h"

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

// Whether the start-up clean-up deletes an outbound file in the pass of a
// box: pure, from the file's name and date, the box's TIC character, the
// contact and the dates of the hatch log lines that name the file and the box.
struct CleanUpFacts {
  std::string_view Name;
  long FileDate = 0;  // YYYYMMDD
  char BoxChar = '1';
  long Contact = 0;
  bool CopiesToo = false;  // KELDRIN.LOG there, COPY=TRUE, no -DEL
  long LastHatch = 0;      // the last log line naming the file and the box, 0 none
};
bool CleanUpDeletes(const CleanUpFacts& facts);
// The line names the address or the file as a whole word, as the clean-up reads it.
bool LineNamesAddress(std::string_view line, std::string_view address);
bool LineNamesFile(std::string_view line, std::string_view name);
