#include "describe/desctext.h"

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"

// Collapses blank runs of the whole text before it is cut to 255 characters,
// so the padding of the lines cannot push the last words out.
Text CollapsedText(std::string_view text) {
  std::string r;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return Text(r);
}

Text AssembleDescription(const HatchJobRec& job) {
  std::string all(job.Description.sv());
  for (int i = 1; i <= kDescLineCount; ++i) all += job.DescLines[i].sv();
  return CollapsedText(all);
}
