// Options that cannot apply to what the command line asks are refused, never
// dropped in silence; --detect reads trees as a conversion walks them; a dry
// run makes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_command.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each is refused with exit status 2, one line naming the option, and
// nothing written.
TEST(OptionsApply, WhatCannotApplyIsAUsageError) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } kCases[] = {
      {{"--output-dir=", "a.txt"}, "--output-dir needs a folder"},
      {{"--output-dir", "", "a.txt"}, "--output-dir needs a folder"},
      {{"", "a.txt"}, "an empty FILE names no file"},
      {{"--detect", "--in-place", "a.txt"}, "--in-place does not apply to --detect"},
      {{"--detect", "--output-dir", "out", "a.txt"}, "--output-dir does not apply to --detect"},
      {{"--strict", "--detect", "a.txt"}, "--strict does not apply to --detect"},
      {{"--detect", "-j", "8", "a.txt"}, "-j does not apply to --detect"},
      {{"--detect", "-j8", "a.txt"}, "-j8 does not apply to --detect"},
      {{"--detect", "--jobs=2", "a.txt"}, "--jobs does not apply to --detect"},
      {{"--detect", "--dry-run", "a.txt"}, "--dry-run does not apply to --detect"},
      {{"--detect", "-t", "utf-8", "a.txt"}, "-t does not apply to --detect"},
      {{"--detect", "--line-ends=lf", "a.txt"}, "--line-ends does not apply to --detect"},
      {{"--detect", "--keep-date", "a.txt"}, "--keep-date does not apply to --detect"},
      {{"--detect", "--force", "a.txt"}, "--force does not apply to --detect"},
      {{"--detect", "--ansi-to-oem", "a.txt"}, "--ansi-to-oem does not apply to --detect"},
  };
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "caf\x82\n");
  fs::current_path(folder.Path());
  for (const auto& c : kCases) {
    const Outcome outcome = RunCommand(c.arguments);
    EXPECT_EQ(outcome.exit_code, 2) << c.error;
    EXPECT_EQ(outcome.err.rfind("trelvane-convert: " + c.error, 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  fs::current_path(fs::temp_directory_path());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
}

// With -r, --detect reads the regular files of the tree in the walk's
// order, and names what the walk passes over; without it, a folder is a
// usage error, as for a conversion.
TEST(OptionsApply, DetectReadsATreeWithRecursive) {
  TempFolder folder;
  const fs::path root = folder.Path() / "tree";
  fs::create_directories(root / "sub");
  WriteFileBytes((root / "b.txt").string(), "plain\n");
  WriteFileBytes((root / "sub" / "a.txt").string(),
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9\n");
  WriteFileBytes((root / "ANSI_c.txt").string(), "plain too\n");
  const Outcome outcome = RunCommand({"--detect", "-r", root.string()});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, (root / "ANSI_c.txt").string() + ": ascii\n" + (root / "b.txt").string() +
                             ": ascii\n" + (root / "sub" / "a.txt").string() +
                             ": 65001 Unicode (UTF-8), with byte order mark\n");
  EXPECT_EQ(outcome.err, "");

  const Outcome without = RunCommand({"--detect", root.string()});
  EXPECT_EQ(without.exit_code, 2);
  EXPECT_NE(without.err.find("is a folder; convert the files in it with --recursive"),
            std::string::npos);
  EXPECT_EQ(without.out, "");
}

// A dry run says where results would go, and makes no folder for them.
TEST(OptionsApply, DryRunMakesNoOutputFolder) {
  TempFolder folder;
  const fs::path source = folder.Path() / "src";
  fs::create_directories(source);
  WriteFileBytes((source / "a.txt").string(), "ay\n");
  const fs::path out = folder.Path() / "new" / "deep" / "out";
  const Outcome outcome =
      RunCommand({"--dry-run", "-r", "--output-dir", out.string(), source.string()});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, (source / "a.txt").string() + " -> " + (out / "a.txt").string() + "\n");
  EXPECT_FALSE(fs::exists(folder.Path() / "new"));
}

}  // namespace
