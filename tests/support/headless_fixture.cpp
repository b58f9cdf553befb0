/*
 * Gives each test a fresh host directory that the headless machine sees as drive C:, and removes
 * it afterwards. SetUp notes the working directory, makes the tree, lets the derived test change
 * the options and then starts the machine. TearDown stops the machine and leaves the tree before
 * deleting it. The fixture's file helpers turn a relative name into a path below Host and pass it
 * to the free functions.
 */
#include "support/headless_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

void WriteHostFile(const std::string& hostPath, std::string_view bytes) {
  fs::path p(hostPath);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this check catches it too.
  if (!out) throw std::runtime_error("cannot write " + hostPath);
}

std::string ReadHostFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HostFileExists(const std::string& hostPath) {
  std::error_code ec;
  return fs::exists(fs::path(hostPath), ec);
}

void MakeHostDir(const std::string& hostPath) {
  fs::create_directories(fs::path(hostPath));
}

std::string MakeTempHostDir() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so templ then holds the
  // real name.
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/keldrin-test.XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return templ;
}

void RemoveHostTree(const std::string& hostPath) {
  std::error_code ec;
  fs::remove_all(fs::path(hostPath), ec);
}

void HeadlessTest::SetUp() {
  std::error_code ec;
  savedCwd_ = fs::current_path(ec).string();
  // An earlier test may have left the working directory in a removed tree.
  if (ec || !fs::exists(savedCwd_)) savedCwd_ = fs::temp_directory_path().string();
  Host = MakeTempHostDir();
  Options = HeadlessOptions{};
  Options.HostC = Host;
  // Host already exists here, so an override can also put files into it before the start.
  Configure(Options);
  HeadlessStart(Options);
}

void HeadlessTest::Restart(const HeadlessOptions& options) {
  // The new options replace the old ones whole: a caller that wants to keep HostC starts from a
  // copy of Options.
  HeadlessStop();
  Options = options;
  HeadlessStart(Options);
}

void HeadlessTest::TearDown() {
  HeadlessStop();
  // The machine moved the working directory into the host tree.
  std::error_code ec;
  // Leave the tree before it is deleted; the error code keeps a failure from throwing during the
  // cleanup.
  fs::current_path(savedCwd_, ec);
  RemoveHostTree(Host);
}

std::string HeadlessTest::HostFile(std::string_view relative) const {
  return Host + "/" + std::string(relative);
}

std::vector<std::string> HeadlessTest::HostNames(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(HostFile(relative))) {
    std::string name = e.path().filename().string();
    if (name[0] != '.') names.push_back(std::move(name));
  }
  // The directory iterator gives no fixed order, so sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}
