// trelvane-convert with UTF-16 and UTF-32 on either side, the line ends a
// user chooses, and files whose lines end with CR alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_command.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// "Привет 😀" and "line": Cyrillic, a character outside the BMP.
const std::string kUtf8Text = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80";
const std::string kUtf16Text("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04 \0\x3D\xD8\x00\xDE",
                             18);

std::string Wide(const std::string& ascii) {
  std::string wide;
  for (char c : ascii) wide += {c, '\0'};
  return wide;
}

// UTF-16 LE with its mark: a line with CR LF, one with LF.
const std::string kMarkedUtf16 = "\xFF\xFE" + kUtf16Text + Wide("\r\nline\n");
const std::string kUtf8Result = kUtf8Text + "\r\nline\r\n";

std::string In(const std::string& root, const std::string& name) {
  return (fs::path(root) / name).string();
}

// However the file is reached, its UTF-16 is read as such: beside it, in its
// place, into an output folder, and in a folder walked with its page named
// or detected.
TEST(UnicodeFiles, AFileInEveryPlaceAResultGoes) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    bool walked;
    std::string result;  // relative to the folder the source is in
  } kCases[] = {
      {"beside", {"-f", "utf-16", "-t", "utf-8"}, false, "ANSI_wide.txt"},
      {"in place", {"--in-place", "-f", "utf-16le", "-t", "utf-8"}, false, "wide.txt"},
      {"output folder",
       {"--output-dir", "out", "-f", "1200", "-t", "utf-8"},
       false,
       "out/wide.txt"},
      {"walked, named", {"-r", "-f", "utf-16", "-t", "utf-8"}, true, "ANSI_wide.txt"},
      {"walked, detected", {"-r", "-f", "auto", "-t", "utf-8"}, true, "ANSI_wide.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string root = folder.File("tree");
    fs::create_directory(root);
    WriteFileBytes(In(root, "wide.txt"), kMarkedUtf16);
    std::vector<std::string> arguments = c.options;
    for (std::string& argument : arguments) {
      if (argument == "out") argument = folder.File("out");
    }
    arguments.push_back(c.walked ? root : In(root, "wide.txt"));
    const Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    const std::string result = c.result.starts_with("out/")
                                   ? folder.File("out") + "/" + c.result.substr(4)
                                   : In(root, c.result);
    EXPECT_EQ(ReadFileBytes(result), kUtf8Result);
  }
}

// A result in UTF-16 or UTF-32: a mark where the name leaves the byte order
// open, as Windows writes "Unicode", none where it says the order.
TEST(UnicodeFiles, ResultsAndTheirMarks) {
  const struct {
    const char* to;
    std::string result;
  } kCases[] = {
      {"utf-16", "\xFF\xFE" + kUtf16Text + Wide("\r\n")},
      {"unicode", "\xFF\xFE" + kUtf16Text + Wide("\r\n")},
      {"utf-16le", kUtf16Text + Wide("\r\n")},
      {"utf-32be", std::string("\0\0\x04\x1F\0\0\x04\x40\0\0\x04\x38\0\0\x04\x32\0\0\x04\x35"
                               "\0\0\x04\x42\0\0\0 \0\x01\xF6\x00\0\0\0\r\0\0\0\n",
                               40)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.to);
    TempFolder folder;
    WriteFileBytes(folder.File("a.txt"), "\xEF\xBB\xBF" + kUtf8Text + "\n");
    const Outcome outcome = RunCommand({"-f", "utf-8", "-t", c.to, folder.File("a.txt")});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), c.result);
  }
}

// A folder walked with a byte page named passes UTF-16 files over, as ever;
// named as UTF-16, such a file is no longer "converted already"; its zero
// bytes make no binary file.
TEST(UnicodeFiles, WhatAWalkPassesOver) {
  TempFolder folder;
  const std::string root = folder.File("tree");
  fs::create_directory(root);
  WriteFileBytes(In(root, "wide.txt"), kMarkedUtf16);
  Outcome outcome = RunCommand({"-r", "-f", "866", "-t", "utf-8", root});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("wide.txt: skipped: UTF-16"), std::string::npos) << outcome.err;
  EXPECT_FALSE(FileExists(In(root, "ANSI_wide.txt")));

  WriteFileBytes(In(root, "wide.bin"), "\xFF\xFE" + std::string("\0\0\0\0\x01\0\x02\0", 8));
  outcome = RunCommand({"-r", "-f", "utf-16", "-t", "utf-8", root});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("wide.bin: skipped: binary"), std::string::npos) << outcome.err;
  EXPECT_EQ(ReadFileBytes(In(root, "ANSI_wide.txt")), kUtf8Result);
}

// The line rules apply to UTF-16's units, and what they leave out is told in
// the file's own offsets; strict mode stops at a unit that is no character.
TEST(UnicodeFiles, LineRulesAndStrictModeInUnits) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  WriteFileBytes(source, Wide("a\rb\n\x1A"
                              "cd"));
  Outcome outcome = RunCommand({"-f", "utf-16le", "-t", "utf-8", source});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "Converting 1 file of 1\ntrelvane-convert: " + source +
                ": warning: the text ends at the Ctrl+Z at offset 8; the 4 bytes after it are not "
                "converted\ntrelvane-convert: " +
                source +
                ": warning: 1 lone CR is dropped, joining the text on either side: only LF and CR "
                "LF end a line\nWork complete\n");
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "ab\r\n");

  const std::string lone = folder.File("lone.txt");
  WriteFileBytes(lone, Wide("ab\n") + std::string("\x00\xDC", 2) + Wide("\n"));
  outcome = RunCommand({"--strict", "-f", "utf-16le", "-t", "utf-8", lone});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(outcome.err.find(": offset 6: 0x00 0xDC is no character of code page 1200."),
            std::string::npos)
      << outcome.err;
  EXPECT_FALSE(FileExists(folder.File("ANSI_lone.txt")));
}

// Each choice of line ends, the system's pair and chosen pages alike; keep
// gives back every byte, line ends and Ctrl+Z included.
TEST(LineEndsOption, EndsEveryLineAsChosen) {
  const std::string source =
      "one\r\r\ntwo\rthree\n\x1A"
      "after";
  const struct {
    std::vector<std::string> options;
    std::string result;
    bool kept;  // nothing is left out, so nothing is said
  } kCases[] = {
      {{}, "one\r\ntwothree\r\n", false},
      {{"--line-ends", "crlf"}, "one\r\ntwothree\r\n", false},
      {{"--line-ends", "lf"}, "one\ntwothree\n", false},
      {{"--line-ends=cr"}, "one\rtwothree\r", false},
      {{"--line-ends", "keep"}, source, true},
      {{"--line-ends", "keep", "-f", "437", "-t", "utf-8"}, source, true},
      {{"--line-ends", "keep", "-f", "437", "-t", "utf-16le"}, Wide(source), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    TempFolder folder;
    WriteFileBytes(folder.File("a.txt"), source);
    std::vector<std::string> arguments = c.options;
    arguments.push_back(folder.File("a.txt"));
    const Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), c.result);
    EXPECT_EQ(outcome.err.find("warning") == std::string::npos, c.kept) << outcome.err;
  }
  const Outcome wrong = RunCommand({"--line-ends", "dos", "a.txt"});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_NE(wrong.err.find("--line-ends takes crlf, lf, cr or keep"), std::string::npos);
  EXPECT_EQ(RunCommand({"a.txt", "--line-ends"}).exit_code, 2);
}

// A file whose lines end with CR alone, found in its first megabyte, has its
// CRs taken as line ends, with a note, whatever the pages; strict mode and
// conversion in place find no text dropped. One LF anywhere in that
// megabyte, and the window's rule drops lone CRs again.
TEST(MacLineEnds, CrAloneEndsTheLines) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::string source;
    std::string result;
  } kCases[] = {
      {"system pair", {}, "one\rtwo\r", "one\r\ntwo\r\n"},
      {"mac roman to utf-8",
       {"-f", "macintosh", "-t", "utf-8", "--line-ends", "lf"},
       "caf\x8E\rtwo",
       "caf\xC3\xA9\ntwo\n"},
      {"strict", {"--strict", "-f", "10000", "-t", "utf-8"}, "a\rb\r", "a\r\nb\r\n"},
      {"in place", {"--in-place", "-f", "10000", "-t", "utf-8"}, "a\rb\r", "a\r\nb\r\n"},
      {"utf-16", {"-f", "utf-16", "-t", "utf-8"}, "\xFF\xFE" + Wide("a\rb\r"), "a\r\nb\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = folder.File("mac.txt");
    WriteFileBytes(source, c.source);
    std::vector<std::string> arguments = c.options;
    arguments.push_back(source);
    const Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "Converting 1 file of 1\ntrelvane-convert: " + source +
                               ": its lines end with CR alone, as on the classic Mac OS: each CR "
                               "ends a line\nWork complete\n");
    const bool in_place = c.options.size() > 0 && c.options[0] == "--in-place";
    EXPECT_EQ(ReadFileBytes(in_place ? source : folder.File("ANSI_mac.txt")), c.result);
  }
  TempFolder folder;
  const std::string source = folder.File("mixed.txt");
  WriteFileBytes(source, "one\rtwo\n" + std::string(2 << 20, 'x') + "\r");
  const Outcome outcome = RunCommand({source});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("2 lone CRs are dropped"), std::string::npos) << outcome.err;
  const std::string late = folder.File("late.txt");
  WriteFileBytes(late, "one\r" + std::string(1 << 20, 'x') + "\ntwo\r");
  EXPECT_EQ(RunCommand({"--line-ends", "lf", late}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_late.txt")),
            "one\n" + std::string(1 << 20, 'x') + "\ntwo\n");
}

}  // namespace
