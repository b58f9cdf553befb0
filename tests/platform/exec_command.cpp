// Child programs: the command text with DOS paths made host paths, and real runs.
#include <csignal>
#include <cstdlib>

#include "fs_scratch.h"
#include "platform/cp437.h"
#include "support/headless_fixture.h"

namespace {

class ExecCommand : public FsScratch {
 protected:
  void SetUp() override {
    FsScratch::SetUp();
    setenv("COMSPEC", "/bin/sh", 1);
    MkDir("IN");
    MkDir("tmp");
    Put("IN/file.zip", "z");
    Put("IN/Äpfel.zip", "z");
  }
};

TEST_F(ExecCommand, TranslatesPathsAndNul) {
  const std::string r = root;
  struct Case {
    std::string params, command;
  } cases[] = {
      {"/c PKUNZIP -O C:\\IN\\FILE.ZIP FILE_ID.DIZ C:\\TMP\\ >NUL",
       " PKUNZIP -O '" + r + "/IN/file.zip' FILE_ID.DIZ '" + r + "/tmp/' >/dev/null"},
      {"/c UNZIP -v c:\\in\\file.zip >C:\\TMP\\CS.TMP",
       " UNZIP -v '" + r + "/IN/file.zip' >'" + r + "/tmp/CS.TMP'"},
      // No blank before the redirection.
      {"/C ZIP C:\\IN\\FILE.ZIP C:\\TMP\\FILE_ID.DIZ>NUL",
       " ZIP '" + r + "/IN/file.zip' '" + r + "/tmp/FILE_ID.DIZ'>/dev/null"},
      // A path glued to a switch, a path relative to the current directory.
      {"/c ARJ e -oC:\\TMP\\ IN\\FILE.ZIP", " ARJ e -o'" + r + "/tmp/' '" + r + "/IN/file.zip'"},
      // A drive that is not mapped stays as written, quoted.
      {"/c X Q:\\A.B", " X 'Q:\\A.B'"},
      {"DIR", "DIR"},
      // A CP437 name reaches the program under its UTF-8 host name, found or new.
      {std::string("/c UNZIP C:\\IN\\ÄPFEL.ZIP >C:\\TMP\\ÜBER.TMP"_cp),
       " UNZIP '" + r + "/IN/Äpfel.zip' >'" + r + "/tmp/ÜBER.TMP'"},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateCommand(c.params), c.command) << c.params;
}

// Names with shell characters, in a host directory full of them, only ever name files.
TEST_F(ExecCommand, NamesCannotChangeTheCommand) {
  std::string hostDir = At("dir with 'quote' $HOME `x` \"dq\"");
  std::filesystem::create_directories(hostDir + "/OUT");
  FsStart("C=" + hostDir, "", hostDir);
  const char* names[] = {"$(ID).ZIP", "`ID`.ZIP", "IT'S.ZIP", "A&B.ZIP", "{A}!#~.^@%"};
  std::string command = "/c echo";
  std::string expected;
  for (const char* name : names) {
    command += std::string(" C:\\OUT\\") + name;
    expected += (expected.empty() ? "" : " ") + hostDir + "/OUT/" + name;
  }
  // Glued to text that ends in a backslash, which the shell would take as
  // quoting the path's opening quote.
  command += " X\\C:\\OUT\\`ID`.ZIP";
  expected += " X\\" + hostDir + "/OUT/`ID`.ZIP";
  command += " >C:\\OUT\\ECHO.TXT";
  ExecCommandInterpreter(command);
  std::ifstream in(hostDir + "/OUT/ECHO.TXT");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, expected);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hostDir + "/OUT"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ExecCommand, ChildRunsInTheCurrentDirectoryWithoutInput) {
  ASSERT_EQ(ChDir("C:\\IN"), 0);
  // cat would wait forever on a terminal; stdin is /dev/null. stderr is thrown away.
  int status = ExecCommandInterpreter(
      "/c pwd >C:\\TMP\\PWD.TXT; cat >C:\\TMP\\IN.TXT; ls nothing-here; exit 3");
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Get("tmp/PWD.TXT"), At("IN") + "\n");
  EXPECT_EQ(Get("tmp/IN.TXT"), "");
  EXPECT_EQ(ExecCommandInterpreter("/c exit 0 >NUL"), 0);
}

TEST_F(ExecCommand, ChildStartsWithTheDefaultSignalActions) {
  // As the start leaves them: a write past the file-size limit is an error here.
  auto before = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(ExecCommandInterpreter("/c grep SigIgn /proc/self/status >C:\\TMP\\SIG.TXT"), 0);
  std::signal(SIGXFSZ, before);
  std::string line = Get("tmp/SIG.TXT");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  for (int sig : {SIGXFSZ, SIGPIPE}) EXPECT_EQ(ignored >> (sig - 1) & 1, 0u) << sig;
}

}  // namespace

namespace {

class ExecOnScreen : public HeadlessTest {};

TEST_F(ExecOnScreen, TheScreenIsShownBeforeTheChildRuns) {
  setenv("COMSPEC", "/bin/sh", 1);
  VideoMemory[0] = 'X';
  ExecCommandInterpreter("/c exit 0 >NUL");
  EXPECT_TRUE(FullScreenActive()) << "drawn before the child, flushed while it runs";
}

}  // namespace
