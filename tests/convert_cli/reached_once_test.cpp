// One run converts each file once, however it is reached, and never lets
// one result replace another or a source; the same files, lines and exit
// status whether it converts one file at a time or several at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_command.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every file below `root` with what it holds; a link by what it leads to; a
// folder, even an empty one, by its name.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      files[name + "/"] = "";
    } else if (entry.is_regular_file()) {
      files[name] = ReadFileBytes(entry.path().string());
    }
  }
  return files;
}

struct Case {
  const char* what;
  // Makes the files in the folder; false where the system cannot.
  std::function<bool(const fs::path&)> make;
  // The arguments, each taken relative to the folder.
  std::vector<std::string> options;
  std::vector<std::string> files;
  int exit_code;
  // A line standard error must hold, each @ in it the folder's path.
  std::string told;
  // Files that must hold this afterwards.
  std::map<std::string, std::string> after;
};

bool MakeA(const fs::path& root) {
  WriteFileBytes((root / "a.txt").string(), "caf\x82\n");
  return true;
}

bool MakeSub(const fs::path& root) {
  fs::create_directory(root / "sub");
  WriteFileBytes((root / "sub" / "s.txt").string(), "caf\x82\n");
  return true;
}

bool MakeLink(const fs::path& root) {
  MakeA(root);
  std::error_code error;
  fs::create_symlink("a.txt", root / "link.txt", error);
  return !error && fs::is_symlink(root / "link.txt");
}

bool MakeHardLink(const fs::path& root) {
  MakeSub(root);
  std::error_code error;
  fs::create_hard_link(root / "sub" / "s.txt", root / "sub" / "t.txt", error);
  return !error;
}

bool MakeNoText(const fs::path& root) {
  MakeA(root);
  WriteFileBytes((root / "n.txt").string(), std::string("h\0i\0\n\0", 6));
  WriteFileBytes((root / "z.txt").string(), std::string("caf\x82\0\n", 6));
  return true;
}

bool MakeHardLinkElsewhere(const fs::path& root) {
  MakeSub(root);
  fs::create_directory(root / "other");
  std::error_code error;
  fs::create_hard_link(root / "sub" / "s.txt", root / "other" / "t.txt", error);
  return !error;
}

bool MakeTwoOfOneName(const fs::path& root) {
  fs::create_directories(root / "d1" / "deep");
  fs::create_directories(root / "d2" / "deep");
  WriteFileBytes((root / "d1" / "deep" / "x.txt").string(), "one\n");
  WriteFileBytes((root / "d2" / "deep" / "x.txt").string(), "two\n");
  return true;
}

// A file that fails first, and a folder of files after it, which several
// threads may have begun converting meanwhile.
bool MakeFailureAhead(const fs::path& root) {
  fs::create_directories(root / "t" / "a");
  fs::create_directories(root / "t" / "b");
  WriteFileBytes((root / "t" / "a" / "bin").string(), std::string("h\0i\0\n\0", 6));
  for (const char* name : {"c1.txt", "c2.txt", "c3.txt", "c4.txt", "c5.txt", "c6.txt"}) {
    WriteFileBytes((root / "t" / "b" / name).string(), "text\n");
  }
  return true;
}

const std::string kConverted = "caf\xE9\r\n";
const char* const kAgain = ": skipped: reached before in this run";

const Case kWaysToReach[] = {
    {"named twice, in place",
     MakeA,
     {"--in-place"},
     {"a.txt", "./a.txt"},
     0,
     "@./a.txt" + std::string(kAgain),
     {{"a.txt", kConverted}}},
    {"named twice, beside",
     MakeA,
     {},
     {"a.txt", "a.txt"},
     0,
     "@a.txt" + std::string(kAgain),
     {{"a.txt", "caf\x82\n"}, {"ANSI_a.txt", kConverted}}},
    {"named files that are no text among text",
     MakeNoText,
     {"--in-place"},
     {"n.txt", "a.txt", "z.txt"},
     0,
     "@z.txt: skipped: binary",
     {{"a.txt", kConverted}, {"n.txt", std::string("h\0i\0\n\0", 6)}}},
    {"a folder and a file in it",
     MakeSub,
     {"-r", "--in-place"},
     {"sub", "sub/s.txt"},
     0,
     "@sub/s.txt" + std::string(kAgain),
     {{"sub/s.txt", kConverted}}},
    {"a file and the folder it is in",
     MakeSub,
     {"-r", "--in-place"},
     {"sub/s.txt", "sub"},
     0,
     "@sub/s.txt" + std::string(kAgain),
     {{"sub/s.txt", kConverted}}},
    {"a folder twice",
     MakeSub,
     {"-r", "--in-place"},
     {"sub", "./sub"},
     0,
     "@./sub/s.txt" + std::string(kAgain),
     {{"sub/s.txt", kConverted}}},
    {"a file and a link to it",
     MakeLink,
     {"--in-place", "--follow-symlinks"},
     {"a.txt", "link.txt"},
     0,
     "@link.txt" + std::string(kAgain),
     {{"a.txt", kConverted}, {"link.txt", "-> a.txt"}}},
    {"a link and its file",
     MakeLink,
     {"--in-place", "--follow-symlinks"},
     {"link.txt", "a.txt"},
     0,
     "@a.txt" + std::string(kAgain),
     {{"a.txt", kConverted}, {"link.txt", "-> a.txt"}}},
    {"two names of one file in two folders",
     MakeHardLinkElsewhere,
     {"-r", "--output-dir", "out"},
     {"sub", "other"},
     0,
     "@other/t.txt" + std::string(kAgain),
     {{"out/s.txt", kConverted}}},
    // One folder reaches each place once: each name of a file is a source.
    {"two names of one file in one folder",
     MakeHardLink,
     {"-r", "--output-dir", "out"},
     {"sub"},
     0,
     "Work complete",
     {{"out/s.txt", kConverted}, {"out/t.txt", kConverted}}},
    {"a file into the output folder twice",
     MakeSub,
     {"-r", "--output-dir", "out"},
     {"sub", "sub/s.txt"},
     0,
     "@sub/s.txt" + std::string(kAgain),
     {{"out/s.txt", kConverted}}},
    {"two sources of one name, named",
     MakeTwoOfOneName,
     {"--output-dir", "out"},
     {"d1/deep/x.txt", "d2/deep/x.txt"},
     1,
     "@d2/deep/x.txt: its result @out/x.txt would replace that of @d1/deep/x.txt.",
     {{"out/x.txt", "one\r\n"}}},
    {"two sources of one name, walked",
     MakeTwoOfOneName,
     {"-r", "--output-dir", "out"},
     {"d1", "d2"},
     1,
     "@d2/deep/x.txt: its result @out/deep/x.txt would replace that of @d1/deep/x.txt.",
     {{"out/deep/x.txt", "one\r\n"}}},
    {"two sources of one name, going on",
     MakeTwoOfOneName,
     {"-r", "--keep-going", "--output-dir", "out"},
     {"d1", "d2"},
     1,
     "@d2/deep/x.txt: its result @out/deep/x.txt would replace that of @d1/deep/x.txt.",
     {{"out/deep/x.txt", "one\r\n"}}},
    // No output folder stays for the files whose results are given up.
    {"a failure ahead of a folder of files",
     MakeFailureAhead,
     {"-r", "-f", "auto", "--force", "-t", "utf-8", "--output-dir", "out"},
     {"t"},
     1,
     "@t/a/bin: this does not look like text; name its page with --from to convert it all the "
     "same.",
     {{"out/", ""}}},
};

// A line as the program shows it: each @ stands for the folder of the run.
std::string Shown(const std::string& told) {
  std::string shown;
  for (const char c : told) {
    if (c == '@') {
      shown += "ROOT/";
    } else {
      shown += c;
    }
  }
  for (char& c : shown) {
    if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
  }
  return shown;
}

struct RunSeen {
  Outcome outcome;
  std::map<std::string, std::string> files;
};

RunSeen RunCase(const Case& c, const char* jobs, bool& made) {
  TempFolder folder;
  const fs::path root = folder.Path() / "run";
  fs::create_directory(root);
  made = c.make(root);
  std::vector<std::string> arguments = {"-j", jobs};
  for (std::size_t i = 0; i < c.options.size(); ++i) {
    const bool folder_value = i > 0 && c.options[i - 1] == "--output-dir";
    arguments.push_back(folder_value ? (root / c.options[i]).string() : c.options[i]);
  }
  for (const std::string& file : c.files) {
    arguments.push_back(root.string() + std::string(1, fs::path::preferred_separator) +
                        fs::path(file).make_preferred().string());
  }
  Outcome outcome = RunCommand(arguments);
  // Without the folder's own path, the two runs' lines compare as they are.
  for (std::string* text : {&outcome.out, &outcome.err}) {
    for (std::size_t at; (at = text->find(root.string())) != std::string::npos;) {
      text->replace(at, root.string().size(), "ROOT");
    }
  }
  return {outcome, Snapshot(root)};
}

TEST(ReachedOnce, EachFileOnceAndEachResultItsOwnAtEveryJobCount) {
  for (const Case& c : kWaysToReach) {
    bool made = false;
    const RunSeen one = RunCase(c, "1", made);
    if (!made) continue;  // no links here
    const RunSeen eight = RunCase(c, "8", made);
    EXPECT_EQ(one.outcome.exit_code, c.exit_code) << c.what << "\n" << one.outcome.err;
    const std::string told = Shown(c.told);
    EXPECT_NE(one.outcome.err.find(told + "\n"), std::string::npos)
        << c.what << ": " << told << "\n"
        << one.outcome.err;
    for (const auto& [name, bytes] : c.after) {
      ASSERT_TRUE(one.files.contains(name)) << c.what << ": " << name;
      EXPECT_EQ(one.files.at(name), bytes) << c.what << ": " << name;
    }
    EXPECT_EQ(eight.outcome.exit_code, one.outcome.exit_code) << c.what;
    EXPECT_EQ(eight.outcome.err, one.outcome.err) << c.what;
    EXPECT_EQ(eight.outcome.out, one.outcome.out) << c.what;
    EXPECT_EQ(eight.files, one.files) << c.what;
  }
}

// Names that differ only in case are one name on Windows: there the second
// source fails as any second of one name does; on Linux both are results.
TEST(ReachedOnce, NamesOneFileSystemMatchesAsOne) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "d1");
  fs::create_directories(folder.Path() / "d2");
  WriteFileBytes((folder.Path() / "d1" / "X.txt").string(), "one\n");
  WriteFileBytes((folder.Path() / "d2" / "x.txt").string(), "two\n");
  const fs::path out = folder.Path() / "out";
  const Outcome outcome =
      RunCommand({"--output-dir", out.string(), (folder.Path() / "d1" / "X.txt").string(),
                  (folder.Path() / "d2" / "x.txt").string()});
  if (fs::path::preferred_separator == '\\') {
    EXPECT_EQ(outcome.exit_code, 1) << outcome.err;
    EXPECT_NE(
        outcome.err.find("x.txt: its result " + (out / "x.txt").string() +
                         " would replace that of " + (folder.Path() / "d1" / "X.txt").string()),
        std::string::npos)
        << outcome.err;
    EXPECT_EQ(ReadFileBytes((out / "X.txt").string()), "one\r\n");
  } else {
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(ReadFileBytes((out / "X.txt").string()), "one\r\n");
    EXPECT_EQ(ReadFileBytes((out / "x.txt").string()), "two\r\n");
  }
}

// An output folder inside a tree the run walks would take results among
// the sources, on them even: refused before anything is made, unless it
// holds no file yet, which the walk then passes over.
TEST(ReachedOnce, AnOutputFolderInsideTheTreeHoldsNoSource) {
  const struct {
    const char* what;
    std::string output;  // below the test's folder
    bool made_empty;
    int exit_code;
  } kCases[] = {
      {"a folder of sources", "t/sub", false, 2},
      {"the tree itself", "t", false, 2},
      {"the tree by another path", "t/sub/..", false, 2},
      {"a link to a folder of sources", "link", false, 2},
      {"a new folder", "t/new", false, 0},
      {"an empty folder", "t/empty", true, 0},
      {"a folder outside", "outside", true, 0},
  };
  for (const auto& c : kCases) {
    TempFolder folder;
    const fs::path tree = folder.Path() / "t";
    fs::create_directories(tree / "sub");
    WriteFileBytes((tree / "x.txt").string(), "caf\x82\n");
    WriteFileBytes((tree / "sub" / "x.txt").string(), "a source\n");
    if (c.made_empty) fs::create_directory(folder.Path() / c.output);
    std::error_code error;
    fs::create_directory_symlink(tree / "sub", folder.Path() / "link", error);
    if (c.output == "link" && error) continue;  // no links here
    const fs::path output = (folder.Path() / c.output).make_preferred();
    const auto before = Snapshot(folder.Path());
    const Outcome outcome = RunCommand({"-r", "--output-dir", output.string(), tree.string()});
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.what << "\n" << outcome.err;
    if (c.exit_code == 2) {
      EXPECT_EQ(outcome.err.rfind("trelvane-convert: --output-dir " + output.string() +
                                      " lies in " + tree.string() + ", which is walked",
                                  0),
                0u)
          << c.what << "\n"
          << outcome.err;
      EXPECT_EQ(Snapshot(folder.Path()), before) << c.what;
      continue;
    }
    EXPECT_EQ(ReadFileBytes((output / "x.txt").string()), kConverted) << c.what;
    EXPECT_EQ(ReadFileBytes((output / "sub" / "x.txt").string()), "a source\r\n") << c.what;
    EXPECT_EQ(ReadFileBytes((tree / "sub" / "x.txt").string()), "a source\n") << c.what;
  }
}

}  // namespace
