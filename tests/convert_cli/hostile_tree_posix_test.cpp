// A tree changed under a run at the worst moment: after the walk has read a
// folder and before it opens a file there. Whatever stands in the file's
// place then, the run never leaves the tree, never waits, and never puts a
// stale result over newer work.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "convert_cli/file_conversion.h"
#include "convert_cli/tree_walk.h"
#include "support/one_file_conversion.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kUserText = "user \x82 text\n";
const std::string kSecretText = "root:SECRET:0:0\n";

// Converts each file the walk hands over, in place, after `meddle` has had
// its way with the first; records what became of each.
class MeddledRun : public WalkVisitor {
 public:
  explicit MeddledRun(std::function<void()> meddle) : meddle_(std::move(meddle)) {}
  std::vector<std::string> outcomes;

  bool File(const SourceFile& file) override {
    if (meddle_) std::exchange(meddle_, nullptr)();
    try {
      const FileOutcome outcome = ConvertSourceFile(file, options_, nullptr, report_);
      outcomes.push_back(outcome.skipped ? "skipped: " + outcome.skipped->text : "converted");
    } catch (const std::exception& failure) {
      outcomes.push_back(std::string("failed: ") + failure.what());
    }
    return true;
  }
  void Skip(const std::string&, const SkipReason& reason) override {
    outcomes.push_back("skipped: " + reason.text);
  }
  bool Failure(const std::string&, platform::OsError) override { return true; }

 private:
  std::function<void()> meddle_;
  FileOptions options_{.place = ResultPlace::kInPlace};
  SilentReport report_;
};

struct Meddling {
  const char* what;
  // Done to the folder `sub` of the tree, whose one file is `passwd`, with
  // the root-only folder `secret` beside the tree.
  std::function<void(const fs::path& sub, const fs::path& secret)> meddle;
  std::string outcome;
  // Where the user's text is afterwards, and what it holds.
  std::string user_file;
  std::string user_text;
};

const Meddling kMeddlings[] = {
    {"the folder swapped for a link to a root-only folder",
     [](const fs::path& sub, const fs::path& secret) {
       fs::rename(sub, sub.string() + ".real");
       fs::create_directory_symlink(secret, sub);
     },
     "converted", "sub.real/passwd", "user \xE9 text\r\n"},
    {"the file swapped for a link to a root-only file",
     [](const fs::path& sub, const fs::path& secret) {
       fs::rename(sub / "passwd", sub / "mine");
       fs::create_symlink(secret / "passwd", sub / "passwd");
     },
     "skipped: symbolic link", "sub/mine", kUserText},
    {"the file swapped for a FIFO nobody writes",
     [](const fs::path& sub, const fs::path&) {
       fs::rename(sub / "passwd", sub / "mine");
       mkfifo((sub / "passwd").c_str(), 0666);
     },
     "skipped: not a regular file", "sub/mine", kUserText},
    {"the file swapped for a device that never ends",
     [](const fs::path& sub, const fs::path&) {
       fs::rename(sub / "passwd", sub / "mine");
       mknod((sub / "passwd").c_str(), S_IFCHR | 0666, makedev(1, 5));  // /dev/zero
     },
     "skipped: not a regular file", "sub/mine", kUserText},
    {"the file swapped for another file",
     [](const fs::path& sub, const fs::path&) {
       fs::rename(sub / "passwd", sub / "mine");
       WriteFileBytes((sub / "passwd").string(), "another\n");
     },
     "skipped: replaced since its folder was read", "sub/mine", kUserText},
    {"the file gone",
     [](const fs::path& sub, const fs::path&) {
       fs::rename(sub / "passwd", sub.parent_path() / "mine");
     },
     "skipped: no longer there", "mine", kUserText},
};

TEST(HostileTree, WhatIsSwappedInAfterTheFolderIsReadIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a device";
  for (const Meddling& m : kMeddlings) {
    SCOPED_TRACE(m.what);
    TempFolder folder;
    const fs::path tree = folder.Path() / "tree", sub = tree / "sub",
                   secret = folder.Path() / "secret";
    fs::create_directories(sub);
    fs::create_directories(secret);
    WriteFileBytes((sub / "passwd").string(), kUserText);
    WriteFileBytes((secret / "passwd").string(), kSecretText);

    MeddledRun run([&] { m.meddle(sub, secret); });
    WalkArguments({tree.string()}, {.recursive = true}, run);

    EXPECT_EQ(run.outcomes, std::vector<std::string>{m.outcome});
    EXPECT_EQ(ReadFileBytes((secret / "passwd").string()), kSecretText);
    EXPECT_EQ(ReadFileBytes((tree / m.user_file).string()), m.user_text);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".~")) << entry.path();
    }
  }
}

// Another program saves the file while it is converted in place, as an
// editor does (a new file renamed over it) or by writing into it: the
// conversion is dropped, the newer text stays, and the file fails.
class SavedMeanwhile : public SilentReport {
 public:
  explicit SavedMeanwhile(std::function<void()> save) : save_(std::move(save)) {}
  void Converting() override { save_(); }

 private:
  std::function<void()> save_;
};

TEST(HostileTree, AFileSavedWhileItIsConvertedKeepsTheNewerText) {
  struct Save {
    const char* what;
    void (*save)(const std::string& file);
  };
  const Save saves[] = {
      {"a new file renamed over it",
       [](const std::string& file) {
         WriteFileBytes(file + ".new", "saved by the editor\n");
         fs::rename(file + ".new", file);
       }},
      {"written into it",
       [](const std::string& file) { WriteFileBytes(file, "saved in place, longer\n"); }},
  };
  for (const Save& s : saves) {
    SCOPED_TRACE(s.what);
    TempFolder folder;
    const std::string file = folder.File("notes.txt");
    WriteFileBytes(file, kUserText);
    SavedMeanwhile report([&] { s.save(file); });
    const std::string name = "notes.txt";
    SourceFile source{.path = file, .name = file, .below = name};
    EXPECT_THROW(ConvertSourceFile(source, {.place = ResultPlace::kInPlace}, nullptr, report),
                 SourceChangedError);
    const std::string saved = ReadFileBytes(file);
    EXPECT_TRUE(saved.starts_with("saved")) << saved;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

}  // namespace
