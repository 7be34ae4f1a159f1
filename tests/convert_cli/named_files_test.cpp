// A file named on the command line, as a shell's wildcard names every file it
// matches, is passed over for what a file found in a folder is passed over
// for, and left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_command.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct NoTextCase {
  const char* what;
  std::string bytes;
  std::string reason;
};

const NoTextCase kNoText[] = {
    {"UTF-16 without a mark", std::string("h\0e\0l\0l\0o\0\n\0w\0o\0r\0l\0d\0\n\0", 24), "UTF-16"},
    {"UTF-16 big-endian", std::string("\0h\0e\0l\0l\0o\0\n", 12), "UTF-16"},
    {"a NUL byte", std::string("caf\x82\0x\n", 7), "binary"},
    {"control characters", "\x01\x02\x03\x04 text\n", "binary"},
};

// Named in place or beside, one by one or by a wildcard's list, or found in a
// folder: the same note, and the file untouched. --force converts what
// looks binary, and never text read in the wrong unit.
TEST(NamedFiles, MeetTheGuardsOfAWalk) {
  const struct {
    std::vector<std::string> options;
    bool walked;
  } kRuns[] = {{{"--in-place"}, false}, {{}, false}, {{"--in-place", "-r"}, true}, {{"-r"}, true}};
  for (const NoTextCase& c : kNoText) {
    for (const auto& run : kRuns) {
      TempFolder folder;
      const fs::path tree = folder.Path() / "tree";
      fs::create_directory(tree);
      const std::string file = (tree / "n.txt").string();
      WriteFileBytes(file, c.bytes);
      std::vector<std::string> arguments = run.options;
      arguments.push_back(run.walked ? tree.string() : file);
      const Outcome outcome = RunCommand(arguments);
      const std::string shown = c.what + std::string(", ") + arguments.front();
      EXPECT_EQ(outcome.exit_code, 0) << shown << outcome.err;
      EXPECT_NE(outcome.err.find(file + ": skipped: " + c.reason + "\n"), std::string::npos)
          << shown << outcome.err;
      EXPECT_EQ(ReadFileBytes(file), c.bytes) << shown;
      EXPECT_FALSE(FileExists((tree / "ANSI_n.txt").string())) << shown;
    }
  }
}

// Named, a link is passed over as one found in a folder is, and with
// --follow-symlinks the file it leads to is converted.
TEST(NamedFiles, ALinkIsFollowedOnlyWhenAsked) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "caf\x82\n");
  std::error_code error;
  fs::create_symlink("a.txt", folder.Path() / "link.txt", error);
  if (error || !fs::is_symlink(folder.Path() / "link.txt")) GTEST_SKIP() << "no links here";
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{}, {"--in-place"}}) {
    std::vector<std::string> arguments = options;
    arguments.push_back(folder.File("link.txt"));
    const Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "trelvane-convert: " + folder.File("link.txt") +
                               ": skipped: symbolic link\nWork complete\n");
    EXPECT_EQ(ReadFileBytes(folder.File("a.txt")), "caf\x82\n");
    EXPECT_FALSE(FileExists(folder.File("ANSI_link.txt")));
  }
  const Outcome followed = RunCommand({"--in-place", "--follow-symlinks", folder.File("link.txt")});
  EXPECT_EQ(followed.exit_code, 0) << followed.err;
  EXPECT_EQ(ReadFileBytes(folder.File("a.txt")), "caf\xE9\r\n");
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.txt"));
}

// What a wildcard matches and only a walk used to pass over: an earlier
// result, and a result a killed run left unfinished.
TEST(NamedFiles, ResultsAndUnfinishedFilesArePassedOver) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "ay\n");
  WriteFileBytes(folder.File("ANSI_b.txt"), "bee\r\n");
  WriteFileBytes(folder.File(".~3f9c0a"), "half");
  const Outcome outcome =
      RunCommand({folder.File("ANSI_b.txt"), folder.File("a.txt"), folder.File(".~3f9c0a")});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("ANSI_b.txt: skipped: named like a result\n"), std::string::npos);
  EXPECT_NE(outcome.err.find(".~3f9c0a: skipped: left unfinished by a run\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "ay\r\n");
  EXPECT_FALSE(FileExists(folder.File("ANSI_ANSI_b.txt")));
  EXPECT_FALSE(FileExists(folder.File("ANSI_.~3f9c0a")));
}

}  // namespace
