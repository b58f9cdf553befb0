// The headless machine for tests: a fresh host directory as drive C:, scripted
// keys, checks of screen cells and host files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"

// Host files from and to CP437 bytes; parent directories are made as needed.
void WriteHostFile(const std::string& hostPath, std::string_view bytes);
std::string ReadHostFile(const std::string& hostPath);  // empty when missing
bool HostFileExists(const std::string& hostPath);
void MakeHostDir(const std::string& hostPath);
// A fresh, empty directory under $TMPDIR (or /tmp); the caller removes it.
std::string MakeTempHostDir();
void RemoveHostTree(const std::string& hostPath);

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Change the machine before it starts; HostC is already the fresh directory.
  virtual void Configure(HeadlessOptions& options) { (void)options; }
  // Starts the machine again with other options (same host directory).
  void Restart(const HeadlessOptions& options);

  // Paths relative to the host directory of C:, with '/' between parts.
  std::string HostFile(std::string_view relative) const;
  void WriteFile(std::string_view relative, std::string_view bytes) {
    WriteHostFile(HostFile(relative), bytes);
  }
  std::string ReadFile(std::string_view relative) const { return ReadHostFile(HostFile(relative)); }
  bool FileThere(std::string_view relative) const { return HostFileExists(HostFile(relative)); }
  void MakeDir(std::string_view relative) { MakeHostDir(HostFile(relative)); }
  // The host names in a directory, sorted, dot files left out.
  std::vector<std::string> HostNames(std::string_view relative) const;

  std::string Host;  // host directory of C:
  HeadlessOptions Options;

 private:
  std::string savedCwd_;
};
