// What a walk through a folder takes and passes over, with what only Linux
// makes here: links to files and folders, and a FIFO.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert_cli/tree_walk.h"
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
    {"a FIFO, an earlier result and a run's unfinished one",
     [](const fs::path& root) {
       fs::create_directories(root);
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
  bool Failure(const std::string& path, platform::OsError) override {
    skipped.push_back(Relative(path) + ": failed");
    return true;
  }

 private:
  std::string Relative(const std::string& path) const {
    return fs::path(path).lexically_relative(root_).string();
  }
  fs::path root_;
};

// Alike whether the walk keeps the folders above open or lets them go and
// opens them again on the way back.
TEST(FolderWalk, TakesRegularTextFilesAndSaysWhatItPassesOver) {
  for (const std::size_t kept_open : {std::size_t{1024}, std::size_t{0}}) {
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(std::string(layout.what) + ", folders kept open: " + std::to_string(kept_open));
      TempFolder folder;
      const fs::path root = folder.Path() / "tree";
      layout.make(root);
      Recorder recorder(root);
      WalkArguments({root.string()},
                    {.recursive = true, .result_prefix = "ANSI_", .folders_kept_open = kept_open},
                    recorder);
      EXPECT_EQ(recorder.files, layout.files);
      EXPECT_EQ(recorder.skipped, layout.skipped);
    }
  }
}

// Moves a folder out of the tree once the walk meets the file below it.
class Mover : public Recorder {
 public:
  Mover(fs::path root, fs::path from, fs::path to)
      : Recorder(std::move(root)), from_(std::move(from)), to_(std::move(to)) {}
  bool File(const SourceFile& file) override {
    if (files.empty()) fs::rename(from_, to_);
    return Recorder::File(file);
  }

 private:
  fs::path from_, to_;
};

// A folder above moved out of the tree while the walk is below it: kept
// open, the walk goes on in the tree; let go, the folder it comes back to is
// no longer the one it left, and the walk of that argument ends there.
TEST(FolderWalk, AFolderMovedOutWhileTheWalkIsBelowItLeadsNowhereElse) {
  const struct {
    std::size_t kept_open;
    std::vector<std::string> files, skipped;
  } kCases[] = {{1024, {"a/b/c/f.txt", "z.txt"}, {}}, {0, {"a/b/c/f.txt"}, {"a: failed"}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("folders kept open: " + std::to_string(c.kept_open));
    TempFolder folder;
    const fs::path root = folder.Path() / "tree";
    Write(root / "a" / "b" / "c" / "f.txt", "f\n");
    Write(root / "z.txt", "z\n");
    Mover mover(root, root / "a" / "b", folder.Path() / "b");
    WalkArguments({root.string()}, {.recursive = true, .folders_kept_open = c.kept_open}, mover);
    EXPECT_EQ(mover.files, c.files);
    EXPECT_EQ(mover.skipped, c.skipped);
  }
}

}  // namespace

namespace {

// What a walk says of each file under a temporary name, and what stays.
struct LeftoverCase {
  const char* what;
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
       if (geteuid() == 0) (void)!chown(leftover.c_str(), 65534, 65534);
     },
     "not removed, as it is not a file of the user's alone", true},
};

// The leftover lies in a folder below the top, after a folder that sorts
// before it ('-' before '.'): where the walk lets the folders above go, it
// meets the leftover in the folder opened again on the way back.
TEST(FolderWalk, RemovesOnlyTheUsersOwnQuietLeftoversAndNamesTheRest) {
  for (const std::size_t kept_open : {std::size_t{1024}, std::size_t{0}}) {
    for (const LeftoverCase& leftover : kLeftovers) {
      SCOPED_TRACE(std::string(leftover.what) +
                   ", folders kept open: " + std::to_string(kept_open));
      if (geteuid() != 0 && std::string(leftover.what) == "another user's") continue;
      TempFolder folder;
      const fs::path root = folder.Path() / "tree";
      Write(root / "in" / "-first" / "f.txt", "f\n");
      leftover.make(root / "in" / ".~5d2e9b71c0");
      LeftoverRecorder recorder(root);
      WalkRules rules{.recursive = true, .result_prefix = "ANSI_", .folders_kept_open = kept_open};
      rules.leftover_quiet_seconds = leftover.quiet_seconds;
      WalkArguments({root.string()}, rules, recorder);
      ASSERT_FALSE(recorder.files.empty());
      EXPECT_EQ(recorder.files.front(), "in/-first/f.txt");  // met before the leftover
      EXPECT_EQ(recorder.skipped,
                std::vector<std::string>{"in/.~5d2e9b71c0: left unfinished by a run"});
      EXPECT_EQ(recorder.details, std::vector<std::string>{leftover.detail});
      EXPECT_EQ(fs::exists(root / "in" / ".~5d2e9b71c0"), leftover.stays);
    }
  }
}

// Records what each file handed over is, as far as the walk could tell.
class IdentityRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  std::vector<std::optional<platform::FileIdentity>> identities;
  bool File(const SourceFile& file) override {
    identities.push_back(file.identity);
    return Recorder::File(file);
  }
};

std::optional<platform::FileIdentity> IdentityOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return platform::FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                static_cast<std::uint64_t>(status.st_ino)};
}

// A link followed stands for its target, so that a run reaches that file
// once: so too where it lies in a folder the walk let go and opened again,
// and for a file named, reached through its folder.
TEST(FolderWalk, ALinkFollowedIsTheFileItLeadsTo) {
  for (const std::size_t kept_open : {std::size_t{1024}, std::size_t{0}}) {
    SCOPED_TRACE("folders kept open: " + std::to_string(kept_open));
    TempFolder folder;
    const fs::path root = folder.Path() / "tree";
    Write(root / "in" / "-first" / "target.txt", "t\n");
    fs::create_symlink(root / "in" / "-first" / "target.txt", root / "in" / "link.txt");
    IdentityRecorder recorder(root);
    WalkArguments({root.string(), (root / "in" / "link.txt").string()},
                  {.recursive = true,
                   .follow_symlinks = true,
                   .named_as_found = true,
                   .folders_kept_open = kept_open},
                  recorder);
    EXPECT_EQ(recorder.files,
              (std::vector<std::string>{"in/-first/target.txt", "in/link.txt", "in/link.txt"}));
    const auto target = IdentityOf(root / "in" / "-first" / "target.txt");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(recorder.identities, (std::vector<std::optional<platform::FileIdentity>>(3, target)));
  }
}

}  // namespace
