// Child programs through the command interpreter, with DOS paths in the
// command turned into quoted host paths.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"
#include "platform/platform.h"

namespace {

bool PathChar(char c) {
  return IsDosNameChar(static_cast<unsigned char>(c)) || c == '.' || c == '\\' || c == ':';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A single-quoted word: the shell gives every byte in it its literal meaning.
std::string ShellQuote(std::string_view s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'')
      r += "'\\''";
    else
      r += c;
  }
  r += '\'';
  return r;
}

std::string HostWord(std::string_view dosPath) {
  std::string host = HostPath(dosPath);
  return ShellQuote(host.empty() ? dosPath : std::string_view(host));
}

// One run of characters that may make up a DOS path.
std::string TranslateRun(std::string_view run, bool afterRedirect) {
  if (afterRedirect && DosUpper(run) == "NUL") return "/dev/null";
  for (std::size_t k = 0; k + 2 < run.size(); ++k) {
    if (IsLetter(run[k]) && run[k + 1] == ':' && run[k + 2] == '\\') {
      // A backslash left bare in front would quote the path's opening quote.
      std::string_view before = run.substr(0, k);
      std::string lead =
          before.find('\\') == std::string_view::npos ? std::string(before) : ShellQuote(before);
      return lead + HostWord(run.substr(k));
    }
  }
  if (run.find('\\') != std::string_view::npos) return HostWord(run);
  return std::string(run);
}

}  // namespace

std::string TranslateCommand(std::string_view params) {
  std::string_view s = params;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.size() >= 2 && s[0] == '/' && (s[1] == 'c' || s[1] == 'C')) s.remove_prefix(2);
  std::string out;
  char lastMark = 0;  // the last character before this point that is not a blank
  std::size_t i = 0;
  while (i < s.size()) {
    if (!PathChar(s[i])) {
      out += s[i];
      if (s[i] != ' ' && s[i] != '\t') lastMark = s[i];
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && PathChar(s[j])) ++j;
    out += TranslateRun(s.substr(i, j - i), lastMark == '>' || lastMark == '<');
    lastMark = s[j - 1];
    i = j;
  }
  return out;
}

int ExecCommandInterpreter(std::string_view params) {
  // The program waits for the child: what it drew before, the hidden cursor
  // included, is what the user sees meanwhile.
  FlushScreen();
  std::string command = TranslateCommand(params);
  std::string shell = GetEnv("COMSPEC");
  // A DOS interpreter named there cannot run here.
  if (shell.empty() || shell[0] != '/') shell = "/bin/sh";
  std::string dir = HostPath(GetCurDir().sv());
  int status = -1;
  pid_t pid = fork();
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A child starts with the default actions, whatever this process ignores.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    int nul = open("/dev/null", O_RDWR);
    if (nul >= 0) {
      dup2(nul, 0);
      dup2(nul, 2);
      if (nul > 2) close(nul);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    execl(shell.c_str(), shell.c_str(), "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  }
  InvalidateScreen();
  return status;
}
