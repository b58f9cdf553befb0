// Which lines of Crosspoint's log stand for a contact with a box.
#pragma once

#include <string_view>

// Crosspoint logs every call that connected on a line of its own: S (or C
// for a direct call) in column 1, in column 2 "!" when the call never logged
// in or "*" when it received nothing (blank otherwise), the date DD.MM.YY in
// columns 3 to 10, the time hh:mm, the box name in 16 columns, the bytes sent
// and received, cost and duration. Such a line with "!" or "*", or with no
// byte sent, is no contact: the box got nothing. Every other line counts.
bool IsContactLine(std::string_view line);
