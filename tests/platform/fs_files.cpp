// DOS files: text lines, records, creation by name, date stamps.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fs_scratch.h"
#include "platform/cp437.h"

namespace {

using FsFiles = FsScratch;

// Lines come back through a five-character text, so each is cut to its first five characters.
// FileEof is asked before every ReadLn: an empty file gives no lines at all, while a last line
// without a line end still counts as one.
std::vector<std::string> ReadAllLines(const std::string& dos) {
  DosFile f;
  std::vector<std::string> lines;
  EXPECT_EQ(FileOpen(f, dos, FileMode::Read), 0);
  Str<5> line;
  while (!FileEof(f)) {
    ReadLn(f, line);
    lines.push_back(line.str());
  }
  FileClose(f);
  return lines;
}

// Each case is the raw bytes on the host and the lines a reader must get from them. CR LF, a lone
// LF and a lone CR each end one line, and a line end at the very end of the file does not start
// another, empty line.
TEST_F(FsFiles, ReadLineEndsCutsAndStops) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\r\ncd", {"ab", "cd"}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"ab\rcd", {"ab", "cd"}},
      {"", {}},
      // Longer than the receiving text: cut, and the rest of the line skipped.
      {"abcdefgh\r\nxy\r\n", {"abcde", "xy"}},
      {"abcdefgh", {"abcde"}},
      // Ctrl-Z ends the text.
      {"ab\r\n\x1A"
       "cd\r\n",
       {"ab"}},
      {"ab\x1A"
       "cd",
       {"ab"}},
      {"\x1A", {}},
  };
  for (const Case& c : cases) {
    Put("T.TXT", c.bytes);
    EXPECT_EQ(ReadAllLines("C:\\T.TXT"), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST_F(FsFiles, LinesAcrossTheReadBuffer) {
  // A CR LF split by the buffer edge is one line end; a long line is skipped whole.
  std::string first(4095, 'a');
  std::string longLine(9000, 'b');
  // The 4095 letters fill offsets 0 to 4094, so the CR is byte 4095 and the LF byte 4096, one on
  // each side of a 4096-byte edge. The 9000 letters after it run over two more such edges, and
  // only five of them may come back.
  Put("T.TXT", first + "\r\n" + longLine + "\r\nend\r\n");
  EXPECT_EQ(ReadAllLines("C:\\T.TXT"), (std::vector<std::string>{"aaaaa", "bbbbb", "end"}));
}

TEST_F(FsFiles, WritesLinesWithCrLf) {
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\OUT.TXT", FileMode::Create), 0);
  // The text is turned into code page 437, one byte per character, so the word takes five bytes in
  // the file however long it is in the source encoding.
  WriteLine(f, "Größe"_cp);
  WriteText(f, "a");
  WriteText(f, "b");
  WriteLine(f, "");
  // Five bytes and CR LF make 7, the two texts without a line end bring it to 9, and the empty
  // line adds only its CR LF: 11.
  EXPECT_EQ(FilePos(f), 11u);
  FileClose(f);
  // The literal is split because a hex escape swallows every hex digit after it, and the e that
  // follows would be one.
  EXPECT_EQ(Get("OUT.TXT"), std::string("Gr\x94\xE1"
                                        "e\r\nab\r\n"));

  // Create replaces, Append goes on after the last line (and over a final Ctrl-Z).
  ASSERT_EQ(FileOpen(f, "C:\\OUT.TXT", FileMode::Create), 0);
  WriteLine(f, "one");
  FileClose(f);
  // The 1Ah is put there from the host side once the file is closed. If Append merely went to the
  // end, it would stay between the two lines and readers would stop at it.
  Put("OUT.TXT", Get("OUT.TXT") + "\x1A");
  ASSERT_EQ(FileOpen(f, "C:\\out.txt", FileMode::Append), 0);
  WriteLine(f, "two");
  FileClose(f);
  EXPECT_EQ(Get("OUT.TXT"), "one\r\ntwo\r\n");
}

// The host tells upper from lower case and DOS does not, so a create must first look for an entry
// that differs only in case and write into that one. A new file keeps the spelling it was asked
// for.
TEST_F(FsFiles, CreateNeverMakesASecondCaseVariant) {
  Put("keldrin.lst", "old");
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\KELDRIN.LST", FileMode::Create), 0);
  WriteText(f, "new");
  FileClose(f);
  EXPECT_EQ(Get("keldrin.lst"), "new");
  EXPECT_FALSE(HostExists("KELDRIN.LST"));

  ASSERT_EQ(FileOpen(f, "C:\\kdr.lst", FileMode::Create), 0);
  FileClose(f);
  EXPECT_TRUE(HostExists("kdr.lst"));
  EXPECT_FALSE(HostExists("KDR.LST"));

  // Taken by something that is not a file: refused, nothing created beside it.
  ASSERT_EQ(mkfifo(At("pipe.fif").c_str(), 0644), 0);
  EXPECT_EQ(FileOpen(f, "C:\\PIPE.FIF", FileMode::Create), kErrAccessDenied);
  EXPECT_FALSE(HostExists("PIPE.FIF"));
  // An ordinary create on the host would go through the dangling link and make its target, which
  // is why the target's absence is checked as well as the error.
  std::filesystem::create_symlink(At("target.txt"), At("dead.lnk"));
  EXPECT_EQ(FileOpen(f, "C:\\DEAD.LNK", FileMode::Create), kErrAccessDenied);
  EXPECT_FALSE(HostExists("target.txt"));
  // A name DOS cannot hold is not created.
  EXPECT_EQ(FileOpen(f, "C:\\LONGFILENAME.TXT", FileMode::Create), kErrPathNotFound);
}

TEST_F(FsFiles, RecordsSeekReadWriteAndTruncate) {
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\REC.DAT", FileMode::Create), 0);
  char rec[4];
  for (char c : {'\x1A', 'b', 'c'}) {
    std::fill(rec, rec + 4, c);
    BlockWrite(f, rec, 4);
  }
  // Three records of four bytes each.
  EXPECT_EQ(FileSize(f), 12u);
  FileSeek(f, 0);
  ASSERT_EQ(BlockRead(f, rec, 4), 4u);
  EXPECT_EQ(rec[0], '\x1A');
  // In a record file a 1Ah byte is data, not the end.
  FileSeek(f, 0);
  EXPECT_FALSE(FileEof(f));
  FileSeek(f, 4);
  std::fill(rec, rec + 4, 'X');
  BlockWrite(f, rec, 4);
  EXPECT_EQ(FilePos(f), 8u);
  // The cut falls at the current position. Rewriting the second record left it at 8, so the third
  // record goes and 8 bytes remain.
  FileTruncate(f);
  EXPECT_EQ(FileSize(f), 8u);
  FileSeek(f, 4);
  ASSERT_EQ(BlockRead(f, rec, 4), 4u);
  EXPECT_TRUE(FileEof(f));
  // Reading at the end gives a count of 0 and is no failure, so a loop over records can stop on
  // it.
  EXPECT_EQ(BlockRead(f, rec, 4), 0u);
  FileClose(f);
  EXPECT_EQ(Get("REC.DAT"), std::string("\x1A\x1A\x1A\x1AXXXX"));
}

// A read at a given offset must not disturb the sequential position: two bytes are read first, and
// after all the cases the next plain read must still deliver bytes 2 and 3.
TEST_F(FsFiles, ReadAtLeavesTheFileWhereItWas) {
  Put("AT.DAT", "0123456789");
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\AT.DAT", FileMode::Read), 0);
  char rec[4];
  ASSERT_EQ(BlockRead(f, rec, 2), 2u);
  struct Case {
    std::uint64_t at;
    std::size_t count;
    std::string bytes;
  } cases[] = {{0, 4, "0123"}, {6, 4, "6789"}, {8, 4, "89"}, {10, 4, ""}, {99, 4, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // No case expects 99, so a call that leaves the count unset shows up. Near the end the count
    // is short: from offset 8 of 10 only two bytes come. At or past the end it is 0, still without
    // an error.
    std::size_t got = 99;
    EXPECT_EQ(BlockReadAt(f, c.at, rec, c.count, got), kErrNone);
    EXPECT_EQ(std::string(rec, got), c.bytes);
  }
  ASSERT_EQ(BlockRead(f, rec, 2), 2u);
  EXPECT_EQ(std::string(rec, 2), "23");
  FileClose(f);

  std::size_t got = 99;
  EXPECT_EQ(BlockReadAt(f, 0, rec, 4, got), kErrFileNotOpen);
  EXPECT_EQ(got, 0u);
  // A handle that cannot be read reports the read error instead of ending the run.
  f.Handle = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The host opens a directory for reading but refuses to read bytes from it, so the handle is
  // valid and only the read itself fails.
  ASSERT_GE(f.Handle, 0);
  EXPECT_EQ(BlockReadAt(f, 0, rec, 4, got), kErrDiskRead);
}

// However much of the file the line read took in ahead, the write must land where the program
// believes it is. After "ab" and its CR LF that is offset 4, so XY replaces cd, and the next line
// read finds only the CR LF left behind it.
TEST_F(FsFiles, WriteAfterReadLineLandsAtThePosition) {
  Put("MIX.TXT", "ab\r\ncd\r\nef\r\n");
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\MIX.TXT", FileMode::ReadWrite), 0);
  Str<10> line;
  ReadLn(f, line);
  EXPECT_EQ(line.str(), "ab");
  EXPECT_EQ(FilePos(f), 4u);
  BlockWrite(f, "XY", 2);
  ReadLn(f, line);
  EXPECT_EQ(line.str(), "");
  ReadLn(f, line);
  EXPECT_EQ(line.str(), "ef");
  FileClose(f);
  EXPECT_EQ(Get("MIX.TXT"), "ab\r\nXY\r\nef\r\n");
}

TEST_F(FsFiles, HugeFilesReportTheLargestDosSize) {
  Put("BIG.DAT", "");
  // The file grows without any data being written. Its size is 10 bytes over what 32 bits can
  // count, so simply dropping the upper bits would report 10 instead of the largest value.
  std::filesystem::resize_file(At("BIG.DAT"), (std::uintmax_t{1} << 32) + 10);
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\BIG.DAT", FileMode::Read), 0);
  EXPECT_EQ(FileSize(f), 0xFFFFFFFFu);
  FileClose(f);
  SearchRec rec;
  ASSERT_EQ(FindFirst("C:\\BIG.DAT", kAttrArchive, rec), 0);
  EXPECT_EQ(rec.Size, 0xFFFFFFFFu);
}

// DOS stamps count seconds in steps of two, so callers that compare for equality need even
// seconds: 58 comes back as 58, 59 could not.
std::uint32_t Stamp(int y, int mo, int d, int h, int mi, int s) {
  return PackDosTime(DosDateTime{y, mo, d, h, mi, s});
}

TEST_F(FsFiles, StampsAreKeptExactly) {
  std::uint32_t stamp = Stamp(1994, 3, 7, 13, 45, 58);
  DosFile f;
  ASSERT_EQ(FileOpen(f, "C:\\S.TXT", FileMode::Create), 0);
  WriteLine(f, "before");
  SetFileTime(f, stamp);
  // Writing makes the host renew the modification time. The stamp set before must outlast these
  // later writes as well as the close, so it is checked on the open handle and again by name.
  WriteLine(f, "after the stamp");
  BlockWrite(f, "x", 1);
  EXPECT_EQ(GetFileTime(f), stamp);
  FileClose(f);
  std::uint32_t back = 0;
  ASSERT_EQ(GetFileStamp("C:\\s.txt", back), 0);
  EXPECT_EQ(back, stamp);

  // The first two stamps are the ends of the range a DOS date can hold, 1980 to 2107. Each is set
  // by name and read back both by name and through an open handle.
  for (std::uint32_t s :
       {Stamp(1980, 1, 1, 0, 0, 0), Stamp(2107, 12, 31, 23, 59, 58), Stamp(2026, 7, 1, 2, 3, 4)}) {
    ASSERT_EQ(SetFileStamp("C:\\S.TXT", s), 0);
    ASSERT_EQ(GetFileStamp("C:\\S.TXT", back), 0);
    EXPECT_EQ(back, s);
    ASSERT_EQ(FileOpen(f, "C:\\S.TXT", FileMode::Read), 0);
    EXPECT_EQ(GetFileTime(f), s);
    FileClose(f);
  }
  EXPECT_EQ(GetFileStamp("C:\\NONE.TXT", back), kErrFileNotFound);
  EXPECT_EQ(SetFileStamp("C:\\NONE.TXT", stamp), kErrFileNotFound);
}

TEST_F(FsFiles, DeleteAndRename) {
  Put("a.txt", "a");
  Put("b.txt", "b");
  Put("ro.txt", "r");
  chmod(At("ro.txt").c_str(), 0444);
  MkDir("sub");
  MkDir("d");
  // D: is a directory inside C:, so the host itself would carry out a rename between them. The
  // refusal has to come from comparing the drives.
  FsStart("C=" + root + ";D=" + At("d"), "", root);

  // A host rename would silently replace the existing file; here the taken name must be refused.
  EXPECT_EQ(RenameFile("C:\\A.TXT", "C:\\B.TXT"), kErrAccessDenied);
  EXPECT_EQ(RenameFile("C:\\A.TXT", "D:\\A.TXT"), kErrNotSameDevice);
  EXPECT_EQ(RenameFile("C:\\NONE.TXT", "C:\\C.TXT"), kErrFileNotFound);
  EXPECT_EQ(RenameFile("C:\\A.TXT", "C:\\NODIR\\A.TXT"), kErrPathNotFound);
  // The existing directory is found in whatever case it has, while the new name is stored exactly
  // as spelled.
  ASSERT_EQ(RenameFile("C:\\a.txt", "C:\\SUB\\Moved.Txt"), 0);
  EXPECT_EQ(Get("sub/Moved.Txt"), "a");
  EXPECT_FALSE(HostExists("a.txt"));

  // On the host, deleting depends on the rights of the directory and not of the file, so the
  // read-only mark has to be checked separately.
  EXPECT_EQ(DeleteFile("C:\\RO.TXT"), kErrAccessDenied);
  EXPECT_EQ(DeleteFile("C:\\SUB"), kErrAccessDenied);
  EXPECT_EQ(DeleteFile("C:\\NONE.TXT"), kErrFileNotFound);
  EXPECT_EQ(DeleteFile("C:\\B.TXT"), 0);
  EXPECT_FALSE(HostExists("b.txt"));
  EXPECT_TRUE(HostExists("ro.txt"));
}

TEST_F(FsFiles, OwnFileReadRefusesWhatLeadsElsewhere) {
  Put("secret.bfg", "FilePasswd=GEHEIM");
  Put("plain.diz", "Beschreibung");
  MkDir("tmp");
  ASSERT_EQ(symlink("../secret.bfg", At("tmp/link.diz").c_str()), 0);
  // A hard link is an ordinary file to look at, but it shares its contents with the file outside
  // the directory, so it must be refused like the symbolic link.
  ASSERT_EQ(link(At("secret.bfg").c_str(), At("tmp/hard.diz").c_str()), 0);
  ASSERT_EQ(symlink("../none.bfg", At("tmp/dangle.diz").c_str()), 0);
  // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever; the call
  // must come back with an error instead.
  ASSERT_EQ(mkfifo(At("tmp/pipe.diz").c_str(), 0600), 0);
  struct Case {
    const char* dos;
    int error;
  } cases[] = {
      {"C:\\PLAIN.DIZ", kErrNone},
      {"C:\\TMP\\LINK.DIZ", kErrAccessDenied},
      {"C:\\TMP\\HARD.DIZ", kErrAccessDenied},
      {"C:\\TMP\\DANGLE.DIZ", kErrFileNotFound},
      {"C:\\TMP\\PIPE.DIZ", kErrFileNotFound},
      {"C:\\TMP", kErrAccessDenied},
  };
  for (const Case& c : cases) {
    DosFile f;
    EXPECT_EQ(FileOpen(f, c.dos, FileMode::ReadOwnFile), c.error) << c.dos;
    if (c.error == kErrNone) {
      char buf[32];
      // The whole text is 12 bytes, fewer than the buffer holds, so the count shows that the file
      // was read to its end.
      EXPECT_EQ(BlockRead(f, buf, sizeof buf), 12u);
      FileClose(f);
    }
  }
  DosFile f;
  EXPECT_EQ(FileOpen(f, "C:\\TMP\\LINK.DIZ", FileMode::Read), kErrNone)
      << "a plain read still follows a link";
}

// Four entries of different kinds differ only in case and so share one DOS name; a single call
// must remove them all. A directory under the name stays and is no error, nor is a name nobody
// holds, but a missing parent directory is.
TEST_F(FsFiles, PurgeNameRemovesEveryKindButDirectories) {
  Put("secret.bfg", "FilePasswd=GEHEIM");
  MkDir("tmp");
  Put("tmp/FILE_ID.DIZ", "x");
  ASSERT_EQ(symlink("../secret.bfg", At("tmp/file_id.diz").c_str()), 0);
  ASSERT_EQ(symlink("../none", At("tmp/File_Id.Diz").c_str()), 0);
  ASSERT_EQ(mkfifo(At("tmp/FILE_ID.diz").c_str(), 0600), 0);
  MkDir("tmp/CS.TMP");
  Put("tmp/OTHER.TXT", "bleibt");
  EXPECT_EQ(PurgeName("C:\\TMP\\FILE_ID.DIZ"), kErrNone);
  EXPECT_EQ(PurgeName("C:\\TMP\\CS.TMP"), kErrNone);
  EXPECT_EQ(PurgeName("C:\\TMP\\NONE.TXT"), kErrNone);
  EXPECT_EQ(PurgeName("C:\\NODIR\\NONE.TXT"), kErrPathNotFound);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(At("tmp")))
    left.push_back(e.path().filename().string());
  // The host lists a directory in no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"CS.TMP", "OTHER.TXT"}));
  EXPECT_EQ(Get("secret.bfg"), "FilePasswd=GEHEIM") << "a link's target is never touched";
}

// A directory an archiver left under the name goes with all it holds; links
// inside it are removed, what they point at stays.
TEST_F(FsFiles, PurgeNameTreeRemovesDirectoriesWithoutFollowingLinks) {
  MkDir("keep");
  Put("keep/secret.bfg", "FilePasswd=GEHEIM");
  MkDir("tmp/file_id.diz/sub");
  Put("tmp/file_id.diz/sub/deep.txt", "x");
  // Seen from its own directory this link leads to keep, so a removal that walked through it would
  // delete the file there.
  ASSERT_EQ(symlink("../../keep", At("tmp/file_id.diz/dirlink").c_str()), 0);
  ASSERT_EQ(symlink("../../keep/secret.bfg", At("tmp/file_id.diz/sub/filelink").c_str()), 0);
  ASSERT_EQ(mkfifo(At("tmp/file_id.diz/pipe").c_str(), 0600), 0);
  // The second holder of the name is itself a link to a directory. It must go as a link, without
  // its target being emptied.
  ASSERT_EQ(symlink("../keep", At("tmp/FILE_ID.DIZ").c_str()), 0);
  Put("tmp/OTHER.TXT", "bleibt");
  bool found = false;
  EXPECT_EQ(PurgeNameTree("C:\\TMP\\FILE_ID.DIZ", found), kErrNone);
  EXPECT_TRUE(found);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(At("tmp")))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"OTHER.TXT"}));
  EXPECT_EQ(Get("keep/secret.bfg"), "FilePasswd=GEHEIM");
  // The flag is still true from the first call, so this one has to clear it and not just leave it
  // alone.
  EXPECT_EQ(PurgeNameTree("C:\\TMP\\FILE_ID.DIZ", found), kErrNone);
  EXPECT_FALSE(found) << "nothing holds the name any more";
  EXPECT_EQ(PurgeNameTree("C:\\NODIR\\FILE_ID.DIZ", found), kErrPathNotFound);
}

}  // namespace
