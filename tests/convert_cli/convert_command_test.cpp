// trelvane-convert as a user meets it: arguments, status lines, exit codes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert_cli/command_line.h"
#include "convert_cli/console_controls.h"
#include "convert_cli/convert_command.h"
#include "support/temp_folder.h"

namespace {

TEST(ParseCommandLine, DirectionsFilesAndErrors) {
  const struct {
    std::vector<std::string> arguments;
    CommandAction action;
    Direction direction;
    std::vector<std::string> files;
  } kCases[] = {
      {{"a.txt"}, CommandAction::kConvert, Direction::kOemToAnsi, {"a.txt"}},
      {{"--ansi-to-oem", "a", "b"}, CommandAction::kConvert, Direction::kAnsiToOem, {"a", "b"}},
      {{"a", "--oem-to-ansi"}, CommandAction::kConvert, Direction::kOemToAnsi, {"a"}},
      {{"--", "--help", "-"}, CommandAction::kConvert, Direction::kOemToAnsi, {"--help", "-"}},
      {{"a", "--help"}, CommandAction::kHelp, Direction::kOemToAnsi, {}},
      {{"--version"}, CommandAction::kVersion, Direction::kOemToAnsi, {}},
      {{"--code-pages"}, CommandAction::kCodePages, Direction::kOemToAnsi, {}},
      {{}, CommandAction::kUsageError, Direction::kOemToAnsi, {}},
      {{"--ansi-to-oem"}, CommandAction::kUsageError, Direction::kOemToAnsi, {}},
      {{"--bogus", "a"}, CommandAction::kUsageError, Direction::kOemToAnsi, {}},
      {{"a", "-", "b"}, CommandAction::kConvert, Direction::kOemToAnsi, {"a", "-", "b"}},
      {{"-", "a", "-"}, CommandAction::kUsageError, Direction::kOemToAnsi, {}},
      {{"--ansi-to-oem", "--oem-to-ansi", "a"},
       CommandAction::kUsageError,
       Direction::kOemToAnsi,
       {}},
  };
  for (const auto& c : kCases) {
    CommandLine command = ParseCommandLine(c.arguments);
    std::string arguments;
    for (const std::string& argument : c.arguments) arguments += argument + " ";
    EXPECT_EQ(command.action, c.action) << arguments;
    if (c.action != CommandAction::kConvert) continue;
    EXPECT_EQ(command.direction, c.direction) << arguments;
    EXPECT_EQ(command.files, c.files) << arguments;
  }
}

struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

Outcome RunCommand(const std::vector<std::string>& arguments, bool err_is_terminal = false) {
  std::ostringstream out, err;
  int exit_code = RunConvertCommand(arguments, out, err, err_is_terminal);
  return {exit_code, out.str(), err.str()};
}

TEST(ConvertCommand, ConvertsEveryFileAndReportsEachStep) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "one\n");
  WriteFileBytes(folder.File("b.txt"), "two");
  Outcome outcome = RunCommand({"--ansi-to-oem", folder.File("a.txt"), folder.File("b.txt")});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.err, "Converting 1 file of 2\nConverting 2 file of 2\nWork complete\n");
  EXPECT_EQ(ReadFileBytes(folder.File("OEM_a.txt")), "one\r\n");
  EXPECT_EQ(ReadFileBytes(folder.File("OEM_b.txt")), "two\r\n");
}

TEST(ConvertCommand, StopsAtTheFirstFailureKeepingEarlierResults) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "one\n");
  WriteFileBytes(folder.File("c.txt"), "three\n");
  const std::string missing = folder.File("b.txt");
  Outcome outcome = RunCommand({folder.File("a.txt"), missing, folder.File("c.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err, "Converting 1 file of 3\nConverting 2 file of 3\ntrelvane-convert: " +
                             missing + ": File not found.\n");
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "one\r\n");
  EXPECT_FALSE(FileExists(folder.File("ANSI_c.txt")));
}

// On a terminal each status line stays open for the progress to rewrite; the
// next line, the end of the run or a failure must still start a line of its
// own, and small files show no share.
TEST(ConvertCommand, StatusLinesOnATerminalEndBeforeWhatFollows) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "one\n");
  const std::string missing = folder.File("b.txt");
  EXPECT_EQ(RunCommand({folder.File("a.txt")}, true).err,
            "Converting 1 file of 1\nWork complete\n");
  EXPECT_EQ(RunCommand({folder.File("a.txt"), missing}, true).err,
            "Converting 1 file of 2\nConverting 2 file of 2\ntrelvane-convert: " + missing +
                ": File not found.\n");
}

TEST(ConsoleControls, StandardOutputStartsOnALineOfItsOwn) {
  const std::vector<std::string> files = {"a.txt", "-"};
  std::ostringstream status;
  ConsoleControls controls(files, 0, status, true);
  controls.SetStatus("Converting 2 file of 2");
  controls.FileAt(1);
  EXPECT_EQ(status.str(), "Converting 2 file of 2\n");
}

TEST(ConvertCommand, UsageErrorExitsTwoWithUsage) {
  Outcome outcome = RunCommand({"--bogus", "a.txt"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_NE(outcome.err.find("unknown option --bogus"), std::string::npos);
  EXPECT_NE(outcome.err.find("usage: trelvane-convert"), std::string::npos);
}

TEST(ConvertCommand, InformationGoesToStandardOutput) {
  EXPECT_EQ(RunCommand({"--version"}).out, "trelvane-convert 1.00\n");
  EXPECT_EQ(RunCommand({"--help"}).out.rfind("usage: trelvane-convert", 0), 0u);
  // The tests run with LC_ALL=C.
  EXPECT_EQ(RunCommand({"--code-pages"}).out, "OEM 437, ANSI 1252\n");
}

}  // namespace
