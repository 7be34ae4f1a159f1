// trelvane-convert over whole folders: what it takes, what it passes over,
// and runs that go on past failures or only say what they would do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "convert_cli/convert_command.h"
#include "platform/temporary_name.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A folder of text, a subfolder, an earlier result, a binary file and a
// UTF-16 one.
std::string MakeTree(const TempFolder& folder) {
  const std::string root = folder.File("old");
  fs::create_directories(fs::path(root) / "sub");
  WriteFileBytes((fs::path(root) / "b.txt").string(), "bee\n");
  WriteFileBytes((fs::path(root) / "a.txt").string(), "ay\n");
  WriteFileBytes((fs::path(root) / "sub" / "c.txt").string(), "sea\n");
  WriteFileBytes((fs::path(root) / "ANSI_z.txt").string(), "an earlier result\r\n");
  WriteFileBytes((fs::path(root) / "data.bin").string(), std::string("\x7F"
                                                                     "ELF\0\0\0",
                                                                     7));
  WriteFileBytes((fs::path(root) / "wide.txt").string(), std::string("\xFF\xFEh\0", 4));
  return root;
}

std::string In(const std::string& root, const std::string& name) {
  return (fs::path(root) / name).string();
}

TEST(FolderRun, RecursiveConvertsTheTextFilesInSortedOrder) {
  TempFolder folder;
  const std::string root = MakeTree(folder);
  Outcome outcome = RunCommand({"-r", root});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  const std::string note = "trelvane-convert: ";
  // Each note where the walk meets the file, each status line as a file is
  // converted: no count ahead, as the walk reads each folder as it comes.
  EXPECT_EQ(outcome.err,
            note + In(root, "ANSI_z.txt") +
                ": skipped: named like a result\nConverting file 1\nConverting file "
                "2\n" +
                note + In(root, "data.bin") + ": skipped: binary\nConverting file 3\n" + note +
                In(root, "wide.txt") + ": skipped: UTF-16\nWork complete\n" + note +
                "3 converted, 3 skipped (1 UTF-16, 1 binary, 1 named like a result)\n");
  EXPECT_EQ(ReadFileBytes(In(root, "ANSI_a.txt")), "ay\r\n");
  EXPECT_EQ(ReadFileBytes(In(root, "ANSI_b.txt")), "bee\r\n");
  EXPECT_EQ(ReadFileBytes(In(root, (fs::path("sub") / "ANSI_c.txt").string())), "sea\r\n");
  EXPECT_EQ(ReadFileBytes(In(root, "ANSI_z.txt")), "an earlier result\r\n");
  EXPECT_FALSE(FileExists(In(root, "ANSI_data.bin")));

  // Run again, the results just written are results, never sources.
  EXPECT_EQ(RunCommand({"-r", root}).exit_code, 0);
  EXPECT_FALSE(FileExists(In(root, "ANSI_ANSI_a.txt")));
  EXPECT_EQ(RunCommand({"-r", "--force", root}).exit_code, 0);
  EXPECT_TRUE(FileExists(In(root, "ANSI_data.bin")));
}

TEST(FolderRun, AFolderWithoutRecursiveIsAUsageError) {
  TempFolder folder;
  const std::string root = MakeTree(folder);
  Outcome outcome = RunCommand({root});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_NE(outcome.err.find("is a folder; convert the files in it with --recursive"),
            std::string::npos);
  EXPECT_FALSE(FileExists(In(root, "ANSI_a.txt")));
}

// Links are not followed, and what is no file is passed over, where the
// system lets the test make them.
TEST(FolderRun, LinksAreNotFollowed) {
  TempFolder folder;
  const std::string root = folder.File("tree");
  const std::string outside = folder.File("outside.txt");
  fs::create_directory(root);
  WriteFileBytes(outside, "not in the tree\n");
  std::error_code error;
  fs::create_symlink(outside, In(root, "link.txt"), error);
  if (error || !fs::is_symlink(In(root, "link.txt"))) GTEST_SKIP() << "no symbolic links here";
  Outcome outcome = RunCommand({"-r", root});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_NE(outcome.err.find("link.txt: skipped: symbolic link"), std::string::npos);
  EXPECT_FALSE(FileExists(folder.File("ANSI_outside.txt")));
  EXPECT_FALSE(FileExists(In(root, "ANSI_link.txt")));
}

// Every file is tried; the failures are reported, and the run exits 1
// without "Work complete".
TEST(FolderRun, KeepGoingGoesPastFailures) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "ay\n");
  WriteFileBytes(folder.File("c.txt"), "sea\n");
  const std::string missing = folder.File("b.txt");
  Outcome outcome =
      RunCommand({"--keep-going", folder.File("a.txt"), missing, folder.File("c.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err,
            "Converting 1 file of 3\nConverting 2 file of 3\ntrelvane-convert: " + missing +
                ": File not found.\nConverting 3 file of 3\ntrelvane-convert: 2 "
                "converted, 1 failed\n");
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_c.txt")), "sea\r\n");
}

TEST(FolderRun, DryRunSaysWhatEachFileWouldBecomeAndWritesNothing) {
  TempFolder folder;
  const std::string root = MakeTree(folder);
  Outcome outcome = RunCommand({"--dry-run", "--ansi-to-oem", "-r", root});
  EXPECT_EQ(outcome.exit_code, 0);
  // ANSI_z.txt is no result of ANSI -> OEM: it is a source like the others.
  EXPECT_EQ(outcome.out, In(root, "ANSI_z.txt") + " -> " + In(root, "OEM_ANSI_z.txt") + "\n" +
                             In(root, "a.txt") + " -> " + In(root, "OEM_a.txt") + "\n" +
                             In(root, "b.txt") + " -> " + In(root, "OEM_b.txt") + "\n" +
                             In(root, (fs::path("sub") / "c.txt").string()) + " -> " +
                             In(root, (fs::path("sub") / "OEM_c.txt").string()) + "\n");
  EXPECT_FALSE(FileExists(In(root, "OEM_a.txt")));

  outcome = RunCommand({"--dry-run", "-f", "auto", "-t", "utf-8", In(root, "a.txt")});
  EXPECT_EQ(outcome.out,
            In(root, "a.txt") + " -> " + In(root, "ANSI_a.txt") + " (read as ascii)\n");
}

// In place, a file is replaced by its result only once the result is
// complete: a strict stop leaves it byte for byte as it was, and no
// unfinished file beside it. Its date is kept when asked.
TEST(InPlace, ReplacesTheFileOnlyWhenTheResultIsComplete) {
  TempFolder folder;
  const std::string good = folder.File("good.txt");
  const std::string lossy = folder.File("lossy.txt");
  WriteFileBytes(good, "caf\xC3\xA9\n");
  WriteFileBytes(lossy, "ok\n\xE2\x82\xAC\n");  // the euro sign, which 437 lacks
  fs::last_write_time(good, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  const auto old_time = fs::last_write_time(good);  // as finely as the system keeps it

  Outcome outcome = RunCommand({"--in-place", "--keep-date", "-f", "utf-8", "-t", "437", good});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(ReadFileBytes(good), "caf\x82\r\n");
  EXPECT_EQ(fs::last_write_time(good), old_time);

  outcome = RunCommand({"--in-place", "--strict", "-f", "utf-8", "-t", "437", lossy});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(ReadFileBytes(lossy), "ok\n\xE2\x82\xAC\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"good.txt", "lossy.txt"}));
}

// Scripts get rerun: a file converted to UTF-8 in place is passed over the
// second time, left byte for byte as it was, with exit 1 for the script to
// notice; --dry-run says so beforehand, and --force converts it again.
TEST(InPlace, ASecondRunPassesOverWhatTheFirstConverted) {
  TempFolder folder;
  const std::string file = folder.File("notes.txt");
  WriteFileBytes(file, "\x8F\xE0\xA8\xA2\xA5\xE2\n");  // "Привет" in 866
  const std::vector<std::string> run = {"--in-place", "-f", "cp866", "-t", "utf-8", file};
  ASSERT_EQ(RunCommand(run).exit_code, 0);
  const std::string converted = ReadFileBytes(file);
  ASSERT_EQ(converted, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n");

  std::vector<std::string> dry_run = run;
  dry_run.insert(dry_run.begin(), "--dry-run");
  for (const auto& arguments : {dry_run, run}) {
    Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.err.find("notes.txt: skipped: already converted: it is UTF-8 text already"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadFileBytes(file), converted);
  }

  std::vector<std::string> forced = run;
  forced.insert(forced.begin(), "--force");
  EXPECT_EQ(RunCommand(forced).exit_code, 0);
  EXPECT_NE(ReadFileBytes(file), converted);
}

// In place, text after a Ctrl+Z that ends it would be gone for good: the
// file is passed over unless forced. A Ctrl+Z at the very end loses nothing.
TEST(InPlace, TextTheLineRulesWouldDropIsNotLostUnlessForced) {
  TempFolder folder;
  const std::string joined = folder.File("joined.txt");
  const std::string marked = folder.File("marked.txt");
  WriteFileBytes(joined, "first\n\x1Asecond file\n");
  WriteFileBytes(marked, "only\n\x1A");

  Outcome outcome = RunCommand({"--in-place", joined, marked});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(
      outcome.err.find("joined.txt: skipped: text would be lost: the text ends at the Ctrl+Z"),
      std::string::npos)
      << outcome.err;
  EXPECT_EQ(ReadFileBytes(joined), "first\n\x1Asecond file\n");
  EXPECT_EQ(ReadFileBytes(marked), "only\r\n");

  EXPECT_EQ(RunCommand({"--in-place", "--force", joined}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(joined), "first\r\n");
}

// A dry run reads the file through the line rules as the run would, into no
// result: it passes over what the run would pass over, with the same line and
// exit status, and with --force says what it would become; it changes nothing.
TEST(InPlace, ADryRunPassesOverWhatTheRunWouldLose) {
  const struct {
    const char* bytes;
    const char* reason;
  } cases[] = {
      {"first\n\x1Asecond file\n", "text would be lost: the text ends at the Ctrl+Z"},
      {"one\rtwo\r\n", "text would be lost: 1 lone CR is dropped"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string file = folder.File("f.txt");
    WriteFileBytes(file, c.bytes);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--dry-run", "--in-place", file},
          std::vector<std::string>{"--in-place", file}}) {
      const Outcome outcome = RunCommand(arguments);
      EXPECT_EQ(outcome.exit_code, 1) << c.bytes << arguments[0];
      EXPECT_NE(outcome.err.find(std::string("f.txt: skipped: ") + c.reason), std::string::npos)
          << outcome.err;
      EXPECT_EQ(outcome.out, "") << c.bytes;
      EXPECT_EQ(ReadFileBytes(file), c.bytes);
    }
    const Outcome forced = RunCommand({"--dry-run", "--in-place", "--force", file});
    EXPECT_EQ(forced.exit_code, 0) << forced.err;
    EXPECT_NE(forced.out.find("f.txt (in place)"), std::string::npos) << forced.out;
    EXPECT_EQ(ReadFileBytes(file), c.bytes);
  }
}

// A guess the detector is unsure of is not acted on: the file is left byte
// for byte as it was, the note names the readings and how to choose, and the
// run ends with exit 1; --dry-run says so beforehand, --force takes the best
// reading. A file it is sure of in the same run is converted.
TEST(InPlace, AnUnsureGuessIsLeftAloneUnlessForced) {
  TempFolder folder;
  const std::string unsure = folder.File("unsure.txt");
  const std::string sure = folder.File("sure.txt");
  WriteFileBytes(unsure, "caf\x82\n");
  WriteFileBytes(sure, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0! \x8A\xA0\xAA \xA4\xA5\xAB\xA0?\n");
  const std::vector<std::string> run = {"--in-place", "-f", "auto", "-t", "utf-8", unsure, sure};

  std::vector<std::string> dry_run = run;
  dry_run.insert(dry_run.begin(), "--dry-run");
  for (const auto& arguments : {dry_run, run}) {
    Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.err.find("unsure.txt: skipped: unsure of its code page: it may be 437 "),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("name its page with -f PAGE"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(unsure), "caf\x82\n");
  }
  EXPECT_EQ(ReadFileBytes(sure),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
            "\xD0\xBC\xD0\xB8\xD1\x80! \xD0\x9A\xD0\xB0\xD0\xBA "
            "\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0?\r\n");

  EXPECT_EQ(RunCommand({"--force", "--in-place", "-f", "auto", "-t", "utf-8", unsure}).exit_code,
            0);
  EXPECT_EQ(ReadFileBytes(unsure), "caf\xC3\xA9\r\n");
}

// A file with a second name is replaced under the name given: the other
// name keeps the text as it was.
TEST(InPlace, AnotherNameOfTheFileKeepsTheOldText) {
  TempFolder folder;
  const std::string file = folder.File("a.txt");
  const std::string other = folder.File("b.txt");
  WriteFileBytes(file, "one\n");
  std::error_code error;
  fs::create_hard_link(file, other, error);
  if (error || !FileExists(other)) GTEST_SKIP() << "no hard links here";
  EXPECT_EQ(RunCommand({"--in-place", file}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(file), "one\r\n");
  EXPECT_EQ(ReadFileBytes(other), "one\n");
}

// A link given to convert in place is passed over: replacing it would turn
// the link into a file. Followed, the file it leads to is converted and the
// link stays.
TEST(InPlace, ALinkIsPassedOverUnlessFollowed) {
  TempFolder folder;
  const std::string target = folder.File("target.txt");
  const std::string link = folder.File("link.txt");
  WriteFileBytes(target, "one\n");
  std::error_code error;
  fs::create_symlink(target, link, error);
  if (error || !fs::is_symlink(link)) GTEST_SKIP() << "no symbolic links here";
  Outcome outcome = RunCommand({"--in-place", link});
  EXPECT_NE(outcome.err.find("link.txt: skipped: symbolic link"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(target), "one\n");
  EXPECT_EQ(RunCommand({"--in-place", "--follow-symlinks", link}).exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), "one\r\n");
}

// Results go below the output folder under their sources' own names, in
// the folders they were found in; the output folder, new inside the walked
// one, is never walked; and no result lands on its source.
TEST(OutputFolder, MirrorsTheFoldersWalked) {
  TempFolder folder;
  const std::string root = MakeTree(folder);
  const std::string out = In(root, "converted");
  fs::create_directories(fs::path(root) / "sub" / "deeper");
  WriteFileBytes((fs::path(root) / "sub" / "deeper" / "d.txt").string(), "dee\n");
  Outcome outcome = RunCommand({"-r", "--output-dir", out, root});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(ReadFileBytes(In(out, "a.txt")), "ay\r\n");
  EXPECT_EQ(ReadFileBytes(In(out, (fs::path("sub") / "c.txt").string())), "sea\r\n");
  EXPECT_EQ(ReadFileBytes(In(out, (fs::path("sub") / "deeper" / "d.txt").string())), "dee\r\n");
  EXPECT_EQ(ReadFileBytes(In(out, "ANSI_z.txt")), "an earlier result\r\n");
  EXPECT_EQ(ReadFileBytes(In(root, "a.txt")), "ay\n");

  EXPECT_NE(outcome.err.find("converted: skipped: output folder"), std::string::npos)
      << outcome.err;
  EXPECT_FALSE(FileExists(In(out, (fs::path("converted") / "a.txt").string())));

  // Holding files now, inside the tree, its files cannot be told from
  // sources: a run again is refused, and leaves them as they are.
  WriteFileBytes(In(out, "a.txt"), "kept\n");
  outcome = RunCommand({"-r", "--output-dir", out, root});
  EXPECT_EQ(outcome.exit_code, 2) << outcome.err;
  EXPECT_NE(outcome.err.find("lies in " + root + ", which is walked"), std::string::npos)
      << outcome.err;
  EXPECT_EQ(ReadFileBytes(In(out, "a.txt")), "kept\n");

  outcome = RunCommand({"--output-dir", root, In(root, "a.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(outcome.err.find("its result would replace it"), std::string::npos) << outcome.err;
  EXPECT_EQ(ReadFileBytes(In(root, "a.txt")), "ay\n");
}

// A tree where files are passed over, noted and failed in the middle, so
// that files converted at once have something to tell out of turn.
std::string MakeEventfulTree(const TempFolder& folder) {
  const std::string root = folder.File("eventful");
  for (const char* sub : {"one", "two", "three"}) {
    fs::create_directories(fs::path(root) / sub);
    for (char letter = 'a'; letter <= 'f'; ++letter) {
      WriteFileBytes(In(root, std::string(sub) + "/" + letter + ".txt"),
                     std::string(1, letter) + " caf\x82\n" + std::string(3000, letter) + "\n");
    }
  }
  WriteFileBytes(In(root, "one/b.txt"), std::string("\x7F"
                                                    "ELF\0\0\0",
                                                    7));
  WriteFileBytes(In(root, "one/d.txt"), "old mac\rlines\r");
  WriteFileBytes(In(root, "two/c.txt"), "caf\xC3\xA9 in UTF-8\n");
  WriteFileBytes(In(root, "two/d.txt"), "line\r\rjoined\n");              // fails --strict
  WriteFileBytes(In(root, "two/e.txt"), "\xB0 has no ANSI character\n");  // fails --strict too
  WriteFileBytes(In(root, "three/ANSI_a.txt"), "an earlier result\r\n");
  return root;
}

// Every file's bytes, by its path below the tree.
std::vector<std::pair<std::string, std::string>> TreeContents(const std::string& root) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    contents.emplace_back(fs::relative(entry.path(), root).string(),
                          ReadFileBytes(entry.path().string()));
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

// Converted several at once, a tree tells exactly what one at a time tells,
// in the same order, and leaves the same files, with --keep-going or
// stopping at the failure.
TEST(FilesAtOnce, TellAndLeaveExactlyWhatOneAtATimeDoes) {
  for (const char* keep_going : {"--keep-going", "--strict"}) {
    SCOPED_TRACE(keep_going);
    std::optional<Outcome> alone;
    std::vector<std::pair<std::string, std::string>> left_alone;
    for (const char* jobs : {"1", "2", "4"}) {
      SCOPED_TRACE(std::string("-j ") + jobs);
      TempFolder folder;
      const std::string root = MakeEventfulTree(folder);
      const Outcome outcome = RunCommand({"-r", "-j", jobs, "--strict", keep_going, "-f", "437",
                                          "-t", "1252", "--line-ends", "crlf", root});
      EXPECT_EQ(outcome.exit_code, 1);
      std::string err = outcome.err;
      // The paths differ by the temporary folder only.
      for (std::size_t at = err.find(root); at != std::string::npos; at = err.find(root, at)) {
        err.replace(at, root.size(), "TREE");
      }
      const auto left = TreeContents(root);
      if (!alone) {
        alone = Outcome{outcome.exit_code, outcome.out, err};
        left_alone = left;
        EXPECT_NE(err.find("d.txt: 2 lone CRs"), std::string::npos) << err;
        continue;
      }
      EXPECT_EQ(err, alone->err);
      EXPECT_EQ(outcome.out, alone->out);
      EXPECT_EQ(left, left_alone);
    }
  }
}

// Once a file fails, no file after it in the walk's order gets a result,
// whichever was converted meanwhile, and no unfinished file stays.
TEST(FilesAtOnce, NothingAfterTheFailureIsPutInPlace) {
  TempFolder folder;
  const std::string root = MakeEventfulTree(folder);
  const Outcome outcome =
      RunCommand({"-r", "-j", "2", "--strict", "-f", "437", "-t", "1252", root});
  EXPECT_EQ(outcome.exit_code, 1);
  // The walk goes one, three, two: sorted by name.
  for (const auto& [path, bytes] : TreeContents(root)) {
    const fs::path name(path);
    const bool result = name.filename().string().starts_with("ANSI_");
    EXPECT_FALSE(name.filename().string().starts_with(".~")) << path;
    if (!result || path == "three/ANSI_a.txt") continue;
    const std::string folder_name = name.parent_path().string();
    const std::string source = name.filename().string().substr(5);
    const bool before_failure = folder_name != "two" || source < "d.txt";
    EXPECT_TRUE(before_failure) << path << " was put in place after the failure";
  }
  EXPECT_TRUE(FileExists(In(root, "two/ANSI_a.txt")));
  EXPECT_TRUE(FileExists(In(root, "three/ANSI_f.txt")));
  EXPECT_FALSE(FileExists(In(root, "two/ANSI_f.txt")));
}

// With several files at once, a folder can be read while a result of this
// very run stands in it under a temporary name: that is no leftover to name
// or remove, whichever file finishes first. Once it is no longer the run's,
// the same name is a leftover.
TEST(FolderRun, AResultThisRunIsWritingIsNoLeftover) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "ay\n");
  std::string taken;
  ASSERT_EQ(platform::CreateUnderTemporaryName(
                "ANSI_a.txt",
                [&](const std::string& name) {
                  WriteFileBytes(folder.File(name), "half");
                  return platform::kSuccess;
                },
                &taken),
            platform::kSuccess);
  const Outcome own = RunCommand({"-r", "--dry-run", folder.Path().string()});
  EXPECT_EQ(own.exit_code, 0) << own.err;
  EXPECT_EQ(own.err.find(taken), std::string::npos) << own.err;
  platform::ReleaseTemporaryName(taken);
  const Outcome left = RunCommand({"-r", "--dry-run", folder.Path().string()});
  EXPECT_NE(left.err.find(taken + ": skipped: left unfinished by a run"), std::string::npos)
      << left.err;
}

}  // namespace
