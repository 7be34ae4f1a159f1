// Where the file name starts in a Linux path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/path.h"
#include "support/temp_folder.h"

namespace {

TEST(FileNameStart, AfterTheLastSlash) {
  const struct {
    const char* path;
    std::size_t name_start;
  } kCases[] = {
      {"a.txt", 0}, {"/a.txt", 1}, {"/home/u/a.txt", 8}, {"dir/a.txt", 4},
      {"dir/", 4},  {"", 0},       {"c:\\a.txt", 0},  // backslash and colon are ordinary name bytes
                                                      // on Linux
  };
  for (const auto& c : kCases) EXPECT_EQ(platform::FileNameStart(c.path), c.name_start) << c.path;
}

// A program kept where its user may not write, as where the administrator
// installed it, looks for the user's files in the current folder.
TEST(DocumentStartFolder, AFolderTheUserCannotWriteToIsTheSystems) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string program_folder = folder.Path().string() + "/";
  EXPECT_EQ(platform::DocumentStartFolder(program_folder), folder.Path().string());
  fs::permissions(folder.Path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (access(folder.Path().c_str(), W_OK) == 0) GTEST_SKIP() << "the administrator writes anywhere";
  EXPECT_EQ(platform::DocumentStartFolder(program_folder), fs::current_path().string());
}

}  // namespace
