// Host names with umlauts: UTF-8 names as Linux programs write them and raw
// CP437 names as copied from a DOS disk are seen, found and made under their
// CP437 spelling.
#include <string>
#include <utility>
#include <vector>

#include "fs_scratch.h"
#include "platform/cp437.h"

namespace {

class FsUmlauts : public FsScratch {
 protected:
  // The host name below root that dos stands for, "" when none.
  std::string Lookup(std::string_view dos) {
    std::uint8_t attr = 0;
    if (GetFileAttr(dos, attr) != kErrNone) return "";
    return HostPath(dos).substr(root.size() + 1);
  }
  using Entries = std::vector<std::pair<std::string, std::uint32_t>>;  // name, size
  Entries Search(std::string_view pattern) {
    Entries out;
    SearchRec rec;
    for (int err = FindFirst(pattern, kAttrArchive | kAttrDirectory, rec); err == 0;
         err = FindNext(rec))
      out.emplace_back(rec.Name.str(), rec.Size);
    return out;
  }
  static std::string Dos(std::string_view cp437) { return std::string(cp437); }
};

TEST_F(FsUmlauts, DosNamesResolveToUtf8AndRawHostNames) {
  MkDir("Ärger");
  Put("Ärger/daten.txt", "d");
  Put("grüße.txt", "g");
  Put("\x8EPFEL.ZIP", "raw");  // ÄPFEL.ZIP in CP437 bytes
  Put("ÖL.TXT", "utf8");       // both forms of one name: UTF-8 wins
  Put("\x99L.TXT", "raw");
  Put("\x94l.txt", "raw lower");
  // The same in a directory not looked at before.
  MkDir("O");
  Put("O/ÖL.TXT", "utf8");
  Put("O/\x94l.txt", "raw lower");
  struct Case {
    std::string dos;
    const char* host;
  } cases[] = {
      {Dos("C:\\GRÜßE.TXT"_cp), "grüße.txt"},
      {Dos("C:\\grüße.txt"_cp), "grüße.txt"},
      {Dos("C:\\gRüßE.tXt"_cp), "grüße.txt"},
      {Dos("C:\\ÄPFEL.ZIP"_cp), "\x8EPFEL.ZIP"},
      {Dos("C:\\äpfel.zip"_cp), "\x8EPFEL.ZIP"},
      {Dos("C:\\ÖL.TXT"_cp), "ÖL.TXT"},
      // The exact spelling still comes first.
      {Dos("C:\\öl.txt"_cp), "\x94l.txt"},
      {Dos("C:\\O\\öl.txt"_cp), "O/\x94l.txt"},
      {Dos("C:\\O\\ÖL.TXT"_cp), "O/ÖL.TXT"},
      {Dos("C:\\ÄRGER\\DATEN.TXT"_cp), "Ärger/daten.txt"},
      {Dos("C:\\ärger\\daten.txt"_cp), "Ärger/daten.txt"},
      // ß has no upper-case form and is no ss.
      {"C:\\GRUESSE.TXT", ""},
      {Dos("C:\\GRÜSSE.TXT"_cp), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cp437::ToUtf8(c.dos));
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(Lookup(c.dos), c.host) << "pass " << pass;
  }
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\ärger\\daten.txt"_cp, FileMode::Read), kErrNone);
  Str<10> line;
  ReadLn(f, line);
  EXPECT_EQ(line.str(), "d");
  FileClose(f);
}

TEST_F(FsUmlauts, FilesMadeUnderAnUmlautNameGetItsUtf8Name) {
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\MÜLL.TXT"_cp, FileMode::Create), kErrNone);
  WriteText(f, "neu");
  FileClose(f);
  EXPECT_EQ(Get("MÜLL.TXT"), "neu");
  EXPECT_FALSE(HostExists("M\x9ALL.TXT"));
  EXPECT_EQ(Lookup("C:\\müll.txt"_cp), "MÜLL.TXT");
  // A name that differs only in case is the same file, never a second one.
  ASSERT_EQ(FileOpen(f, "C:\\müll.txt"_cp, FileMode::Create), kErrNone);
  WriteText(f, "wieder");
  FileClose(f);
  EXPECT_EQ(Get("MÜLL.TXT"), "wieder");
  EXPECT_FALSE(HostExists("müll.txt"));
  // The same for a raw name already there.
  Put("\x84rger.txt", "alt");
  ASSERT_EQ(FileOpen(f, "C:\\ÄRGER.TXT"_cp, FileMode::Create), kErrNone);
  FileClose(f);
  EXPECT_EQ(Get("\x84rger.txt"), "");
  EXPECT_FALSE(HostExists("ÄRGER.TXT"));
  // Renames and copies take the UTF-8 name too.
  ASSERT_EQ(RenameFile("C:\\MÜLL.TXT"_cp, "C:\\ÖL.TXT"_cp), kErrNone);
  EXPECT_EQ(Get("ÖL.TXT"), "wieder");
  EXPECT_EQ(Lookup("C:\\MÜLL.TXT"_cp), "");
  MkDir("BÜRO");
  ASSERT_EQ(CopyHostFile("C:\\ÖL.TXT"_cp, "C:\\BÜRO\\KÄSE.TXT"_cp), kErrNone);
  EXPECT_EQ(Get("BÜRO/KÄSE.TXT"), "wieder");
  EXPECT_EQ(Search("C:\\BÜRO\\*.TXT"_cp), (Entries{{Dos("KÄSE.TXT"_cp), 6}}));
  ASSERT_EQ(DeleteFile("C:\\büro\\käse.txt"_cp), kErrNone);
  EXPECT_FALSE(HostExists("BÜRO/KÄSE.TXT"));
}

TEST_F(FsUmlauts, SearchShowsCp437NamesUpperCased) {
  Put("grüße.txt", "1");
  Put("ÄPFEL.ZIP", "22");
  Put("\x94l.txt", "333");  // raw CP437 öl.txt
  Put("ÜBER.TXT", "4444");  // both forms: the UTF-8 one shows
  Put("\x9A"
      "BER.TXT",
      "55555");
  Put("日本.txt", "");       // no CP437 form
  Put("€uro.txt", "");       // € is not in CP437
  Put("überlange.txt", "");  // nine characters
  MkDir("Ärger");
  EXPECT_EQ(Search("C:\\*.*"), (Entries{{Dos("GRÜßE.TXT"_cp), 1},
                                        {Dos("ÄPFEL.ZIP"_cp), 2},
                                        {Dos("ÄRGER"_cp), 0},
                                        {Dos("ÖL.TXT"_cp), 3},
                                        {Dos("ÜBER.TXT"_cp), 4}}));
  // Wildcards and single names take the umlauts in either case.
  EXPECT_EQ(Search("C:\\ä*.zip"_cp), (Entries{{Dos("ÄPFEL.ZIP"_cp), 2}}));
  EXPECT_EQ(Search("C:\\?L.*"), (Entries{{Dos("ÖL.TXT"_cp), 3}}));
  EXPECT_EQ(Search("C:\\grüße.txt"_cp), (Entries{{Dos("GRÜßE.TXT"_cp), 1}}));
  EXPECT_EQ(Search("C:\\über.txt"_cp), (Entries{{Dos("ÜBER.TXT"_cp), 4}}));
  // Every name listed leads back to the file it came from.
  for (const auto& [name, size] : Search("C:\\*.*")) {
    std::uint32_t stamp = 0;
    if (size == 0) continue;
    DosFile f;
    ASSERT_EQ(FileOpen(f, "C:\\" + name, FileMode::Read), kErrNone) << cp437::ToUtf8(name);
    EXPECT_EQ(FileSize(f), size) << cp437::ToUtf8(name);
    FileClose(f);
    EXPECT_EQ(GetFileStamp("C:\\" + name, stamp), kErrNone);
  }
}

TEST_F(FsUmlauts, AWorkingDirectoryWithUmlautsHasItsDosForm) {
  MkDir("Ärger/Büro");
  FsStart("C=" + root, "", At("Ärger/Büro"));
  EXPECT_EQ(GetCurDir().str(), Dos("C:\\ÄRGER\\BÜRO"_cp));
}

}  // namespace
