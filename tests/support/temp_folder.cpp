/*
 * Gives a test its own folder under the system's temporary path, and reads and writes whole files
 * in binary mode, so line ends stay as given on every platform. Failures to open or write are
 * raised as exceptions.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string UniqueName() {
  // The counter separates folders of one process, the random number those of processes running
  // side by side.
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  return "trelvane-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
}

}  // namespace

TempFolder::TempFolder() {
  path_ = fs::temp_directory_path() / UniqueName();
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken away its own write permission, without which the entries could not be
  // removed.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const { return (path_ / name).string(); }

std::vector<std::string> TempFolder::MakeLetteredSources(int count) const {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    // Letters run out after 26 sources; i = 2 gives c.txt.
    std::string name(1, static_cast<char>('a' + i));
    paths.push_back(File(name + ".txt"));
    WriteFileBytes(paths.back(), "line " + name + "\n");
  }
  return paths;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) { return fs::exists(fs::path(path)); }
