#include "describe/desctext.h"

#include <string>
#include <string_view>

#include "hatch/hatchjob.h"

Text ImportText;

namespace {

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

}  // namespace

Text AssembleDescription() {
  std::string all(HatchJob.Description.sv());
  for (int i = 1; i <= kDescLineCount; ++i) all += HatchJob.DescLines[i].sv();
  return CollapsedText(all);
}
