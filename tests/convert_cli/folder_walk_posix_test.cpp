// What a walk through a folder takes and passes over, with what only Linux
// makes here: links to files and folders, and a FIFO.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert_cli/file_walk.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Layout {
  const char* what;
  void (*make)(const fs::path& root);
  std::vector<std::string> files;    // below the root, in the order taken
  std::vector<std::string> skipped;  // "name: reason"
};

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path.string(), bytes);
}

const Layout kLayouts[] = {
    {"nested folders",
     [](const fs::path& root) {
       Write(root / "z.txt", "z\n");
       Write(root / "a" / "b" / "c.txt", "c\n");
       Write(root / "a" / "a.txt", "a\n");
     },
     {"a/a.txt", "a/b/c.txt", "z.txt"},
     {}},
    {"links to a file and to a folder",
     [](const fs::path& root) {
       Write(root / "real" / "r.txt", "r\n");
       fs::create_symlink(root / "real" / "r.txt", root / "file-link.txt");
       fs::create_directory_symlink(root / "real", root / "folder-link");
     },
     {"real/r.txt"},
     {"file-link.txt: symbolic link", "folder-link: symbolic link"}},
    {"a FIFO, a binary file and an earlier result",
     [](const fs::path& root) {
       fs::create_directories(root);
       mkfifo((root / "pipe").c_str(), 0600);
       Write(root / "core", std::string("\0\0\0", 3));
       Write(root / "ANSI_t.txt", "t\r\n");
       Write(root / "t.txt", "t\n");
     },
     {"t.txt"},
     {"ANSI_t.txt: named like a result", "core: binary", "pipe: not a regular file"}},
};

TEST(FolderWalk, TakesRegularTextFilesAndSaysWhatItPassesOver) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    TempFolder folder;
    const fs::path root = folder.Path() / "tree";
    layout.make(root);
    FileWalk walk = WalkArguments({root.string()}, {.recursive = true, .result_prefix = "ANSI_"});
    std::vector<std::string> files, skipped;
    for (const std::string& file : walk.files) {
      files.push_back(fs::path(file).lexically_relative(root).string());
    }
    for (const SkippedFile& file : walk.skipped) {
      skipped.push_back(fs::path(file.path).lexically_relative(root).string() + ": " + file.reason);
    }
    EXPECT_EQ(files, layout.files);
    EXPECT_EQ(skipped, layout.skipped);
  }
}

}  // namespace
