// Scratch point installations for the start-up and configuration tests: a
// host directory mapped as C: with ProgramDir C:\ on the headless machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "install/config.h"
#include "platform/headless.h"

class ScratchInstall {
 public:
  ScratchInstall();
  ~ScratchInstall();
  ScratchInstall(const ScratchInstall&) = delete;
  ScratchInstall& operator=(const ScratchInstall&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // A text file in DOS form: "\n" becomes CR LF; the text is CP437 bytes.
  void Write(std::string_view rel, std::string_view text) const;
  void WriteBytes(std::string_view rel, std::string_view bytes) const;
  void MakeDir(std::string_view rel) const;
  std::string Read(std::string_view rel) const;
  bool Exists(std::string_view rel) const;
  void Remove(std::string_view rel) const;
  // Stops the machine and empties the installation.
  void Clear() const;
  // Every file below the root with its contents, to see that nothing changed.
  std::string Snapshot() const;

  // KELDRIN.CFG with the given text plus Crosspoint's side: XPOINT.CFG, the
  // AUTOEXEC and OUTBOUND directories, the inbound directory C:\FILES\IN and
  // the box file 09990099.BFG.
  void WriteStandard(std::string_view cfg) const;
  // The copy of demo/ of the source tree.
  void CopyDemo() const;

  // Starts the headless machine and the toolkit on this installation.
  void Start(std::string_view commandTail = "", int rows = 25) const;

 private:
  std::filesystem::path root_;
};

// The standard KELDRIN.CFG lines: the three directories and one K box.
extern const std::string_view kStandardCfg;

// The exit code with which the call ended the program, -1 when it returned.
int ExitCodeOf(const std::function<void()>& call);
// The load as the program's entry takes it: -1 when the installation is
// loaded, otherwise the exit code the run ends with (the end's message shown
// first, or the code of an end on an error).
int LoadExitCode(HatchConfigRec& config,
                 std::optional<ConfigEnd> (*load)(HatchConfigRec&) = LoadConfiguration);
