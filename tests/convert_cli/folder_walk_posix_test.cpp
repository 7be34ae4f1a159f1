// What a walk through a folder takes and passes over, with what only Linux
// makes here: links to files and folders, and a FIFO.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "convert_cli/tree_walk.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each case builds a small tree in a temporary folder, walks it with WalkArguments and compares
// what a recording visitor was told with the values written in the case's row. Recorder cuts the
// paths it receives down to what lies below the root, so the expected values do not depend on
// where the temporary folder is; LeftoverRecorder also keeps the detail of each skip. The lists
// are compared as whole vectors, so an extra entry or another order fails a case too.
struct Layout {
  const char* what;
  void (*make)(const fs::path& root);
  std::vector<std::string> files;    // below the root, in the order taken
  std::vector<std::string> skipped;  // "name: reason"
};

// Makes the parent folders first, so a layout can write "a/b/c.txt" below a root that does not
// exist yet.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path.string(), bytes);
}

const Layout kLayouts[] = {
    {"nested folders",
     [](const fs::path& root) {
       // Written in another order than the expected one, so following the order of creation would
       // not pass.
       Write(root / "z.txt", "z\n");
       Write(root / "a" / "b" / "c.txt", "c\n");
       Write(root / "a" / "a.txt", "a\n");
     },
     {"a/a.txt", "a/b/c.txt", "z.txt"},
     {}},
    {"links to a file and to a folder",
     [](const fs::path& root) {
       Write(root / "real" / "r.txt", "r\n");
       // Both targets exist inside the tree: if links were followed, r.txt would turn up again
       // under the links' names.
       fs::create_symlink(root / "real" / "r.txt", root / "file-link.txt");
       fs::create_directory_symlink(root / "real", root / "folder-link");
     },
     {"real/r.txt"},
     {"file-link.txt: symbolic link", "folder-link: symbolic link"}},
    {"a FIFO, an earlier result and a run's unfinished one",
     [](const fs::path& root) {
       // mkfifo makes no parent folders, so the root has to exist before it.
       fs::create_directories(root);
       // Nothing writes to this pipe, so a plain blocking open for reading would hang the test.
       mkfifo((root / "pipe").c_str(), 0600);
       Write(root / ".~3f9c0a", "half");
       Write(root / "ANSI_t.txt", "t\r\n");
       Write(root / "t.txt", "t\n");
     },
     {"t.txt"},
     {".~3f9c0a: left unfinished by a run", "ANSI_t.txt: named like a result",
      "pipe: not a regular file"}},
};

// What the walk hands over, in order.
class Recorder : public WalkVisitor {
 public:
  explicit Recorder(fs::path root) : root_(std::move(root)) {}
  std::vector<std::string> files, skipped;

  bool File(const SourceFile& file) override {
    files.push_back(Relative(file.path));
    return true;
  }
  void Skip(const std::string& path, const SkipReason& reason) override {
    skipped.push_back(Relative(path) + ": " + reason.text);
  }
  // Failures go into the skipped list, where no row expects "failed", so one cannot pass
  // unnoticed.
  bool Failure(const std::string& path, platform::OsError) override {
    skipped.push_back(Relative(path) + ": failed");
    return true;
  }

 private:
  // Compares names only and does not look at the disk, so a link keeps its own name instead of
  // becoming its target's.
  std::string Relative(const std::string& path) const {
    return fs::path(path).lexically_relative(root_).string();
  }
  fs::path root_;
};

TEST(FolderWalk, TakesRegularTextFilesAndSaysWhatItPassesOver) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    TempFolder folder;
    const fs::path root = folder.Path() / "tree";
    layout.make(root);
    Recorder recorder(root);
    WalkArguments({root.string()}, {.recursive = true, .result_prefix = "ANSI_"}, recorder);
    EXPECT_EQ(recorder.files, layout.files);
    EXPECT_EQ(recorder.skipped, layout.skipped);
  }
}

}  // namespace

namespace {

// What a walk says of each file under a temporary name, and what stays.
struct LeftoverCase {
  const char* what;
  // With 0 a file written a moment ago already counts as quiet; with 3600 it does not.
  std::int64_t quiet_seconds;
  void (*make)(const fs::path& leftover);
  const char* detail;
  bool stays;
};

class LeftoverRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  std::vector<std::string> details;
  void Skip(const std::string& path, const SkipReason& reason) override {
    Recorder::Skip(path, reason);
    details.push_back(reason.detail);
  }
};

void Plain(const fs::path& leftover) { WriteFileBytes(leftover.string(), "whole\r\n"); }

const LeftoverCase kLeftovers[] = {
    {"the user's own, quiet long enough", 0, Plain, "removed", false},
    {"the user's own, changed lately", 3600, Plain,
     "not removed, as it changed within the hour: a run may be writing it", true},
    {"one with another name", 0,
     [](const fs::path& leftover) {
       Plain(leftover);
       fs::create_hard_link(leftover, leftover.parent_path() / "other-name");
     },
     "not removed, as it is not a file of the user's alone", true},
    {"another user's", 0,
     [](const fs::path& leftover) {
       Plain(leftover);
       // Only root can give a file away. The "!" uses the result, as a cast to void alone does not
       // silence GCC's unused-result warning.
       if (geteuid() == 0) (void)!chown(leftover.c_str(), 65534, 65534);
     },
     "not removed, as it is not a file of the user's alone", true},
};

TEST(FolderWalk, RemovesOnlyTheUsersOwnQuietLeftoversAndNamesTheRest) {
  for (const LeftoverCase& leftover : kLeftovers) {
    SCOPED_TRACE(leftover.what);
    // Without root the file would still be the user's own and, with 0 quiet seconds, be removed as
    // in the first row.
    if (geteuid() != 0 && std::string(leftover.what) == "another user's") continue;
    TempFolder folder;
    const fs::path root = folder.Path() / "tree";
    // The functions in these rows do not create the root themselves.
    fs::create_directories(root);
    leftover.make(root / ".~5d2e9b71c0");
    LeftoverRecorder recorder(root);
    WalkRules rules{.recursive = true, .result_prefix = "ANSI_"};
    rules.leftover_quiet_seconds = leftover.quiet_seconds;
    WalkArguments({root.string()}, rules, recorder);
    EXPECT_EQ(recorder.skipped, std::vector<std::string>{".~5d2e9b71c0: left unfinished by a run"});
    EXPECT_EQ(recorder.details, std::vector<std::string>{leftover.detail});
    // Checks the disk as well, so that saying "removed" is not enough.
    EXPECT_EQ(fs::exists(root / ".~5d2e9b71c0"), leftover.stays);
  }
}

}  // namespace
