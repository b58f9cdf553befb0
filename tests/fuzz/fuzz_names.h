// DOS 8.3 names made from fuzz bytes, as the file selector hands them over.
#pragma once

#include <string>
#include <string_view>

// Lower case becomes upper, the first dot opens the extension, later dots and unlisted bytes are
// dropped, and overlong parts are cut: "read me.text" gives README.TEX. With no usable base
// character the base is A, so ".zip" gives A.ZIP.
inline std::string FuzzDosName(std::string_view bytes) {
  constexpr std::string_view kMarks = "!#$%&'()-@^_`{}~";
  std::string base, ext;
  bool inExt = false;
  for (char c : bytes) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    bool nameChar = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    kMarks.find(c) != std::string_view::npos;
    if (c == '.' && !inExt) {
      inExt = true;
    } else if (nameChar) {
      std::string& s = inExt ? ext : base;
      if (s.size() < (inExt ? 3u : 8u)) s += c;
    }
  }
  if (base.empty()) base = "A";
  return ext.empty() ? base : base + "." + ext;
}
