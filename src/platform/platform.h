// The DOS machine the program runs on: files, directories, drives, clock,
// child programs, video memory, keyboard and console, with DOS meaning.
// Everything here speaks DOS paths, 8.3 names, packed stamps, attribute bytes
// and CP437; the translation to Linux happens behind this interface only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

// ---------------------------------------------------------------------------
// DOS constants

// File attributes.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolumeId = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;
inline constexpr std::uint8_t kAttrAnyFile = 0x3F;

// DOS and run-time error codes.
inline constexpr int kErrNone = 0;
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrInvalidDrive = 15;
inline constexpr int kErrNotSameDevice = 17;
inline constexpr int kErrSharingViolation = 32;
inline constexpr int kErrNoMoreFiles = 18;
inline constexpr int kErrDiskRead = 100;
inline constexpr int kErrDiskWrite = 101;
inline constexpr int kErrFileNotOpen = 103;
inline constexpr int kErrDriveNotReady = 152;

// Exit codes of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitBreak = 255;
// An interactive run that nobody can answer: no terminal and no keys. Its
// line on standard error says all; no error screen follows.
inline constexpr int kExitNoKeys = 64;

// ---------------------------------------------------------------------------
// Packed DOS date and time: date in the high word (bits 15-9 year - 1980,
// 8-5 month, 4-0 day), time in the low word (15-11 hour, 10-5 minute,
// 4-0 seconds / 2).

struct DosDateTime {
  int Year = 1980, Month = 1, Day = 1, Hour = 0, Min = 0, Sec = 0;
};
std::uint32_t PackDosTime(const DosDateTime& t);  // years clamped to 1980..2107
DosDateTime UnpackDosTime(std::uint32_t packed);

// ---------------------------------------------------------------------------
// Program end. Halt unwinds to main (or to a test), which runs the exit
// handler and ends the process with the code.

struct ProgramExit {
  int Code;
  std::uint32_t Address;  // the code location shown as segment:offset on the error screen
};
[[noreturn]] void Halt(int code);
// Ends with the run-time error code unless it is kErrNone.
void Must(int dosError);
// Runs the step and gives back the run-time error that would have ended the
// program inside it (kErrNone when the step returned), for work that may
// fail on its own and let the rest go on. The ends that are no errors, the
// normal end and the operator's break, still end the program.
int RuntimeErrorOf(const std::function<void()>& step);
// The program's entry: runs the step and gives back the end it came to,
// nothing when it returned.
std::optional<ProgramExit> RunToEnd(const std::function<void()>& step);

// ---------------------------------------------------------------------------
// Program, environment, clock

Text ProgramPath();  // parameter 0: the program's full DOS path, e.g. C:\KELDRIN.EXE
Text CommandTail();  // the command-line arguments joined by blanks
// What CommandTail gives from now on: for a command whose arguments are no
// switches, only the switches it takes.
void SetCommandTail(std::string_view tail);
std::string GetEnv(std::string_view name);
// How many processors this process may run on (at least 1).
unsigned HostProcessors();

struct DosDate {
  int Year, Month, Day, DayOfWeek;  // DayOfWeek 0 = Sunday
};
struct DosTime {
  int Hour, Min, Sec, Hund;
};
DosDate GetDate();
DosTime GetTime();
// The date and time in UTC (the headless clock minus its UTC offset).
DosDateTime GetUtcDateTime();
// Milliseconds since midnight, fine enough to seed a random generator.
std::uint64_t ClockTicksMs();
void Delay(unsigned ms);  // flushes the screen first
// The run's random generator, as the runtime's Random: seeded once per run
// from the clock and the process's own entropy at the first draw, unless
// SeedRandom set a fixed start.
std::uint32_t RandomBelow(std::uint32_t limit);
void SeedRandom(std::uint64_t seed);
// Fills dest from the system's own random source; false when it has none.
bool SystemRandom(void* dest, std::size_t count);
// A steady millisecond count for pacing screen updates (real time, also headless).
std::uint64_t MonotonicMs();
void RingBell();

// ---------------------------------------------------------------------------
// Drives and directories. Drive numbers: 1 = A, 2 = B, 3 = C ...

int CurrentDrive();                   // 1 = A
Text GetCurDir(int drive = 0);        // "C:\POINT" ("C:\" at the root); 0 = current drive
int ChDir(std::string_view dosPath);  // also selects the path's drive; DOS error code
int SetCurrentDrive(int drive);       // DOS error code
bool DriveExists(int drive);
// IOCTL 4408h: 0 on success with removable set; an error code otherwise.
int IoctlIsRemovable(int drive, bool& removable);
// IOCTL 440Eh: 0 on success with letter 0 (one letter only) or the active drive number.
int IoctlLogicalDrive(int drive, int& letter);
// Writes what the program wrote since the last call to the disk: fsync of
// those files and their directories, not of the whole machine.
void DiskReset();

// Attributes of a path ("C:\POINT\." names the directory itself).
int GetFileAttr(std::string_view dosPath, std::uint8_t& attr);
int DeleteFile(std::string_view dosPath);
// Removes whatever holds the name in its directory, in every spelling of its
// case: files, symbolic links (dangling ones too) and entries the program
// cannot see, but never a directory. 0 also when nothing held the name.
int PurgeName(std::string_view dosPath);
// As PurgeName, and a directory under the name goes too, with all it holds;
// symbolic links in it are removed as links, never followed. found: whether
// anything held the name.
int PurgeNameTree(std::string_view dosPath, bool& found);
// DOS rename: a name already taken is refused (5), even by an invisible entry.
int RenameFile(std::string_view oldPath, std::string_view newPath);
// Puts the file oldPath in the place of newPath in one step (the host's
// rename over the old name), for files that a box or Crosspoint may read at
// any moment: whoever looks finds the earlier file or the new one, never
// neither. The new contents are on disk before the rename and the name after
// it (fsync of the file, then of the directory), so a power cut also leaves
// one of the two whole. newPath may be missing; an earlier file in other case
// is replaced under its host spelling. Refused like RenameFile: another drive
// 17, a missing directory or a name that is no DOS name 3; a directory,
// read-only file or invisible entry under newPath 5. A DOS error code; 101
// when the disk cannot write the file out.
int ReplaceFile(std::string_view oldPath, std::string_view newPath);
// Writes the bytes as the new file dosPath: under the run's temporary name
// beside it, on disk (fsync of that still open file), renamed over an
// earlier file, the directory written out after, as ReplaceFile does. The
// temporary name is created as FileOpen creates a file; dosPath is refused as
// by ReplaceFile. On a failure the temporary file is gone; a DOS error code,
// 101 when the data cannot be written.
int WriteFileReplacing(std::string_view dosPath, std::string_view bytes);
int GetFileStamp(std::string_view dosPath, std::uint32_t& stamp);
int SetFileStamp(std::string_view dosPath, std::uint32_t stamp);
// Where the DOS path lives on the host (for the platform itself and for tests).
// Empty when the drive is not mapped. A new last component is kept as written.
std::string HostPath(std::string_view dosPath);

// Directory search. Normal files always match; hidden, system, volume-label
// and directory entries only when their bit is in the mask.
struct SearchList;
struct SearchRec {
  std::uint8_t Attr = 0;
  std::uint32_t Time = 0;
  std::uint32_t Size = 0;
  Str<12> Name;
  // No DOS meaning: the host would refuse to open the file for reading.
  bool Unreadable = false;
  // Set before FindFirst: keep at most this many entries of each kind
  // (directories, files, hidden ones of both), the first by name; 0 keeps all.
  std::size_t Limit = 0;
  // Set before FindFirst: any one entry will do (whether a directory can be
  // listed, whether a drive holds anything); the search stops at the first.
  bool AnyOne = false;
  // Set before FindFirst: the entries as the directory is read, in no set
  // order, so that a search of a huge directory holds no list of it. Of case
  // twins still only the one a path resolves to shows.
  bool InDirectoryOrder = false;
  // search state
  SearchList* Pending = nullptr;
  std::size_t Next = 0;
  SearchRec() = default;
  SearchRec(const SearchRec&) = delete;
  SearchRec& operator=(const SearchRec&) = delete;
  SearchRec(SearchRec&& other) noexcept;
  SearchRec& operator=(SearchRec&& other) noexcept;
  ~SearchRec();
};
// 0 with the first entry; kErrNoMoreFiles (18), kErrPathNotFound (3) otherwise.
int FindFirst(std::string_view dosPattern, std::uint8_t attrMask, SearchRec& rec);
int FindNext(SearchRec& rec);
// DOS wildcard match of an 8.3 name ("*.*" matches every name).
bool WildcardMatch(std::string_view pattern, std::string_view name);
// A * or ? anywhere: the text is a pattern, not one name.
bool HasWildcard(std::string_view pattern);

// ---------------------------------------------------------------------------
// Files: byte streams, text lines ended by CR LF.

// ReadOwnFile reads only a regular file with one name that is no symbolic
// link, checked on the opened handle: for files another program has just left
// in a shared directory (what an archiver extracted), which must never lead
// elsewhere. Anything else is refused with 5 (access denied).
enum class FileMode { Read, ReadWrite, Create, Append, ReadOwnFile };

struct DosFile {
  int Handle = -1;
  FileMode Mode = FileMode::Read;
  std::string Host;
  std::uint32_t PendingStamp = 0;  // applied at Close when set
  std::uint64_t OpenLength = 0;    // the host file's length when it was opened
  bool StampSet = false;
  // text read buffer
  char Buf[4096];
  std::size_t BufPos = 0, BufEnd = 0;
  bool SawCtrlZ = false;
  // Set by the block and seek calls: the file holds records, so a 1Ah byte
  // is data and no longer ends it for FileEof.
  bool Blocks = false;
  std::string WriteBuf;
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();  // closes without raising errors
};

// Each returns a DOS error code; Must() turns a failure into the run-time error.
int FileOpen(DosFile& f, std::string_view dosPath, FileMode mode);
bool FileIsOpen(const DosFile& f);
void FileClose(DosFile& f);  // halts with 101 when buffered data cannot be written

// Text lines. ReadLine stores at most maxLen bytes and skips the rest of the
// line; a line ends at CR LF or a lone LF; Ctrl-Z ends the file.
bool FileEof(DosFile& f);
std::size_t ReadLine(DosFile& f, char* dest, std::size_t maxLen);
template <std::size_t N>
void ReadLn(DosFile& f, Str<N>& line) {
  char buf[N];
  line = std::string_view(buf, ReadLine(f, buf, N));
}
void WriteText(DosFile& f, std::string_view text);  // halts with 101 on a failed write
void WriteLine(DosFile& f, std::string_view text);  // text + CR LF

// Records and blocks.
std::size_t BlockRead(DosFile& f, void* dest, std::size_t count);  // bytes read
// Reads at a byte position without touching the file's buffers or position,
// so another thread may read elsewhere in the same open file meanwhile. A DOS
// error code; got is what was read, less than count only at the file's end.
int BlockReadAt(const DosFile& f, std::uint64_t at, void* dest, std::size_t count,
                std::size_t& got);
void BlockWrite(DosFile& f, const void* src, std::size_t count);
void FileSeek(DosFile& f, std::uint32_t bytePos);
std::uint32_t FilePos(DosFile& f);
std::uint32_t FileSize(DosFile& f);  // FFFFFFFFh for 4 GiB or more
// The whole length, only for progress displays; of a file opened for reading
// the length it had when it was opened.
std::uint64_t HostFileLength(DosFile& f);
void FileTruncate(DosFile& f);  // at the current position
std::uint32_t GetFileTime(DosFile& f);
void SetFileTime(DosFile& f, std::uint32_t stamp);

// Copies a whole file with the kernel's copy where it can, keeping the
// source's stamp; a DOS error code. The copy is written under the run's
// temporary name beside the destination and replaces it only when complete,
// as ReplaceFile does (on disk first), so a failed copy or a power cut leaves
// an earlier file of that name as it was. Copying a file onto itself leaves
// it untouched.
// progress, when given, hears how far the copy has come (bytes done, of total).
using CopyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;
int CopyHostFile(std::string_view dosSource, std::string_view dosDest,
                 const CopyProgress& progress = {});
// CopyHostFile in two steps, for a caller that looks at the copy before it
// replaces anything: the complete copy under the run's temporary name beside
// dosDest (temp: its DOS path), with the source's stamp and the permissions
// of the file it is to replace. ReplaceFile(temp, dosDest) puts it in place,
// DeleteFile(temp) drops it. A destination that is the source itself gives
// 0 and no temp; every refusal of CopyHostFile comes before any copying.
int CopyBeside(std::string_view dosSource, std::string_view dosDest, Text& temp,
               const CopyProgress& progress = {});

// Appends the bytes at the end of the file in one piece, creating it when
// missing (a Ctrl-Z at its end is cut first). When the write fails the file
// is cut back to its old length (a file it created is removed); the DOS code.
// Writes go to the end even when another program appends at the same time.
int AppendWhole(std::string_view dosPath, std::string_view bytes);

// ---------------------------------------------------------------------------
// One run among others on the same installation.

// Takes an exclusive lock on the file (created when missing) for the rest of
// the run: kErrNone, also when this run holds it already;
// kErrSharingViolation while another run holds it; another DOS code when the
// file cannot be opened.
int LockFile(std::string_view dosPath);
void ReleaseLocks();  // at the end of a headless run
// The 8.3 name of this run's temporary files ("_" + its process number in
// seven decimal digits + ".$$$"): no two runs at once share it, and without
// letters it has no twin that differs in case.
Str<12> ProcessTempName();
// A name of that form, or of the earlier "KD" + six hexadecimal digits, whose
// run has ended (or, asked at start, of an earlier run with this run's
// number): such a file is a leftover of a killed run.
bool IsStaleTempName(std::string_view name);

// ---------------------------------------------------------------------------
// Child programs. params is the DOS parameter text ("/c" + command + " >NUL").
// Runs $COMSPEC -c with DOS paths translated to quoted host paths and waits.
// Returns the child's exit status (callers do not look at it).
int ExecCommandInterpreter(std::string_view params);
// The translation alone, for tests.
std::string TranslateCommand(std::string_view params);

// ---------------------------------------------------------------------------
// Video memory: ScreenRows x 80 cells of (character, attribute).

inline constexpr int kScreenCols = 80;
inline constexpr int kMaxScreenRows = 50;
extern std::uint8_t VideoMemory[kMaxScreenRows * 160];
int ScreenRowCount();                  // 25, 43 or 50
void SetHardwareCursor(int x, int y);  // 1-based
void GetHardwareCursor(int& x, int& y);
void SetCursorLines(int start, int end);  // start with bit 5 set hides the cursor
void GetCursorLines(int& start, int& end);
void SetBrightBackgrounds(bool on);
// Sends what changed in video memory to the terminal (also done before every
// key wait and delay). Starts full-screen mode on the first changed frame.
void FlushScreen();
// Forces a complete redraw at the next flush (after a child program).
void InvalidateScreen();
bool FullScreenActive();
// Something has been drawn into video memory (or full-screen mode has begun).
bool ScreenShowsSomething();

// ---------------------------------------------------------------------------
// Keyboard: the BIOS buffer (15 keys) in front of the terminal.

bool KeyPressed();
// DOS ReadKey: a character, or 0 followed by the scan code on the next call.
std::uint8_t ReadKey();
// Replaces the BIOS buffer with the first 15 characters (scan code 0).
void StuffKeyboard(std::string_view chars);
std::string KeyboardBufferContents();  // the characters now queued
// The Insert state of the BIOS keyboard flags: what the user switched with
// Ins lasts across fields and dialogs. Off at start.
bool InsertActive();
void SetInsertActive(bool on);
// The bell for a refused key: keys that arrive together (typed ahead,
// pasted) ring it once however many of them are refused; a key the program
// had to wait for starts a new burst.
void RingBellOncePerBurst();
// For an interactive run: when standard input is no terminal and the first
// key the program waits for finds it at its end (nothing was piped), the
// line goes to standard error and the run ends with kExitNoKeys.
void EndIfNoKeysCome(std::string_view cp437Line);

// ---------------------------------------------------------------------------
// Console layer on the same video memory. Before full-screen mode has begun,
// written text goes to standard output as plain UTF-8 lines.

void ConWindow(int x1, int y1, int x2, int y2);
void ConClrScr();
void ConGotoXY(int x, int y);  // relative to the window
int ConWhereX();
int ConWhereY();
void ConSetTextAttr(std::uint8_t attr);
std::uint8_t ConTextAttr();
void ConWrite(std::string_view text);
void ConWriteLn(std::string_view text = {});

// ---------------------------------------------------------------------------
// Start and end of the machine.

// Reads the settings (KELDRIN_DRIVES, KELDRIN_HOME, KELDRIN_ROWS), the command
// line, and prepares the terminal (not yet full-screen). Without screen the
// terminal is left alone: video memory lives in memory only, as without one.
void PlatformStart(int argc, char** argv, bool screen = true);
// Leaves the terminal as it was found. Safe to call more than once.
void PlatformStop();
// Plain lines for the user's terminal after it is restored (error screens).
void PrintAfterRestore(std::string_view cp437Line);
bool HaveTerminal();  // standard input and output are terminals
// Keys come from a terminal but the screen goes elsewhere (keldrin | less).
bool ScreenUnseen();
// A plain line on standard error (CP437 converted), at once.
void PrintErrorLine(std::string_view cp437Line);
// Prints a plain line on standard output (CP437 converted), for the run
// without a terminal.
void PrintPlainLine(std::string_view cp437Line);
