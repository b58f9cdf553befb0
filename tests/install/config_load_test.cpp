/*
 * Loads whole installations on the headless machine and checks what arrives in Config, or with
 * which message and exit code the run ends. A test writes the standard files, changes some of
 * them, starts the machine with a command tail and then loads; -1 means that the load returned,
 * any other value is the exit code. Tests with a single installation use the fixture's install
 * through Load. Several loops build a ScratchInstall for each pass and stop the machine at its
 * end, so that the files of one pass do not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config_scratch.h"
#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/platform.h"
#include "tui/screen.h"

namespace {

class ConfigLoad : public ::testing::Test {
 protected:
  // The installation the test loads or builds, as the program state holds it.
  HatchConfigRec Config;
  // Config is not reset here, so a test that loads several times does that itself where old values
  // could show.
  int Load(std::string_view tail = "", int rows = 25) {
    install.Start(tail, rows);
    return LoadExitCode(Config);
  }
  ScratchInstall install;
};

struct MessageCase {
  const char* what;
  std::string cfg;
  // Applied after the standard files are written; in the cases here it removes one of them. Null
  // when the text of the configuration alone causes the error.
  std::function<void(const ScratchInstall&)> change;
  const char* message;
  bool beep;
  int autoCode;  // the exit code under -AUTO
};

TEST_F(ConfigLoad, EveryConfigurationErrorEndsWithItsMessage) {
  const std::string standard(kStandardCfg);
  const MessageCase cases[] = {
      {"box line without comma", standard + "Zweite@2:999/98 K\n", nullptr,
       "Beschreibungsart in CFG nicht angegeben\n", true, 41},
      {"inbound missing", "INBOUND=C:\\FEHLT\n" + standard.substr(standard.find('\n') + 1), nullptr,
       "INBOUND-Verzeichnis nicht in CFG vorhanden !\n", true, 42},
      {"outbound missing", standard + "OUTBOUND=C:\\POINT\\FEHLT\n", nullptr,
       "OUTBOUND-Verzeichnis nicht in CFG vorhanden !\n", true, 43},
      {"autoexec missing", standard + "AUTOEXEC=C:\\POINT\\FEHLT\\\n", nullptr,
       "AUTOEXEC-Verzeichnis nicht in CFG vorhanden !\n", true, 44},
      {"box file missing", standard,
       [](const ScratchInstall& i) { i.Remove("POINT/09990099.BFG"); },
       "Box Fido@2:999/99 nicht in Crosspoint eingerichtet\noder falsch in CFG angegeben !\n",
       false, 45},
      // An area line with "@" is a box line, so its box file is looked for.
      {"area line with @", standard + "[1]\nPOST@AREA:Post an alle,K\n", nullptr,
       "Box POST@AREA:Post an alle nicht in Crosspoint eingerichtet\noder falsch in CFG "
       "angegeben !\n",
       false, 45},
      {"xpoint.cfg missing", standard,
       [](const ScratchInstall& i) { i.Remove("POINT/XPOINT.CFG"); },
       "XPOINT.CFG nicht gefunden...\n", false, 46},
      // The first error ends the reading: the later line is never seen.
      {"early error first", "INBOUND=C:\\FEHLT\nOhne Komma@2:999/1\n", nullptr,
       "INBOUND-Verzeichnis nicht in CFG vorhanden !\n", true, 42},
  };
  // An interactive start ends with 0 as always; an automatic run with the
  // message's own code, so that a scheduler shows that nothing was sent.
  for (const MessageCase& c : cases)
    for (const char* tail : {"", "-AUTO"}) {
      SCOPED_TRACE(std::string(c.what) + " " + tail);
      ScratchInstall scratch;
      scratch.WriteStandard(c.cfg);
      if (c.change) c.change(scratch);
      // Taken after the change and before the start, so that the comparison at the end shows that
      // a failed load leaves the drive as it was.
      std::string before = scratch.Snapshot();
      scratch.Start(tail);
      EXPECT_EQ(LoadExitCode(Config), *tail ? c.autoCode : 0);
      EXPECT_EQ(HeadlessStdout(), c.message);
      EXPECT_EQ(HeadlessBells() > 0, c.beep);
      // The message is held for at least 1.5 seconds on the headless clock, under -AUTO as well.
      EXPECT_GE(HeadlessElapsedMs(), 1500u);
      EXPECT_EQ(ConTextAttr(), 15);
      HeadlessStop();
      EXPECT_EQ(scratch.Snapshot(), before);
    }
}

TEST_F(ConfigLoad, StandardInstallation) {
  install.WriteStandard(
      "INBOUND=C:\\FILES\\IN\nOUTBOUND=C:\\POINT\\OUTBOUND\nAUTOEXEC=C:\\POINT\\AUTOEXEC\\\n"
      "COPY=True\nFido@2:999/99,L30>2:999/99.7\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  const HatchConfigRec& c = Config;
  EXPECT_EQ(c.InboundDir.sv(), "C:\\FILES\\IN\\");
  EXPECT_EQ(c.OutboundDir.sv(), "C:\\POINT\\OUTBOUND\\");
  EXPECT_EQ(c.AutoexecDir.sv(), "C:\\POINT\\AUTOEXEC\\");
  // No key sets this directory: it is AutoexecDir without its last nine characters, here
  // "AUTOEXEC\".
  EXPECT_EQ(c.CrossPointDir.sv(), "C:\\POINT\\");
  EXPECT_EQ(c.LogDir.sv(), "C:\\POINT\\LOG\\");
  EXPECT_EQ(c.ScratchDir.sv(), "C:\\POINT\\TMP\\");
  EXPECT_TRUE(c.CopyToOutbound);
  EXPECT_FALSE(c.HasMausBox);
  ASSERT_EQ(c.BoxCount, 1);
  EXPECT_EQ(c.Boxes[1].DescKind.sv(), "L30");
  EXPECT_EQ(c.Boxes[1].OwnAddress.sv(), "2:999/99.7");
  // The point number and the password come from the keys Pointname and FilePasswd of the box file,
  // not from the box line, although the own address ends in 7 too.
  EXPECT_EQ(c.Boxes[1].PointNumber.sv(), "7");
  EXPECT_EQ(c.Boxes[1].TicPassword.sv(), "GEHEIM");
  EXPECT_FALSE(c.Boxes[1].NoAnnouncement);
  EXPECT_EQ(c.TopRow, 3);
  EXPECT_EQ(HeadlessStdout(), "");
}

// A line is tested for INBOUND before OUTBOUND, so the first OUTBOUND line, whose path contains
// INBOUND, sets the inbound directory and only the second sets the outbound one. The lines with a
// semicolon must have no effect: the first names a missing directory, and the last has an "@" but
// no comma, and either would end the load with an error.
TEST_F(ConfigLoad, LineRulesInTheirOrder) {
  install.WriteStandard(
      "; INBOUND=C:\\FEHLT\n"
      "OUTBOUND=C:\\POINT\\INBOUND\\\n"  // INBOUND is tested first
      "OUTBOUND=C:\\POINT\\OUTBOUND\n"
      "AUTOEXEC=C:\\POINT\\AUTOEXEC\n"
      "copy=true\n"  // key words are upper case
      "Fido@2:999/99,K\n"
      "; Zweite@2:999/98,K\n"
      "[1]\n"
      "AREA:Dateien; nur Post@Box\n");
  // Must exist, because the first OUTBOUND line makes it the inbound directory and a missing one
  // ends the load.
  install.MakeDir("POINT/INBOUND");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  EXPECT_EQ(Config.InboundDir.sv(), "C:\\POINT\\INBOUND\\");
  EXPECT_EQ(Config.OutboundDir.sv(), "C:\\POINT\\OUTBOUND\\");
  EXPECT_FALSE(Config.CopyToOutbound);
  EXPECT_EQ(Config.BoxCount, 1);
}

TEST_F(ConfigLoad, CopyNeedsTrue) {
  for (const char* line : {"COPY=NEIN", "COPY=TRUE", "COPY = ja, true"}) {
    SCOPED_TRACE(line);
    ScratchInstall scratch;
    scratch.WriteStandard(std::string(kStandardCfg) + line + "\n");
    scratch.Start();
    // Without this a true from the pass before could hide that the current line set nothing.
    Config = HatchConfigRec{};
    ASSERT_EQ(LoadExitCode(Config), -1);
    // TRUE counts in any case and also behind other text, so "= ja, true" switches copying on.
    EXPECT_EQ(Config.CopyToOutbound, std::string_view(line) != "COPY=NEIN");
    HeadlessStop();
  }
}

TEST_F(ConfigLoad, TheTableHoldsTenBoxes) {
  std::string cfg(kStandardCfg);
  // The standard file brings box 1 and these nine fill the table up to 10. They share the address
  // 2:999/99, so one box file serves them all.
  for (int i = 2; i <= 10; ++i) cfg += "Box" + std::to_string(i) + "@2:999/99,M\n";
  cfg += "Box11@2:999/99\n";  // would be an error if it were read
  // Would set HasMausBox if it were read.
  cfg += "Box12 SAUG TAUSCH@MAUS,M\n";
  install.WriteStandard(cfg);
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  EXPECT_EQ(Config.BoxCount, 10);
  EXPECT_EQ(Config.Boxes[10].Name.sv(), "Box10@2:999/99");
  EXPECT_TRUE(Config.Boxes[11].Name.empty());
  EXPECT_TRUE(Config.Boxes[12].Name.empty());
  EXPECT_FALSE(Config.HasMausBox);
}

TEST_F(ConfigLoad, Switches) {
  // A switch is found in any case and at any place of the tail, so "x-AUTOy" counts. The box file
  // says NoHatchMsgs=Ja, which only -msg overrules; -3d takes the raised look away.
  struct {
    const char* tail;
    bool autoRun, blind, raised, noAnnouncement;
  } cases[] = {
      {"", false, false, true, true},
      {"-auto", true, false, true, true},
      {"x-AUTOy -3d", true, false, false, true},
      {"-Blind -msg", false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    ScratchInstall scratch;
    scratch.WriteStandard(kStandardCfg);
    scratch.Write("POINT/09990099.BFG", "Pointname=7\nNoHatchMsgs=Ja\n");
    scratch.Start(c.tail);
    Config = HatchConfigRec{};
    ASSERT_EQ(LoadExitCode(Config), -1);
    EXPECT_EQ(Config.AutoRun, c.autoRun);
    EXPECT_EQ(Config.Look.Blind, c.blind);
    EXPECT_EQ(Config.Look.Raised, c.raised);
    EXPECT_EQ(Config.Boxes[1].NoAnnouncement, c.noAnnouncement);
    // Default frame colour 70h: the bright edge is 7Fh, without the raised look 70h.
    EXPECT_EQ(Config.HighlightColour, c.raised ? 0x7F : 0x70);
    HeadlessStop();
  }
}

TEST_F(ConfigLoad, TopRowCentresTheWindow) {
  // The three values fit (rows - 19) / 2 rounded down: 6 / 2 = 3, 24 / 2 = 12 and 31 / 2 = 15.
  for (auto [rows, top] : {std::pair{25, 3}, {43, 12}, {50, 15}}) {
    SCOPED_TRACE(rows);
    ScratchInstall scratch;
    scratch.WriteStandard(kStandardCfg);
    scratch.Start("", rows);
    ASSERT_EQ(LoadExitCode(Config), -1);
    EXPECT_EQ(Config.TopRow, top);
    HeadlessStop();
  }
}

TEST_F(ConfigLoad, BoxFileKeys) {
  install.WriteStandard(std::string(kStandardCfg) + "Zweite@2:999/98,K\n");
  // A later Pointname replaces an earlier one until "FilePasswd=" ends the reading, so 42 counts
  // and 99 does not. The password is cut to 19 characters.
  install.Write("POINT/09990099.BFG",
                "Pointname=12345678\n"
                "NoHatchMsgs=\n"  // twelve characters: no effect
                "Pointname=42\n"
                "FilePasswd=GEHEIMES-PASSWORT-LANG\n"
                "Pointname=99\n"  // reading has ended
                "NoHatchMsgs=Ja\n");
  // Without its "=" the FilePasswd line sets no password and does not end the reading, so the
  // lines after it still count and 6 replaces 5.
  install.Write("POINT/09990098.BFG", "FilePasswd\nPointname=5\nNoHatchMsgs=Ja\nPointname=6\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  const BoxEntry& first = Config.Boxes[1];
  EXPECT_EQ(first.PointNumber.sv(), "42");
  EXPECT_EQ(first.TicPassword.sv(), "GEHEIMES-PASSWORT-L");
  EXPECT_FALSE(first.NoAnnouncement);
  const BoxEntry& second = Config.Boxes[2];
  EXPECT_EQ(second.PointNumber.sv(), "6");
  EXPECT_EQ(second.TicPassword.sv(), "");
  EXPECT_TRUE(second.NoAnnouncement);
}

TEST_F(ConfigLoad, CrossPointSettings) {
  install.WriteStandard(kStandardCfg);
  // "LogDir=" has seven characters and the value is taken from the eighth on. The key is also
  // found inside "XLogDir=", where the eighth character is the "=", so that becomes the start of
  // the value. The later line replaces C:\ALT\.
  install.Write("POINT/XPOINT.CFG",
                "LogDir=C:\\ALT\\\nTempDir=C:\\T\\\nXLogDir=C:\\POINT\\LOG\\  \nSprache=D\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  // Taken unchanged from its column: a key inside another one counts too.
  EXPECT_EQ(Config.LogDir.sv(), "=C:\\POINT\\LOG\\  ");
  EXPECT_EQ(Config.ScratchDir.sv(), "C:\\T\\");
}

// Both directories are joined with file names: C:\POINT must not give
// C:\POINTKELDRIN.LOG.
TEST_F(ConfigLoad, LogAndTempDirectoriesGetTheirBackslash) {
  // Blanks at the end go when a backslash has to be added: "LOG  " becomes "LOG\", while
  // CrossPointSettings shows them kept behind an existing backslash. An empty value stays empty
  // and does not turn into a lone backslash.
  struct {
    const char* xpoint;
    const char* logDir;
    const char* scratchDir;
  } cases[] = {
      {"LogDir=C:\\POINT\\LOG\nTempDir=C:\\POINT\\TMP\n", "C:\\POINT\\LOG\\", "C:\\POINT\\TMP\\"},
      {"LogDir=C:\\POINT\\LOG\\\nTempDir=C:\\POINT\\TMP\\\n", "C:\\POINT\\LOG\\",
       "C:\\POINT\\TMP\\"},
      {"LogDir=C:\\POINT\\LOG  \nTempDir=\n", "C:\\POINT\\LOG\\", ""},
      {"LogDir=C:\nTempDir=D:\n", "C:\\", "D:\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xpoint);
    // All passes share the fixture's installation, so both its files and Config are emptied before
    // the next one.
    install.Clear();
    Config = HatchConfigRec{};
    install.WriteStandard(kStandardCfg);
    install.Write("POINT/XPOINT.CFG", c.xpoint);
    ASSERT_EQ(Load(), -1) << HeadlessStdout();
    EXPECT_EQ(Config.LogDir.sv(), c.logDir);
    EXPECT_EQ(Config.ScratchDir.sv(), c.scratchDir);
  }
}

TEST_F(ConfigLoad, CrossPointDefaults) {
  install.WriteStandard(kStandardCfg);
  install.Write("POINT/XPOINT.CFG", "Sprache=D\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  EXPECT_EQ(Config.LogDir.sv(), "C:\\");
  EXPECT_EQ(Config.ScratchDir.sv(), "");
}

TEST_F(ConfigLoad, ColourFile) {
  install.WriteStandard(kStandardCfg);
  // Only the Dialog lines matter here, and the last one wins: its 31 becomes entry 1 and its 62
  // entry 9.
  install.Write("POINT/XPOINT.COL",
                "Menue= 48  62  48   7\n"
                "Dialog=  1   2   3   4   5   6   7   8   9 \n"
                "Dialog= 31  27  30  30  47   0  48   7  62 \n"
                "Status=112 116\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  // Entry 0 is a filler, since the nine colours are numbered from 1.
  const std::uint8_t expected[10] = {0, 31, 27, 30, 30, 47, 0, 48, 7, 62};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Config.Colours[i], expected[i]) << i;
  // Entry 1 is 31 = 1Fh, whose foreground is Fh already, so the bright edge has the same value.
  EXPECT_EQ(Config.HighlightColour, 0x1F);
}

TEST_F(ConfigLoad, DefaultColoursWithoutColourFile) {
  install.WriteStandard(kStandardCfg);
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  // In decimal, as a Dialog line would give them: 112 112 126 30 47 0 48 7 62.
  const std::uint8_t expected[10] = {0, 0x70, 0x70, 0x7E, 0x1E, 0x2F, 0, 0x30, 0x07, 0x3E};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Config.Colours[i], expected[i]) << i;
}

TEST_F(ConfigLoad, StartPath) {
  // The path loses its closing backslash and a leading blank and comes back in upper case. A
  // missing directory is no error: the load succeeds and the current directory is still C:\.
  for (auto [line, dir] : {std::pair{"STARTPATH=C:\\FILES\\IN\\", "C:\\FILES\\IN"},
                           {"STARTPATH= c:\\files", "C:\\FILES"},
                           {"STARTPATH=C:\\FEHLT", "C:\\"}}) {
    SCOPED_TRACE(line);
    ScratchInstall scratch;
    scratch.WriteStandard(std::string(kStandardCfg) + line + "\n");
    scratch.Start();
    ASSERT_EQ(LoadExitCode(Config), -1) << HeadlessStdout();
    EXPECT_EQ(GetCurDir().sv(), dir);
    HeadlessStop();
  }
}

TEST_F(ConfigLoad, CrossPointDirLosesNineCharacters) {
  install.WriteStandard(
      "INBOUND=C:\\FILES\\IN\nOUTBOUND=C:\\POINT\\OUTBOUND\nAUTOEXEC=C:\\CP\\AUSGANG1\n"
      "Fido@2:999/99,K\n");
  install.MakeDir("CP/AUSGANG1");
  install.Write("CP/XPOINT.CFG", "LogDir=C:\\CP\\\n");
  // The standard box file under C:\POINT gives point number 7, so the 8 shows that this one was
  // read.
  install.Write("CP/09990099.BFG", "Pointname=8\n");
  ASSERT_EQ(Load(), -1) << HeadlessStdout();
  EXPECT_EQ(Config.CrossPointDir.sv(), "C:\\CP\\");
  EXPECT_EQ(Config.Boxes[1].PointNumber.sv(), "8");
  EXPECT_EQ(Config.LogDir.sv(), "C:\\CP\\");
}

}  // namespace
