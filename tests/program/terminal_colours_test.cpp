// The real program in a terminal of each kind: under TERM=linux (the Linux
// console's colour rules) and TERM=xterm-256color (libvterm) every cell of
// the box list and of the file selector shows the glyph and colour of video
// memory, as the same screens drawn on the headless machine have them.
#include <gtest/gtest.h>

#ifdef KELDRIN_HAVE_VTERM
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal_hooks.h"
#include "program/program.h"
#include "program/programstate.h"
#include "support/linux_console.h"

namespace {

struct Shown {
  char32_t Glyph;
  int Fg, Bg;  // ANSI colour numbers, 8..15 bright
};
using Screen = std::vector<Shown>;  // 25 x 80

int AnsiOf(int bios) {
  return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2;
}

// Video memory as a terminal must show it.
Screen Expected() {
  Screen s;
  for (int i = 0; i < 2000; ++i) {
    std::uint8_t ch = VideoMemory[i * 2], attr = VideoMemory[i * 2 + 1];
    int fg = attr & 0x0F, bg = BrightBackgrounds() ? attr >> 4 : (attr >> 4) & 7;
    s.push_back(Shown{cp437::kGlyph[ch], AnsiOf(fg & 7) + (fg & 8), AnsiOf(bg & 7) + (bg & 8)});
  }
  return s;
}

bool Same(const Screen& want, const Screen& got) {
  for (int i = 0; i < 2000; ++i)
    if (want[i].Glyph != got[i].Glyph || want[i].Fg != got[i].Fg || want[i].Bg != got[i].Bg)
      return false;
  return true;
}

// The headless machine, run on the installation until it waits for a key.
Screen HeadlessScreen(const ScratchInstall& install, std::string_view keys) {
  ProgramState State;
  install.Start();
  HeadlessType(keys);
  try {
    ProgramMain(State);
  } catch (const HeadlessOutOfKeys&) {
  } catch (const ProgramExit&) {
    ADD_FAILURE() << "the program ended";
  }
  ReleaseLocks();  // the real program runs on the same installation next
  return Expected();
}

// One kind of terminal: libvterm for an xterm, the console model for Linux.
class Emulator {
 public:
  explicit Emulator(bool linuxConsole) : linux_(linuxConsole) {
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  void Feed(const std::string& bytes) {
    if (linux_)
      console_.Feed(bytes);
    else
      vterm_input_write(vt_, bytes.data(), bytes.size());
  }
  Screen Now() const {
    Screen s;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) {
        if (linux_) {
          const LinuxConsole::Cell& c = console_.At(x, y);
          s.push_back(Shown{c.Glyph, c.Fg, c.Bg});
          continue;
        }
        VTermScreenCell c;
        vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &c);
        int fg = VTERM_COLOR_IS_INDEXED(&c.fg) ? c.fg.indexed.idx : -1;
        int bg = VTERM_COLOR_IS_INDEXED(&c.bg) ? c.bg.indexed.idx : -1;
        s.push_back(Shown{c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]), fg, bg});
      }
    return s;
  }
  std::string Text() const {
    std::string t;
    for (const Shown& c : Now()) cp437::AppendUtf8(t, c.Glyph);
    return t;
  }

 private:
  bool linux_;
  LinuxConsole console_;
  VTerm* vt_;
  VTermScreen* screen_;
};

// The real binary on a pseudo terminal of 80 x 25.
class RealProgram {
 public:
  RealProgram(const std::string& root, const char* term) {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(root.c_str()) != 0) _exit(98);
      setenv("TERM", term, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("KELDRIN_DRIVES", ("C=" + root).c_str(), 1);
      setenv("KELDRIN_HOME", "C:\\", 1);
      unsetenv("KELDRIN_ROWS");
      unsetenv("ESCDELAY");
      execl(KELDRIN_BINARY, "keldrin", static_cast<char*>(nullptr));
      _exit(99);
    }
  }
  ~RealProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool Started() const { return pid_ > 0; }
  void Type(const std::string& keys) {
    ssize_t n = write(master_, keys.data(), keys.size());
    (void)n;
  }
  // Feeds the output until the terminal shows the screen wanted and the
  // program has gone quiet, or ten seconds have passed.
  void FeedUntilShown(Emulator& e, const Screen& want) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      struct pollfd p {};
      p.fd = master_;
      p.events = POLLIN;
      if (poll(&p, 1, 200) <= 0) {
        if (Same(want, e.Now())) return;
        continue;
      }
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return;
      e.Feed(std::string(buf, static_cast<std::size_t>(n)));
    }
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

void ExpectSame(const Screen& want, const Screen& got) {
  int wrong = 0;
  for (int i = 0; i < 2000; ++i) {
    const Shown &w = want[i], &g = got[i];
    if (w.Glyph == g.Glyph && w.Fg == g.Fg && w.Bg == g.Bg) continue;
    if (++wrong <= 5)
      ADD_FAILURE() << "cell " << i % 80 + 1 << "," << i / 80 + 1 << ": U+" << std::hex
                    << std::uint32_t(w.Glyph) << std::dec << " " << w.Fg << "/" << w.Bg
                    << " shown as U+" << std::hex << std::uint32_t(g.Glyph) << std::dec << " "
                    << g.Fg << "/" << g.Bg;
  }
  EXPECT_EQ(wrong, 0) << "cells shown wrong";
}

TEST(RealTerminals, EveryCellOfBoxListAndFileSelectorHasItsColour) {
  ScratchInstall install;
  install.CopyDemo();
  Screen boxList = HeadlessScreen(install, "");
  Screen selector = HeadlessScreen(install, "\r");
  PlatformStop();
  for (const char* term : {"linux", "xterm-256color"}) {
    SCOPED_TRACE(term);
    Emulator e(std::strcmp(term, "linux") == 0);
    RealProgram p(install.Root().string(), term);
    ASSERT_TRUE(p.Started());
    p.FeedUntilShown(e, boxList);
    ASSERT_NE(e.Text().find("Bitte Box auswählen"), std::string::npos) << e.Text();
    ExpectSame(boxList, e.Now());
    p.Type("\r");
    p.FeedUntilShown(e, selector);
    ASSERT_NE(e.Text().find("Bitte Files auswählen"), std::string::npos) << e.Text();
    ExpectSame(selector, e.Now());
  }
}

}  // namespace

#endif  // KELDRIN_HAVE_VTERM
