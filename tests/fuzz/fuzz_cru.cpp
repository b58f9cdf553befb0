// KELDRIN.CRU: the archiver definition for a key, its commands expanded
// for a file and turned into the command for the shell. Input: the file,
// the archive key and the archive's name, separated by a byte 1Eh.
#include <string>

#include "describe/archiver.h"
#include "fuzz_names.h"
#include "fuzz_support.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"

namespace {

// The installation of the current input, as the program state would hold it.
HatchConfigRec Config;

// The hatch of the current input: fresh for each one.
HatchJobRec Job;

// The command as the shell reads it: its words, with for each word whether
// any part of it was quoted; false when a quote is left open.
struct ShellWord {
  std::string Text;
  bool Quoted = false;
  std::string Bare;  // the characters that stood outside any quotes
};
// Host paths in quotes must lie on a mapped drive (checked when the user's
// command brings no quotes of its own).
bool ShellWords(std::string_view cmd, std::vector<ShellWord>& words, bool checkPaths) {
  ShellWord w;
  bool inWord = false;
  for (std::size_t i = 0; i < cmd.size(); ++i) {
    char c = cmd[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(w);
      w = ShellWord{};
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      std::size_t close = cmd.find('\'', i + 1);
      if (close == std::string_view::npos) return false;
      std::string_view piece = cmd.substr(i + 1, close - i - 1);
      if (checkPaths && piece.starts_with("/")) FUZZ_CHECK(InsideDrive(piece));
      w.Text += piece;
      w.Quoted = true;
      i = close;
    } else if (c == '"') {
      std::size_t close = cmd.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      w.Text += cmd.substr(i + 1, close - i - 1);
      w.Quoted = true;
      i = close;
    } else if (c == '\\' && i + 1 < cmd.size()) {
      w.Text += cmd[++i];
      w.Quoted = true;
    } else {
      w.Text += c;
      w.Bare += c;
    }
  }
  if (inWord) words.push_back(w);
  return true;
}

void CheckCommand(const Str<80>& command) {
  FUZZ_CHECK(command.size() <= 70);
  FUZZ_CHECK(!HasLineBreak(command.sv()));
  FUZZ_CHECK(command.sv().find("  ") == std::string_view::npos);
  FUZZ_CHECK(command.empty() || (command.sv().front() != ' ' && command.sv().back() != ' '));

  Text expanded = ExpandCommand(command.sv(), Job, Config);
  FUZZ_CHECK(expanded.size() <= 255);
  if (command.sv().find('%') == std::string_view::npos) FUZZ_CHECK(expanded == command.sv());

  std::string shell = TranslateCommand("/c " + expanded + " >NUL");
  std::vector<ShellWord> words;
  bool ownQuotes = expanded.sv().find_first_of("'\"") != std::string_view::npos;
  bool closed = ShellWords(shell, words, !ownQuotes);
  // Only the user's own quotes can leave one open.
  if (!ownQuotes) FUZZ_CHECK(closed);
}

}  // namespace

void FuzzOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> part = SplitInput(data, size, 3);
  FreshDrive(true);
  PutFile("KELDRIN.CRU", part[0]);
  std::string name = FuzzDosName(part[2]);
  Config = HatchConfigRec{};
  Config.ScratchDir = "C:\\POINT\\TMP\\";
  Job = HatchJobRec{};
  Job.FilePath = "C:\\FILES\\INBOUND\\" + name;
  PutFile("FILES/INBOUND/" + name, "archive");

  std::string key;
  for (char c : part[1].substr(0, 3)) key += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  ArchiverCommands commands;
  bool found = false;
  FUZZ_CHECK(RunPart([&] { found = ReadArchiverDefinition("C:\\KELDRIN.CRU", key, commands); }) ==
             -1);
  if (!found) FUZZ_CHECK(commands.Add.empty() && commands.Extract.empty() && commands.View.empty());
  CheckCommand(commands.Add);
  CheckCommand(commands.Extract);
  CheckCommand(commands.View);

  // The archive's name can only ever name the file: one word, the host path.
  std::string shell = TranslateCommand("/c LIST " + ExpandCommand("%A", Job, Config) + " >NUL");
  std::vector<ShellWord> words;
  FUZZ_CHECK(ShellWords(shell, words, true));
  FUZZ_CHECK(words.size() == 3);
  FUZZ_CHECK(words[0].Text == "LIST" && words[2].Text == ">/dev/null");
  FUZZ_CHECK(words[1].Text == HostPath(Job.FilePath.sv()));
  FUZZ_CHECK(words[1].Bare.empty());
}
