// The walk and the output folder where descriptors are few: the folders
// above are let go and opened again when needed, and nothing changes but
// what is held open. Run on both systems, as each opens a folder's parent in
// its own way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert_cli/output_tree.h"
#include "convert_cli/tree_walk.h"
#include "platform/folder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Three levels, each with a file after its subfolder and a side folder after
// that: the walk comes back to every level and goes down once more.
void MakeTree(const fs::path& root) {
  fs::path level = root;
  for (const char* name : {"one", "two", "three"}) {
    fs::create_directories(level / "d" / "side");
    WriteFileBytes((level / (std::string(name) + ".txt")).string(), "text\n");
    WriteFileBytes((level / "d" / "side" / (std::string(name) + ".txt")).string(), "side\n");
    level /= "d";
  }
}

class Recorder : public WalkVisitor {
 public:
  std::vector<std::string> met;
  bool File(const SourceFile& file) override {
    met.push_back(file.below);
    return true;
  }
  void Skip(const std::string& path, const SkipReason& reason) override {
    met.push_back(path + ": " + reason.text);
  }
  bool Failure(const std::string& path, platform::OsError) override {
    met.push_back(path + ": failed");
    return true;
  }
};

TEST(FoldersLetGo, TheWalkMeetsWhatItMeetsKeepingThemOpen) {
  TempFolder folder;
  const fs::path root = folder.Path() / "tree";
  MakeTree(root);
  Recorder kept, let_go;
  WalkArguments({root.string()}, {.recursive = true, .folders_kept_open = 1024}, kept);
  WalkArguments({root.string()}, {.recursive = true, .folders_kept_open = 0}, let_go);
  EXPECT_EQ(kept.met.size(), 6u);
  EXPECT_EQ(let_go.met, kept.met);
}

// What `folder` is, to be compared with what a path leads to.
platform::FileIdentity IdentityOf(platform::FolderHandle folder) {
  platform::FileStatus status;
  EXPECT_EQ(platform::StatusOfFolder(folder, &status), platform::kSuccess);
  return status.identity;
}

platform::FileIdentity IdentityAt(const fs::path& path) {
  platform::FolderHandle folder = platform::kNoFolder;
  EXPECT_EQ(platform::OpenFolder(path.string().c_str(), &folder), platform::kSuccess);
  const platform::FileIdentity identity = IdentityOf(folder);
  platform::CloseFolder(folder);
  return identity;
}

// Keeping only the output folder itself open, each result's folder let go
// once its file is done is made or found again through the nearest one open.
TEST(FoldersLetGo, TheOutputFolderFindsEachFolderAgain) {
  TempFolder folder;
  const fs::path out = folder.Path() / "out";
  OutputTree tree;
  tree.Open(out.string(), false, 1);
  const char* const kBelow[] = {"a/b/c/f.txt", "a/b/g.txt", "a/x/h.txt", "a/b/c/i.txt", "j.txt"};
  const fs::path kFolders[] = {out / "a" / "b" / "c", out / "a" / "b", out / "a" / "x",
                               out / "a" / "b" / "c", out};
  for (std::size_t i = 0; i < std::size(kBelow); ++i) {
    SCOPED_TRACE(kBelow[i]);
    const std::string below = fs::path(kBelow[i]).make_preferred().string();
    const HeldFolderPointer held = tree.FolderFor(below, nullptr);
    EXPECT_EQ(IdentityOf(held->Get()), IdentityAt(kFolders[i]));
  }
}

}  // namespace
