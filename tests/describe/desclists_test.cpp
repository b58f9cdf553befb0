// FILES.BBS and DESCRIPT.ION: the entries both editors take, and the entry
// the short editor writes.
#include "describe/desclists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "describe/desceditor.h"
#include "describe_fixture.h"
#include "hatch/hatchjob.h"
#include "install/config.h"

namespace {

// Checks how entries of FILES.BBS and DESCRIPT.ION are found, cut to size and written. Lists puts
// the files into IN and detects them anew; the short imports then return one cleaned text, while
// the long ones wrap into Job.LongDescLines and also set the first short line. The presence flags
// in Sources.Lists link the calls: a failed search clears its flag, and that key then stays silent
// until the lists are detected again or an entry is appended.
const char* const kNotFound = "- Nicht in FILES.BBS/DESCRIPT.ION gefunden !! -";

// Works on FOO.ZIP unless a case chooses another file, and calls the import functions directly,
// without running an editor.
class ListsTest : public DescribeTest {
 protected:
  void SetUp() override {
    DescribeTest::SetUp();
    UseFile("FOO.ZIP");
  }
  // An empty argument leaves that list as it is on disk; it does not remove one written earlier.
  // Detection comes last because it has to see the new files, and it also sets again the flags
  // that a failed search has cleared.
  void Lists(const std::string& filesBbs, const std::string& descriptIon) {
    if (!filesBbs.empty()) WriteFile("IN/FILES.BBS", filesBbs);
    if (!descriptIon.empty()) WriteFile("IN/DESCRIPT.ION", descriptIon);
    Sources.Lists = DetectDescriptionLists();
  }
  std::string Long(int i) const { return Job.LongDescLines[i].str(); }
  // An import of the short editor: whether it found an entry; its text in
  // Imported.
  bool Short(std::optional<Text> (*import)(DescListState&, const HatchJobRec&,
                                           const HatchConfigRec&)) {
    std::optional<Text> text = import(Sources.Lists, Job, Config);
    // A failed import leaves an empty text here, not the one of the import before.
    Imported = text.value_or(Text());
    return text.has_value();
  }
  Text Imported;
};

TEST_F(ListsTest, ShortImportTakesTheFirstLineWithTheName) {
  // The name must be the whole first word, in any case, with a blank or tab behind it. In the
  // text, tabs turn into blanks and runs of blanks into one, while other control characters
  // vanish: of \x1B[1m only the visible [1m is left.
  struct Case {
    const char* what;
    std::string list;
    const char* text;
  } cases[] = {
      {"two blanks, two words", CrLf({"FOO.ZIP  Ein   Werkzeug  "}), "Ein Werkzeug"},
      {"other files first", CrLf({"BAR.ZIP  Anderes", "FOO.ZIP Gesucht"}), "Gesucht"},
      // A line describes the file whose name is its first word, nothing else.
      {"named in another description", CrLf({"BAR.ZIP  Update fuer FOO.ZIP", "FOO.ZIP  Gesucht"}),
       "Gesucht"},
      {"a longer name ending in it", CrLf({"NEWFOO.ZIP Falsch", "FOO.ZIPX Falsch", "FOO.ZIP Ja"}),
       "Ja"},
      {"any case, tab after the name", CrLf({"foo.zip\tKlein geschrieben"}), "Klein geschrieben"},
      {"written by Alt-B", CrLf({"FOO.ZIP                       Neue Version   "}), "Neue Version"},
      // Control characters never reach the description.
      {"control characters", CrLf({"FOO.ZIP Ein\tTab,\x1B[1mESC\x07 und BEL"}),
       "Ein Tab,[1mESC und BEL"},
  };
  for (const Case& c : cases) {
    Lists(c.list, "");
    Imported.clear();
    EXPECT_TRUE(Short(ImportFilesBbsShort)) << c.what;
    EXPECT_EQ(Imported.str(), c.text) << c.what;
    EXPECT_TRUE(Sources.Lists.FilesBbsPresent);
  }
}

TEST_F(ListsTest, DescriptIonEntriesAndFailedSearches) {
  Lists(CrLf({"FOO.ZIPX  nicht diese"}),
        CrLf({"\"NEWFOO.ZIP\" falsch", "\"foo.zip\" Aus der DESCRIPT.ION"}));
  ASSERT_TRUE(Sources.Lists.FilesBbsPresent && Sources.Lists.DescriptIonPresent);
  // FOO.ZIPX only begins with the name, so the search fails with message and bell. The flag it
  // clears makes the next call return at once, and the bell count stays at 1.
  EXPECT_FALSE(Short(ImportFilesBbsShort));
  EXPECT_EQ(Row(14, 20, 47), kNotFound);
  EXPECT_EQ(ScreenAttr(20, Top() + 14), kTestColours[3]);
  EXPECT_EQ(HeadlessBells(), 1);
  EXPECT_FALSE(Sources.Lists.FilesBbsPresent);
  EXPECT_FALSE(Short(ImportFilesBbsShort)) << "the key does nothing any more";
  EXPECT_EQ(HeadlessBells(), 1);

  EXPECT_TRUE(Short(ImportDescriptIonShort)) << "a quoted name in any case";
  EXPECT_EQ(Imported.str(), "Aus der DESCRIPT.ION");
  EXPECT_TRUE(Sources.Lists.DescriptIonPresent);

  // A multi-line entry: its lines joined by a backslash and n, the marker
  // bytes at the end.
  Lists("", CrLf({"FOO.ZIP Erste Zeile\\nZweite\tZeile\x04\xC2"}));
  // The backslash and n, two characters in the file, become one blank like the tab, and the two
  // bytes at the end do not reach the text.
  EXPECT_TRUE(Short(ImportDescriptIonShort));
  EXPECT_EQ(Imported.str(), "Erste Zeile Zweite Zeile");

  UseFile("BAR.ZIP");
  std::uint64_t before = HeadlessElapsedMs();
  EXPECT_FALSE(Short(ImportDescriptIonShort));
  EXPECT_FALSE(Sources.Lists.DescriptIonPresent);
  // The message of a failed search stays for at least 1500 ms, measured on the headless clock.
  EXPECT_GE(HeadlessElapsedMs() - before, 1500u);
}

TEST_F(ListsTest, AltBAppendsAndTheEntryImportsAgain) {
  Job.DescLines[1] = "Neue  Version   ";
  AppendFilesBbsEntry(Sources.Lists, Job);
  EXPECT_TRUE(Sources.Lists.FilesBbsPresent);
  // The name is filled up to 30 characters and the line follows untouched, double and trailing
  // blanks included. They shrink only when the entry is imported again.
  EXPECT_EQ(ReadFile("IN/FILES.BBS"), CrLf({"FOO.ZIP                       Neue  Version   "}));
  ASSERT_TRUE(Short(ImportFilesBbsShort));
  EXPECT_EQ(Imported.str(), "Neue Version");

  // An existing list is extended even after a failed search cleared the flag.
  UseFile("BAR.ZIP");
  // The flag steers the imports, not the writing: if appending relied on it, the entry for FOO.ZIP
  // could be overwritten.
  Sources.Lists.FilesBbsPresent = false;
  Job.DescLines[1] = "Zweite";
  AppendFilesBbsEntry(Sources.Lists, Job);
  EXPECT_EQ(ReadFile("IN/FILES.BBS"), CrLf({"FOO.ZIP                       Neue  Version   ",
                                            "BAR.ZIP                       Zweite"}));
}

// The new entry never joins a last line that has no line end.
TEST_F(ListsTest, AltBAfterALastLineWithoutItsEnd) {
  // A line end is added only where one is missing: a lone \n counts as one and is kept, an
  // end-of-file mark \x1A gives way to \r\n, and an empty file gets no blank line in front of the
  // entry.
  struct Case {
    std::string list, expected;
  } cases[] = {
      {"OLD.ZIP Alt", "OLD.ZIP Alt\r\n"},
      {"OLD.ZIP Alt\n", "OLD.ZIP Alt\n"},
      {"OLD.ZIP Alt\r\n", "OLD.ZIP Alt\r\n"},
      {"OLD.ZIP Alt\x1A", "OLD.ZIP Alt\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteFile("IN/FILES.BBS", c.list);
    Job.DescLines[1] = "Neu";
    AppendFilesBbsEntry(Sources.Lists, Job);
    EXPECT_EQ(ReadFile("IN/FILES.BBS"), c.expected + "FOO.ZIP" + std::string(23, ' ') + "Neu\r\n")
        << c.list;
  }
}

TEST_F(ListsTest, LongImportWrapsAtBlanksAndFollowsContinuations) {
  UseBox("L30");
  Job.LongDescWidth = 30;
  // 70 characters with blanks, a counter, a continuation with a blank.
  std::string text = "Ein Programm zum Hatchen von Dateien in FidoNet und Maus fuer Points da";
  ASSERT_EQ(text.size(), 71u);
  Lists(CrLf({"BAR.ZIP  [01] Anderes", "NEWFOO.ZIP Falsch", "FOO.ZIP  [03] " + text, "+ Zusatz",
              "+Dritte", "BAZ.ZIP  Nicht mehr"}),
        "");
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  // 28 characters; with " Dateien" it would be 36, over the width of 30, so the line breaks before
  // that word. The counter [03] is dropped first and takes no room.
  EXPECT_EQ(Long(1), "Ein Programm zum Hatchen von");
  EXPECT_EQ(Long(2), "Dateien in FidoNet und Maus");
  EXPECT_EQ(Long(3), "fuer Points da");
  // Only the plus is removed from a continuation, so the blank behind it stays. BAZ.ZIP then
  // starts another entry and ends this one.
  EXPECT_EQ(Long(4), " Zusatz");
  EXPECT_EQ(Long(5), "Dritte");
  EXPECT_EQ(Long(6), "");
  EXPECT_EQ(Job.DescLines[1].str(), Long(1));
  EXPECT_EQ(Row(7, 22, 28), Long(1));
}

TEST_F(ListsTest, LongImportCutsAWordLongerThanTheLine) {
  UseBox("L20");
  Job.LongDescWidth = 20;
  std::string word(45, 'w');
  Lists(CrLf({"FOO.ZIP  kurz " + word + " Ende"}), "");
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  // The word of 45 does not fit behind "kurz" and starts a new line. There it is cut into 20, 20
  // and 5, and the text goes on behind the last piece.
  EXPECT_EQ(Long(1), "kurz");
  EXPECT_EQ(Long(2), std::string(20, 'w'));
  EXPECT_EQ(Long(3), std::string(20, 'w'));
  EXPECT_EQ(Long(4), "wwwww Ende");
}

TEST_F(ListsTest, LongImportOfSeveralEntriesFromTheCurrentLine) {
  UseBox("L30");
  Job.LongDescWidth = 30;
  Job.LongDescLines[1] = "bleibt";
  Lists(CrLf({"FOO.ZIP Erste Fassung", "+weiter", "Kommentar", "+ keine Fortsetzung", "",
              "   FOO.ZIP Zweite Fassung", "   +eingerueckt", "", ""}),
        "");
  // "Kommentar" ends the first entry, so the plus line after it belongs to nothing and is skipped.
  // The second entry and its continuation count although they are indented, and they follow
  // directly below the first.
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 2));
  EXPECT_EQ(Long(1), "bleibt");
  EXPECT_EQ(Long(2), "Erste Fassung");
  EXPECT_EQ(Long(3), "weiter");
  EXPECT_EQ(Long(4), "Zweite Fassung");
  EXPECT_EQ(Long(5), "eingerueckt");
  EXPECT_EQ(Job.DescLines[1].str(), "bleibt");
}

TEST_F(ListsTest, LongImportStopsAtLine24) {
  UseBox("L20");
  Job.LongDescWidth = 20;
  std::string list = "FOO.ZIP Anfang\r\n";
  for (int i = 1; i <= 30; ++i) list += "+Zeile " + std::to_string(i) + "\r\n";
  Lists(list, "");
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  EXPECT_EQ(Long(24), "Zeile 23");
}

TEST_F(ListsTest, LongImportsFailing) {
  UseBox("L30");
  Job.LongDescWidth = 30;
  Lists(CrLf({"BAR.ZIP nichts"}), CrLf({"BAR.ZIP nichts"}));
  EXPECT_FALSE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  EXPECT_EQ(Row(8, 21, 47), kNotFound);
  EXPECT_FALSE(Sources.Lists.FilesBbsPresent);
  EXPECT_FALSE(ImportDescriptIonLong(Sources.Lists, Job, Config));
  EXPECT_FALSE(Sources.Lists.DescriptIonPresent);
  EXPECT_EQ(HeadlessBells(), 2);
  // Each of the two failed searches shows its message for at least 1500 ms.
  EXPECT_GE(HeadlessElapsedMs(), 3000u);
}

TEST_F(ListsTest, LongImportOfDescriptIonIsWrapped) {
  UseBox("L20");
  Job.LongDescWidth = 20;
  Job.LongDescLines[5] = "bleibt";
  Lists("", CrLf({"foo.zip Eine Beschreibung, die\x1B laenger als zwanzig ist"}));
  ASSERT_TRUE(ImportDescriptIonLong(Sources.Lists, Job, Config));
  // 18 characters; " die" would make 22, over the width of 20. The escape character behind "die"
  // is gone before the wrapping and does not count.
  EXPECT_EQ(Job.DescLines[1].str(), "Eine Beschreibung,");
  EXPECT_EQ(Long(1), "Eine Beschreibung,");
  EXPECT_EQ(Long(2), "die laenger als");
  EXPECT_EQ(Long(3), "zwanzig ist");
  EXPECT_EQ(Long(4), "");
  // The import writes only as many lines as its text needs and leaves those below alone.
  EXPECT_EQ(Long(5), "bleibt");

  Lists("", CrLf({"FOO.ZIP Eins\\nZwei\\n\\nVier\x04\xC2"}));
  ASSERT_TRUE(ImportDescriptIonLong(Sources.Lists, Job, Config));
  EXPECT_EQ(Long(1), "Eins");
  EXPECT_EQ(Long(2), "Zwei");
  EXPECT_EQ(Long(3), "");
  EXPECT_EQ(Long(4), "Vier");
}

TEST_F(ListsTest, LongImportDropsControlCharacters) {
  UseBox("L30");
  Job.LongDescWidth = 30;
  Lists(CrLf({"FOO.ZIP  Text\tmit\x07 BEL", "+\x1B[0mweiter"}), "");
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  EXPECT_EQ(Long(1), "Text mit BEL");
  // Cleaning applies to continuations too: the escape directly behind the plus goes, the visible
  // rest of the sequence stays.
  EXPECT_EQ(Long(2), "[0mweiter");
}

}  // namespace

// One rule for the short description, whatever fills it: umlauts become the
// two letters typing gives (as Alt-I does); the long lines keep them.
TEST_F(ListsTest, EveryImportSpellsUmlautsInTheShortDescriptionAsTyped) {
  // The literal is split behind \xE1 because the e after it is a hex digit and would be taken into
  // the escape.
  const std::string entry =
      "FOO.ZIP Gr\x81\xE1"
      "e f\x81r \x8E"
      "pfel";
  const std::string typed = "Gruesse fuer Aepfel";
  Lists(CrLf({entry}), CrLf({entry}));
  Imported.clear();
  ASSERT_TRUE(Short(ImportFilesBbsShort));
  EXPECT_EQ(Imported.str(), typed) << "FILES.BBS, short";
  Imported.clear();
  ASSERT_TRUE(Short(ImportDescriptIonShort));
  EXPECT_EQ(Imported.str(), typed) << "DESCRIPT.ION, short";

  UseBox("L30");
  Job.LongDescWidth = 30;
  ASSERT_TRUE(ImportFilesBbsLong(Sources.Lists, Job, Config, 1));
  EXPECT_EQ(Job.DescLines[1].str(), typed) << "FILES.BBS, long";
  // The first 8 characters are the name and its blank; the bytes behind them must arrive
  // unchanged.
  EXPECT_EQ(Long(1), entry.substr(8)) << "the long line keeps the umlauts";
  // Emptied so that the next check cannot pass on the text the FILES.BBS import left here.
  Job.DescLines[1].clear();
  ASSERT_TRUE(ImportDescriptIonLong(Sources.Lists, Job, Config));
  EXPECT_EQ(Job.DescLines[1].str(), typed) << "DESCRIPT.ION, long";
  EXPECT_EQ(Long(1), entry.substr(8));
}
