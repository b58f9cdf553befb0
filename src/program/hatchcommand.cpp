// The command line of keldrin --hatch.
#include "program/hatchcommand.h"

#include <cstring>

#include "program/texts.h"
#include "tui/textutil.h"

namespace {

struct DescSourceName {
  std::string_view Name;
  DescSource Source;
};
constexpr DescSourceName kDescSources[] = {
    {"diz", DescSource::FileId},
    {"bbs", DescSource::FilesBbs},
    {"ion", DescSource::DescriptIon},
    {"picture", DescSource::PictureHeader},
};

// The program's switches that mean something beside a hatch.
constexpr std::string_view kSwitches[] = {"-DEL", "-MSG"};

// A lone "-" is not an option, so it can be given as a value or as the area.
bool IsOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-';
}

HatchRefusal Usage(std::string_view line) {
  return Refuse(HatchRefused::Usage, UsageRefusalText(line));
}

// The arguments are moved out as they are taken: a call with thousands of
// files keeps each name once.
struct Reader {
  // Refers to the caller's vector, whose strings are emptied by Take. Entries before Next must not
  // be read again, and Take needs More() to be true.
  std::vector<std::string>& Args;
  std::size_t Next = 0;
  bool More() const { return Next < Args.size(); }
  std::string Take() { return std::move(Args[Next++]); }
};

HatchRefusal TakeValue(Reader& in, const std::string& option, std::string& value) {
  // The next argument is looked at before it is taken. One that begins with "-" and has more
  // characters is not accepted as a value, so "--desc -x" is refused as lacking one.
  if (!in.More() || IsOption(in.Args[in.Next])) return Usage(ValueMissingText(option));
  value = in.Take();
  return {};
}

template <typename T>
HatchRefusal TakeOnce(Reader& in, const std::string& option, std::optional<T>& slot) {
  // Tests whether the option was given, not whether its text is empty, so a second --desc is
  // refused even after an empty first one.
  if (slot) return Usage(TwiceText(option));
  std::string value;
  if (HatchRefusal r = TakeValue(in, option, value)) return r;
  slot = value;
  return {};
}

HatchRefusal TakeOption(Reader& in, const std::string& option, HatchCommand& out) {
  if (option == "--desc") return TakeOnce(in, option, out.Desc);
  if (option == "--long-desc-file") return TakeOnce(in, option, out.LongDescFile);
  if (option == "--replaces") return TakeOnce(in, option, out.Replaces);
  if (option == "--group") return TakeOnce(in, option, out.Group);
  if (option == "--dry-run") {
    out.DryRun = true;
    return {};
  }
  if (option == "--desc-from") {
    std::string value;
    if (HatchRefusal r = TakeValue(in, option, value)) return r;
    if (out.DescFrom != DescSource::None) return Usage(TwiceText(option));
    for (const DescSourceName& s : kDescSources)
      if (s.Name == value) out.DescFrom = s.Source;
    // A name not in the table leaves the source at None, which is how a wrong value shows here.
    if (out.DescFrom == DescSource::None) return Usage(DescFromWrongText(value));
    return {};
  }
  if (option == "--criteria") {
    if (!out.Criteria.empty()) return Usage(TwiceText(option));
    // Takes up to four values and stops early only at an option, "--" or the end. In "--criteria a
    // b c d e" the fifth is left as a positional argument, but with fewer than four criteria a
    // following box or file name would be taken as one.
    while (in.More() && !IsOption(in.Args[in.Next]) && out.Criteria.size() < 4)
      out.Criteria.push_back(in.Take());
    if (out.Criteria.empty()) return Usage(ValueMissingText(option));
    return {};
  }
  // Only these switches are matched in any case; the long options above must be written exactly.
  // "-del -msg" gives "-DEL -MSG".
  const std::string upper = UpperCase(option).str();
  for (std::string_view s : kSwitches) {
    if (upper == s) {
      out.Switches += (out.Switches.empty() ? "" : " ") + upper;
      return {};
    }
  }
  return Usage(UnknownOptionText(option));
}

}  // namespace

HatchRefusal Refuse(HatchRefused why, std::string line) {
  return HatchRefusal{static_cast<int>(why), std::move(line)};
}

bool IsHatchCommand(int argc, char** argv) {
  return argc >= 2 && std::strcmp(argv[1], "--hatch") == 0;
}

// The arguments come by value because the reader moves the strings out of them. The first refusal
// ends the parsing and leaves out partly filled, so out is usable only when the result is empty.
HatchRefusal ParseHatchCommand(std::vector<std::string> args, HatchCommand& out) {
  out = HatchCommand{};
  Reader in{args};
  int positional = 0;
  bool optionsEnded = false;
  while (in.More()) {
    std::string arg = in.Take();
    // Only the first "--" is dropped. After it each argument is positional, so a file name may
    // begin with "-".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && IsOption(arg)) {
      if (HatchRefusal r = TakeOption(in, arg, out)) return r;
    } else {
      // Only the chosen branch is evaluated, so a Files entry is added from the third positional
      // argument on and not for the box or the area.
      std::string& slot = positional == 0   ? out.Box
                          : positional == 1 ? out.Area
                                            : out.Files.emplace_back();
      slot = std::move(arg);
      ++positional;
    }
  }
  // Three is the least: box, area and one file.
  if (positional < 3) return Usage(TooFewArgumentsText);
  // Tested after the loop because the options may come in any order. --desc and --long-desc-file
  // may be given together; each excludes only --desc-from.
  if (out.Desc && out.DescFrom != DescSource::None)
    return Usage(ExclusiveText("--desc", "--desc-from"));
  if (out.LongDescFile && out.DescFrom != DescSource::None)
    return Usage(ExclusiveText("--long-desc-file", "--desc-from"));
  return {};
}
