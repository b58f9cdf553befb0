// The real terminal: raw mode, the alternate screen, frames, input bytes and
// the way back to the state the terminal was found in, also from a signal.
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/frame_writer.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"
#include "platform/terminfo_keys.h"

namespace {

// The signals looked after: every one whose default action ends the
// process (the real-time ones follow at run time), then resize, continue and
// the stops. A file grown past its limit is no signal here: the start
// ignores it, so such a write fails as a write error.
constexpr int kFixedSignals[] = {SIGTERM,   SIGHUP,    SIGINT,  SIGQUIT, SIGSEGV, SIGABRT,
                                 SIGBUS,    SIGFPE,    SIGILL,  SIGPIPE, SIGUSR1, SIGUSR2,
                                 SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGTRAP, SIGSYS,
#ifdef SIGSTKFLT
                                 SIGSTKFLT,
#endif
#ifdef SIGPWR
                                 SIGPWR,
#endif
                                 SIGIO,     SIGWINCH,  SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t kFixedCount = sizeof kFixedSignals / sizeof kFixedSignals[0];
constexpr std::size_t kMaxSignals = kFixedCount + 64;

using SigAction = struct sigaction;

int signalList[kMaxSignals];
std::size_t signalCount = 0;

void BuildSignalList() {
  if (signalCount) return;
  for (int s : kFixedSignals) signalList[signalCount++] = s;
  for (int s = SIGRTMIN; s <= SIGRTMAX && signalCount < kMaxSignals; ++s)
    signalList[signalCount++] = s;
}

// Strings written at the end, kept where a signal handler can use them.
struct FixedText {
  char S[160] = {};
  void Set(const std::string& t) {
    std::size_t n = std::min(t.size(), sizeof S - 1);
    t.copy(S, n);
    S[n] = 0;
  }
};

struct TerminalState {
  bool Active = false;  // a real terminal, not standard input bytes alone
  bool HaveSaved = false;
  struct termios Saved {};
  volatile sig_atomic_t Raw = 0;
  volatile sig_atomic_t Full = 0;
  bool KeyModes = true;  // modifyOtherKeys and kitty flags
  bool ShapeCodes = true;
  bool CanAddress = true;
  bool HaveLast = false;
  Frame Last;
  Pen LastPen;
  TermProfile Profile;
  KeyTable Keys;
  FixedText Enter, Leave;
  std::vector<std::string> Queued;
  unsigned char In[256];
  std::size_t InPos = 0, InEnd = 0;
  bool Handlers = false;
  bool Installed[kMaxSignals] = {};
  SigAction Old[kMaxSignals] = {};
};
TerminalState term;
int inFd = STDIN_FILENO;
int outFd = STDOUT_FILENO;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t breakPending = 0;

const char kKeyModesOn[] = "\x1b[>4;1m\x1b[>1u";
const char kKeyModesOff[] = "\x1b[<u\x1b[>4m";
const char kShapeDefault[] = "\x1b[0 q";

constexpr int kExitNoFullScreen = 1;

std::string NoFullScreenLine(const std::string& name) {
  if (name.empty()) return "keldrin: TERM nicht gesetzt; ein Terminal mit Cursorsteuerung fehlt.\n";
  return "keldrin: Terminal TERM=" + name + " unbekannt oder ohne Cursorsteuerung.\n";
}

// Async-signal-safe: write(2) only.
void RawWrite(const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(outFd, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}
void RawWrite(const char* s) {
  RawWrite(s, std::strlen(s));
}

void SetRaw() {
  struct termios t = term.Saved;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(inFd, TCSANOW, &t);
}

// What every end needs; safe inside a signal handler.
void RestoreCore() {
  if (term.Full) {
    if (term.KeyModes) RawWrite(kKeyModesOff);
    if (term.ShapeCodes) RawWrite(kShapeDefault);
    RawWrite(term.Leave.S);
  }
  if (term.Raw && term.HaveSaved) tcsetattr(inFd, TCSANOW, &term.Saved);
}

void PrintQueuedRaw() {
  for (const std::string& line : term.Queued) {
    RawWrite(line.data(), line.size());
    RawWrite("\n", 1);
  }
}

void OnFatalSignal(int sig) {
  RestoreCore();
  term.Full = 0;
  term.Raw = 0;
  PrintQueuedRaw();
  signal(sig, SIG_DFL);
  raise(sig);
}

// Ctrl-C while the terminal is not raw (during a plain message, a child
// program): a Ctrl-Break taken at the next wait, as the BIOS would. A second
// one, or one in raw mode where Ctrl-C is a key, ends the program at once.
void OnInterrupt(int sig) {
  if (term.Raw || breakPending) {
    OnFatalSignal(sig);
    return;
  }
  breakPending = 1;
}

void OnWinch(int) {
  resized = 1;
}
void OnCont(int) {
  continued = 1;
}

// A stop (from outside, or for touching the terminal from the background):
// give the terminal back while stopped. SIGTTOU stays blocked meanwhile, so
// that putting the line back from the background is allowed.
void OnStop(int sig) {
  int saved = errno;
  bool wasFull = term.Full, wasRaw = term.Raw;
  RestoreCore();
  SigAction dfl{}, mine{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, &mine);
  // Blocked inside its own handler, the stop would wait until the handler is
  // back in place and call it again, endlessly.
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  raise(sig);
  // Running again.
  sigaction(sig, &mine, nullptr);
  term.Full = wasFull;
  term.Raw = wasRaw;
  continued = 1;
  errno = saved;
}

using SignalHandler = void (*)(int);

SignalHandler HandlerOf(int sig) {
  switch (sig) {
    case SIGINT:
      return OnInterrupt;
    case SIGWINCH:
      return OnWinch;
    case SIGCONT:
      return OnCont;
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return OnStop;
    default:
      return OnFatalSignal;
  }
}

// A signal ignored by whoever started the program (nohup, a background job)
// stays ignored.
void Install(std::size_t i) {
  SigAction& old = term.Old[i];
  if (sigaction(signalList[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = HandlerOf(signalList[i]);
  sigemptyset(&sa.sa_mask);
  if (sa.sa_handler == OnStop) sigaddset(&sa.sa_mask, SIGTTOU);
  sa.sa_flags = 0;  // no SA_RESTART: a resize wakes a waiting poll
  term.Installed[i] = sigaction(signalList[i], &sa, nullptr) == 0;
}

FrameTarget CurrentTarget() {
  FrameTarget t;
  struct winsize ws {};
  if (ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    t.Cols = ws.ws_col;
    t.Rows = ws.ws_row;
  }
  t.ShapeCodes = term.ShapeCodes;
  t.Profile = term.Profile;
  return t;
}

// After a stop and continue the shell may have changed the modes: set them
// again. True when the screen has to be drawn anew.
bool Resume() {
  if (!continued) return false;
  continued = 0;
  if (term.Raw) SetRaw();
  if (!term.Full) return false;
  RawWrite(term.Enter.S);
  if (term.KeyModes) RawWrite(kKeyModesOn);
  term.HaveLast = false;
  return true;
}

void AtExitRestore() {
  RestoreCore();
}

// The character set of the user's locale, without changing the program's own.
std::string LocaleCharset() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";
  std::string cs = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  return cs;
}

}  // namespace

void TermUseFds(int in, int out) {
  inFd = in;
  outFd = out;
  term.InPos = term.InEnd = 0;
}

bool TermIsTty() {
  return isatty(inFd) && isatty(outFd);
}
bool TermInputIsTty() {
  return isatty(inFd);
}
bool TermOutputIsTty() {
  return isatty(outFd);
}

void TermSetActive(bool active) {
  term.Active = active;
}
bool TermActive() {
  return term.Active;
}

void TermNote() {
  const std::string charset = LocaleCharset();
  const bool utf8 = charset == "UTF-8";
  const bool latin1 = charset == "ISO-8859-1" || charset == "ISO-8859-15";
  // Keys piped on standard input are read in the locale's character set too.
  term.Keys = KeyTable{};
  term.Keys.Utf8 = utf8;
  term.Keys.Latin1 = !utf8 && latin1;
  if (term.Active) {
    term.HaveSaved = tcgetattr(inFd, &term.Saved) == 0;
    std::string name = GetEnv("TERM");
    TermCaps caps = LoadTermCaps(utf8, latin1);
    // The Linux console would print the parameters of codes it does not know.
    bool console = name.rfind("linux", 0) == 0;
    term.KeyModes = caps.XtermLike && !console;
    term.ShapeCodes = caps.XtermLike && !console;
    term.CanAddress = caps.CanAddress;
    term.Keys = caps.Keys;
    term.Keys.Latin1 = caps.Profile.Latin1;
    term.Keys.Utf8 = caps.Profile.Utf8;
    term.Profile = caps.Profile;
    term.Profile.BlinkIsBright = console;
    term.Enter.Set(caps.EnterScreen + (caps.Profile.Utf8 ? "" : caps.EnableAcs) + "\x1b[H\x1b[2J");
    // Without an alternate screen the picture is at least not left behind.
    std::string leave = caps.LeaveScreen.empty() ? "\x1b[0m\x1b[H\x1b[2J" : caps.LeaveScreen;
    term.Leave.Set(caps.Profile.ExitAcs + "\x1b[0m" + caps.Profile.ShowCursor + leave);
    // Also an exit() from anywhere gives the terminal back.
    static bool atExit = std::atexit(AtExitRestore) == 0;
    (void)atExit;
  }
  // Without a terminal to look after, a Ctrl-C typed where the program was
  // started is still the operator's break.
  BuildSignalList();
  for (std::size_t i = 0; i < signalCount; ++i)
    if (!term.Installed[i] && (term.Active || signalList[i] == SIGINT)) Install(i);
  term.Handlers = true;
}

void TermFreeSignals() {
  if (!term.Handlers) return;
  for (std::size_t i = 0; i < signalCount; ++i) {
    if (term.Installed[i]) sigaction(signalList[i], &term.Old[i], nullptr);
    term.Installed[i] = false;
  }
  term.Handlers = false;
}

void TermEnsureRaw() {
  if (!term.Active || term.Raw || !term.HaveSaved) return;
  SetRaw();
  term.Raw = 1;
}

void TermStartFullScreen() {
  if (!term.Active || term.Full) return;
  if (!term.CanAddress) {
    TermRestore();
    std::string line = NoFullScreenLine(GetEnv("TERM"));
    RawWrite(line.data(), line.size());
    std::exit(kExitNoFullScreen);
  }
  TermEnsureRaw();
  RawWrite(term.Enter.S);
  if (term.KeyModes) RawWrite(kKeyModesOn);
  term.Full = 1;
  term.HaveLast = false;
}

bool TermFullScreen() {
  return term.Active && term.Full;
}

void TermShowFrame(bool full) {
  if (!term.Full) return;
  Resume();
  if (resized) {
    resized = 0;
    full = true;
  }
  Frame f;
  f.Rows = ScreenRowCount();
  f.Cells.assign(VideoMemory, VideoMemory + f.Rows * 160);
  GetHardwareCursor(f.CursorX, f.CursorY);
  f.CursorHidden = CursorHidden();
  f.CursorBlock = CursorIsBlock();
  f.BrightBackgrounds = BrightBackgrounds();
  f.Target = CurrentTarget();
  std::string out = WriteFrame(full || !term.HaveLast ? nullptr : &term.Last, f, &term.LastPen);
  if (!out.empty()) RawWrite(out.data(), out.size());
  term.Last = std::move(f);
  term.HaveLast = true;
}

void TermRestore() {
  if (!term.Active) return;
  RestoreCore();
  term.Full = 0;
  term.Raw = 0;
  term.HaveLast = false;
}

void TermBell() {
  RawWrite("\a", 1);
}

int TermReadByte(int timeoutMs) {
  if (term.InPos < term.InEnd) return term.In[term.InPos++];
  for (;;) {
    // Waiting for a key after a stop: the picture comes back at once.
    if (Resume()) TermShowFrame(true);
    struct pollfd p {};
    p.fd = inFd;
    p.events = POLLIN;
    int r = poll(&p, 1, timeoutMs);
    if (r < 0) {
      if (errno != EINTR) return -2;
      TermCheckBreak();
      if (resized && term.Full) TermShowFrame(true);
      continue;
    }
    if (r == 0) return -1;
    ssize_t n = read(inFd, term.In, sizeof term.In);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return -2;
    term.InPos = 1;
    term.InEnd = static_cast<std::size_t>(n);
    return term.In[0];
  }
}

void TermCheckBreak() {
  if (!breakPending) return;
  breakPending = 0;
  Halt(kExitBreak);
}

void TermWriteOut(std::string_view bytes) {
  RawWrite(bytes.data(), bytes.size());
}

void TermWriteError(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = write(STDERR_FILENO, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += static_cast<std::size_t>(w);
  }
}

void TermQueueAfterRestore(std::string_view utf8Line) {
  term.Queued.emplace_back(utf8Line);
}

void TermPrintQueued() {
  PrintQueuedRaw();
  term.Queued.clear();
}

void TermClearQueue() {
  term.Queued.clear();
}

const KeyTable* TermKeyStrings() {
  return &term.Keys;
}
