// The output folder the user names, made with the folders on its way where
// they are missing, and opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/folder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens `path` through OpenMadeFolder and says whether what it opened is a
// folder, closing it again.
platform::OsError OpenMade(const std::string& path) {
  platform::FolderHandle folder = platform::kNoFolder;
  const platform::OsError error = platform::OpenMadeFolder(path, &folder);
  if (error != platform::kSuccess) return error;
  platform::FileStatus status;
  EXPECT_EQ(platform::StatusOfFolder(folder, &status), platform::kSuccess);
  EXPECT_EQ(status.kind, platform::EntryKind::kFolder);
  platform::CloseFolder(folder);
  return error;
}

TEST(OpenMadeFolder, MakesEveryMissingFolderOnTheWay) {
  const TempFolder temp;
  for (const char* path : {"a", "b/c/d", "e/f/", "b/c/g"}) {
    EXPECT_EQ(OpenMade(temp.File(path)), platform::kSuccess) << path;
    EXPECT_TRUE(fs::is_directory(temp.Path() / path)) << path;
  }
}

TEST(OpenMadeFolder, AnExistingFolderKeepsWhatItHolds) {
  const TempFolder temp;
  fs::create_directories(temp.Path() / "kept/sub");
  WriteFileBytes(temp.File("kept/sub/a.txt"), "text");
  EXPECT_EQ(OpenMade(temp.File("kept/sub")), platform::kSuccess);
  EXPECT_EQ(ReadFileBytes(temp.File("kept/sub/a.txt")), "text");
}

// A file where a folder would be is the failure: it is not replaced, and
// nothing is made through it.
TEST(OpenMadeFolder, AFileOnTheWayFailsAndStays) {
  const TempFolder temp;
  WriteFileBytes(temp.File("f.txt"), "text");
  for (const char* path : {"f.txt", "f.txt/sub", "f.txt/sub/deeper"}) {
    EXPECT_NE(OpenMade(temp.File(path)), platform::kSuccess) << path;
  }
  EXPECT_EQ(ReadFileBytes(temp.File("f.txt")), "text");
}

}  // namespace
