// A scratch host directory mapped as drive C: for the file-system tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/clock_internal.h"
#include "platform/fs_internal.h"
#include "platform/platform.h"

// Gives a test its own empty host directory under /tmp as drive C: and removes it afterwards.
// SetUp creates the directory before FsStart maps it, so a derived fixture runs this SetUp first
// and then fills the drive. Put, Get and MkDir work on the host side under the exact host
// spelling, past the DOS layer being tested.
class FsScratch : public ::testing::Test {
 protected:
  std::string root;

  void SetUp() override {
    char tmpl[] = "/tmp/kdfsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    ClockUseReal();
    FsStart("C=" + root, "", root);
    FsSetCommandLine("");
  }
  void TearDown() override {
    FsCloseAll();
    // The process must not stand inside the tree that is about to be removed.
    if (chdir("/") != 0) ADD_FAILURE() << "chdir";
    std::error_code ec;
    // A test may have taken rights away from the root; without them remove_all could not empty it.
    // Errors land in ec instead of throwing.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
  }

  std::string At(const std::string& rel) const { return root + "/" + rel; }
  void MkDir(const std::string& rel) const { std::filesystem::create_directories(At(rel)); }
  void Put(const std::string& rel, const std::string& bytes) const {
    std::ofstream out(At(rel), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(At(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HostExists(const std::string& rel) const {
    // symlink_status does not follow the link, so a dangling link still counts as present.
    return std::filesystem::exists(std::filesystem::symlink_status(At(rel)));
  }
};
