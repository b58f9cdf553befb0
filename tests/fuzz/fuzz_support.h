// Shared by the fuzz targets: one scratch drive per process on the headless
// machine, input splitting, and the check that stops the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "install/config.h"
#include "platform/headless.h"

// Each target defines this; the entry point around it keeps the working
// directory, which the machine moves onto the scratch drive, the same for
// libFuzzer from input to input.
void FuzzOneInput(const std::uint8_t* data, std::size_t size);

// A property that must hold for every input; a violation ends the process
// the way libFuzzer reports a crash, so the input is kept.
#define FUZZ_CHECK(cond) ((cond) ? void(0) : FuzzFail(#cond, __FILE__, __LINE__))
[[noreturn]] void FuzzFail(const char* what, const char* file, int line);

// The input cut at each byte 1Eh into `parts` pieces; missing ones are
// empty, and the last one keeps any further separators.
std::vector<std::string_view> SplitInput(const std::uint8_t* data, std::size_t size,
                                         std::size_t parts);

// Host directories of this process: Root is drive C:, Outside lies beside
// it and must stay empty whatever the input names.
struct FuzzDrive {
  std::string Base, Root, Outside;
};
const FuzzDrive& Drive();

// Empties the drive (then copies the demo installation when asked) and
// starts the headless machine and the toolkit on it.
void FreshDrive(bool demo, const HeadlessOptions& options = HeadlessOptions{});
// Starts the headless machine and the toolkit anew on the drive as the last
// input left it: for a target whose properties show that input changed
// nothing the next one does not write again.
void RestartOnDrive(const HeadlessOptions& options = HeadlessOptions{});
// Files on the drive, relative to Root with '/' between parts.
void PutFile(std::string_view rel, std::string_view bytes);
std::string GetFile(std::string_view rel);
bool FileOnDrive(std::string_view rel);
// Every entry below a host directory: relative path -> contents ("/" ends
// a directory's key, its value is empty).
std::map<std::string, std::string> Snapshot(const std::string& hostDir);

// Runs a part of the program. Its ends (run-time error, configuration
// error, the scripted keys running out) are ordinary outcomes of an input;
// the result is the exit code, or -1 when the part returned.
int RunPart(const std::function<void()>& part);
// The load as RunPart gives it: -1 when the installation is loaded, 0 when a
// configuration message ends the run, the code of an error end otherwise.
int LoadPart(HatchConfigRec& config);

// The lines of a text file as the program's reader takes them: a line ends
// at CR LF, a lone LF or a lone CR, a Ctrl-Z ends the text, and each line
// keeps no more than maxLen bytes (255 for a Text).
std::vector<std::string_view> DosLines(std::string_view bytes, std::size_t maxLen = 255);

// The host path lies inside the drive: below Root, no "." or ".." parts.
bool InsideDrive(std::string_view hostPath);
bool HasLineBreak(std::string_view text);  // a CR or an LF anywhere
// Every CR is followed by an LF and every LF follows a CR.
bool LinesEndInCrLf(std::string_view bytes);
