// Where the file name starts in a Linux path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/path.h"
#include "support/child_process.h"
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
// installed it, looks for the user's files in the current folder. The check
// runs as nobody, since root may write anywhere.
TEST(DocumentStartFolder, AFolderTheUserCannotWriteToIsTheSystems) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string program_folder = folder.Path().string() + "/";
  EXPECT_EQ(platform::DocumentStartFolder(program_folder), folder.Path().string());
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  const std::string start = RunInChild([&] {
    std::string refusal = DropRoot();
    return refusal.empty() ? platform::DocumentStartFolder(program_folder) : "setup " + refusal;
  });
  EXPECT_EQ(start, fs::current_path().string());
}

}  // namespace
