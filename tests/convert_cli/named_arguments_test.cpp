// The kind of each FILE argument is asked once, as the run begins: the usage
// error, the count of files and the walk all go by that answer; only what
// was not there yet is asked again when its turn comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert_cli/tree_walk.h"
#include "platform/path.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Makes the folder `later` once it meets the first file, as a run makes its
// output folder before the arguments after it are walked.
class Recorder : public WalkVisitor {
 public:
  explicit Recorder(fs::path later = {}) : later_(std::move(later)) {}
  std::vector<std::string> met;
  bool File(const SourceFile& file) override {
    met.push_back(file.below);
    if (later_.empty()) return true;
    fs::create_directories(later_ / "inside");
    WriteFileBytes((later_ / "inside" / "x.txt").string(), "x\n");
    later_.clear();
    return true;
  }
  void Skip(const std::string& path, const SkipReason& reason) override {
    met.push_back(path + ": " + reason.text);
  }
  bool Failure(const std::string& path, platform::OsError) override {
    met.push_back(path + ": failed");
    return true;
  }

 private:
  fs::path later_;
};

TEST(NamedArguments, EachIsAskedWhatItIsOnce) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "a\n");
  fs::create_directories(folder.Path() / "sub");
  const std::vector<NamedArgument> named =
      NamedArguments({"-", folder.File("a.txt"), folder.File("sub"), folder.File("gone")});
  ASSERT_EQ(named.size(), 4u);
  EXPECT_EQ(named[0].kind, platform::EntryKind::kFile);
  EXPECT_EQ(named[1].kind, platform::EntryKind::kFile);
  EXPECT_EQ(named[2].kind, platform::EntryKind::kFolder);
  EXPECT_EQ(named[3].kind, std::nullopt);
  EXPECT_EQ(ArgumentError(named, false),
            folder.File("sub") + " is a folder; convert the files in it with --recursive");
  EXPECT_EQ(ArgumentError(named, true), "");
}

// A file swapped for a folder after it was asked is not walked as a folder
// (its conversion finds what it is); a path that was not there is asked in
// its turn, and walked as the folder it has become.
TEST(NamedArguments, TheWalkGoesByTheAnswer) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "a\n");
  const std::vector<NamedArgument> named =
      NamedArguments({folder.File("a.txt"), folder.File("later")});
  fs::remove(folder.Path() / "a.txt");
  fs::create_directories(folder.Path() / "a.txt");
  WriteFileBytes(folder.File("a.txt/inside.txt"), "i\n");
  Recorder recorder(folder.Path() / "later");
  WalkArguments(named, {.recursive = true}, recorder);
  EXPECT_EQ(recorder.met,
            (std::vector<std::string>{"a.txt", platform::PathInFolder("inside", "x.txt")}));
}

}  // namespace
