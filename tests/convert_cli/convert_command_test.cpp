// trelvane-convert as a user meets it: arguments, status lines, exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "convert_cli/command_line.h"
#include "convert_cli/convert_command.h"
#include "convert_cli/run_report.h"
#include "convert_cli/text_report.h"
#include "run_command.h"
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
    RunPlan command = ParseCommandLine(c.arguments);
    std::string arguments;
    for (const std::string& argument : c.arguments) arguments += argument + " ";
    EXPECT_EQ(command.action, c.action) << arguments;
    if (c.action != CommandAction::kConvert) continue;
    EXPECT_EQ(command.file.direction, c.direction) << arguments;
    EXPECT_EQ(command.files, c.files) << arguments;
  }
}

TEST(ParseCommandLine, CodePageChoices) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<unsigned> oem;
    std::optional<unsigned> ansi;
    bool strict;
  } kCases[] = {
      {{"a"}, std::nullopt, std::nullopt, false},
      {{"--oem-code-page", "866", "--ansi-code-page", "65001", "a"}, 866, 65001, false},
      {{"--oem-code-page=850", "--strict", "a"}, 850, std::nullopt, true},
      {{"--ansi-code-page", "1251", "--ansi-code-page=1251", "a"}, std::nullopt, 1251, false},
      {{"--oem-code-page", "65001", "--ansi-code-page", "65001", "a"}, 65001, 65001, false},
  };
  for (const auto& c : kCases) {
    RunPlan command = ParseCommandLine(c.arguments);
    ASSERT_EQ(command.action, CommandAction::kConvert) << c.arguments.front();
    EXPECT_EQ(command.pages.oem, c.oem);
    EXPECT_EQ(command.pages.ansi, c.ansi);
    EXPECT_EQ(command.file.choice && command.file.choice->strict, c.strict);
    EXPECT_EQ(command.files, std::vector<std::string>{"a"});
  }
}

TEST(ConvertCommand, ConvertsEveryFileAndReportsEachStep) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "one\n");
  WriteFileBytes(folder.File("b.txt"), "two");
  Outcome outcome = RunCommand({"--ansi-to-oem", folder.File("a.txt"), folder.File("b.txt")});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.err,
            "Converting 1 file of 2\nConverting 2 file of 2\nWork complete\n"
            "trelvane-convert: 2 converted\n");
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
  EXPECT_EQ(outcome.err,
            "Converting 1 file of 3\nConverting 2 file of 3\ntrelvane-convert: " + missing +
                ": File not found.\ntrelvane-convert: 1 converted, 1 failed, 1 not "
                "started\n");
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
                ": File not found.\ntrelvane-convert: 1 converted, 1 failed\n");
}

TEST(RunReport, StandardOutputStartsOnALineOfItsOwn) {
  std::ostringstream out, status;
  Printer printer(out, status, true);
  TextReport text(printer);
  RunReport report(text, 2);
  report.StartFile("-", true);
  report.BeforeStandardOutput();
  EXPECT_EQ(status.str(), "Converting 1 file of 2\n");
}

// The error stays in view: one line, and where to read more.
TEST(ConvertCommand, UsageErrorExitsTwoWithOneLine) {
  Outcome outcome = RunCommand({"--bogus", "a.txt"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.err,
            "trelvane-convert: unknown option --bogus\n"
            "Try 'trelvane-convert --help' for more information.\n");
}

TEST(ConvertCommand, InformationGoesToStandardOutput) {
  EXPECT_EQ(RunCommand({"--version"}).out, "trelvane-convert 1.00\n");
  EXPECT_EQ(RunCommand({"--help"}).out.rfind("usage: trelvane-convert", 0), 0u);
  // The tests run with LC_ALL=C.
  EXPECT_EQ(RunCommand({"--code-pages"}).out, "OEM 437, ANSI 1252\n");
}

TEST(ConvertCommand, CodePagesShowTheChoices) {
  EXPECT_EQ(RunCommand({"--oem-code-page", "866", "--code-pages"}).out, "OEM 866, ANSI 1252\n");
  EXPECT_EQ(RunCommand({"--code-pages", "--ansi-code-page=65001", "--oem-code-page", "850"}).out,
            "OEM 850, ANSI 65001\n");
}

// Every page the list offers is one the options take, and the list says what
// each is.
TEST(ConvertCommand, ListedCodePagesAreTheAcceptedOnes) {
  std::istringstream list(RunCommand({"--list-code-pages"}).out);
  std::string line;
  std::vector<std::string> numbers;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string number, name;
    fields >> number >> name;
    EXPECT_FALSE(name.empty()) << line;
    EXPECT_EQ(RunCommand({"--oem-code-page", number, "--code-pages"}).exit_code, 0) << line;
    numbers.push_back(number);
  }
  EXPECT_EQ(numbers.front(), "437");
  EXPECT_EQ(numbers.back(), "65001");
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "866"), numbers.end());
}

TEST(ConvertCommand, PagesItCannotUseAreUsageErrors) {
  const std::vector<std::vector<std::string>> kCases = {
      {"--oem-code-page", "10001", "a"},    // a double-byte page Windows has, not offered
      {"--ansi-code-page", "858", "a"},     // unknown to Windows' tables
      {"--oem-code-page=cyrillic", "a"},    // not a number
      {"--ansi-code-page", "-1", "a"},      //
      {"--oem-code-page", "99999999", "a"}  //
  };
  for (const auto& arguments : kCases) {
    Outcome outcome = RunCommand(arguments);
    EXPECT_EQ(outcome.exit_code, 2) << arguments[1];
    EXPECT_NE(outcome.err.find("--list-code-pages"), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(RunCommand({"a", "--oem-code-page"}).exit_code, 2);
  EXPECT_EQ(RunCommand({"--oem-code-page", "866", "--oem-code-page=437", "a"}).exit_code, 2);
}

// A lossy file stops the run: its result is gone, the files before it keep
// theirs and the files after it are not started.
TEST(ConvertCommand, StrictStopsAtTheFirstLossyFile) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "\xD0\x96\n");                  // Ж, in 866 too
  WriteFileBytes(folder.File("b.txt"), "ok\n\xD0\x96\xE2\x82\xAC\n");  // Ж€
  WriteFileBytes(folder.File("c.txt"), "\xD0\x96\n");
  Outcome outcome =
      RunCommand({"--strict", "--ansi-to-oem", "--oem-code-page", "866", "--ansi-code-page",
                  "65001", folder.File("a.txt"), folder.File("b.txt"), folder.File("c.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err, "Converting 1 file of 3\nConverting 2 file of 3\ntrelvane-convert: " +
                             folder.File("b.txt") +
                             ": line 2, column 2: U+20AC has no exact counterpart in code page "
                             "866.\ntrelvane-convert: 1 converted, 1 failed, 1 not started\n");
  EXPECT_EQ(ReadFileBytes(folder.File("OEM_a.txt")), "\x86\r\n");
  EXPECT_FALSE(FileExists(folder.File("OEM_b.txt")));
  EXPECT_FALSE(FileExists(folder.File("OEM_c.txt")));
}

std::vector<std::string> FolderEntries(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A failure names the file it is about: the result, when it is the result
// that cannot be made.
TEST(ConvertCommand, FailureToMakeTheResultNamesTheResult) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "one\n");
  std::filesystem::create_directory(folder.File("ANSI_a.txt"));
  Outcome outcome = RunCommand({folder.File("a.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err, "Converting 1 file of 1\ntrelvane-convert: " + folder.File("ANSI_a.txt") +
                             ": File access denied.\n");
}

// A name that holds control characters cannot forge the program's own lines.
TEST(ConvertCommand, ControlCharactersInNamesAreShownEscaped) {
  Outcome outcome = RunCommand({"a\nWork complete\x1B[2K"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err.find("\nWork complete"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("trelvane-convert: a\\x0AWork complete\\x1B[2K: "), std::string::npos)
      << outcome.err;
}

// A run that stops leaves no half result: an earlier result of the failing
// file stays as it was, and no unfinished file is left beside it.
TEST(ConvertCommand, FailedFileKeepsItsEarlierResult) {
  TempFolder folder;
  WriteFileBytes(folder.File("b.txt"), "ok\n\xD0\x96\xE2\x82\xAC\n");  // Ж€
  WriteFileBytes(folder.File("OEM_b.txt"), "earlier\r\n");
  Outcome outcome = RunCommand({"--strict", "--ansi-to-oem", "--oem-code-page", "866",
                                "--ansi-code-page", "65001", folder.File("b.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(ReadFileBytes(folder.File("OEM_b.txt")), "earlier\r\n");
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"OEM_b.txt", "b.txt"}));
}

// A binary file, or several joined, lose their rest at a Ctrl+Z where a line
// or a block starts; a file with CR line ends becomes one line. The run says
// so and still succeeds; in strict mode either is a failure, with no result.
TEST(ConvertCommand, SaysWhatTheLineRulesLeaveOut) {
  const struct {
    const char* what;
    std::string source;
    std::string warnings;
  } kCases[] = {
      {"Ctrl+Z with text after it", "one\n\x1Atwo\n",
       "warning: the text ends at the Ctrl+Z at offset 4; the 4 bytes after it are not "
       "converted\n"},
      {"Ctrl+Z as the last byte", "one\n\x1A", ""},
      {"lone CRs", "one\rtwo\rthree\r\n",
       "warning: 2 lone CRs are dropped, joining the text on either side: only LF and CR LF end a "
       "line\n"},
      {"CR CR LF", "one\r\r\ntwo\r\n", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = folder.File("a.txt");
    WriteFileBytes(source, c.source);
    const std::string warning =
        c.warnings.empty() ? "" : "trelvane-convert: " + source + ": " + c.warnings;

    Outcome outcome = RunCommand({source});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "Converting 1 file of 1\n" + warning + "Work complete\n");

    const std::string first_result = ReadFileBytes(folder.File("ANSI_a.txt"));
    Outcome strict = RunCommand({"--strict", source});
    if (c.warnings.empty()) {
      EXPECT_EQ(strict.exit_code, 0);
      continue;
    }
    EXPECT_EQ(strict.exit_code, 1);
    EXPECT_EQ(strict.err, "Converting 1 file of 1\ntrelvane-convert: " + source + ": " +
                              c.warnings.substr(9, c.warnings.size() - 10) + ".\n");
    EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), first_result);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"ANSI_a.txt", "a.txt"}));
  }
}

// --detect prints a line a file, the page first; a file it cannot read is
// named on stderr, the others still reported, and the run exits 1.
TEST(ConvertCommand, DetectPrintsEachFilesPage) {
  TempFolder folder;
  // Russian in the DOS page: "Сегодня хорошая погода, и мы пойдём гулять в парк."
  WriteFileBytes(folder.File("dos.txt"),
                 "\x91\xA5\xA3\xAE\xA4\xAD\xEF \xE5\xAE\xE0\xAE\xE8\xA0\xEF \xAF\xAE\xA3\xAE"
                 "\xA4\xA0, \xA8 \xAC\xEB \xAF\xAE\xA9\xA4\xF1\xAC \xA3\xE3\xAB\xEF\xE2\xEC \xA2 "
                 "\xAF\xA0\xE0\xAA.\r\n");
  WriteFileBytes(folder.File("utf8.txt"),
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9\n");
  WriteFileBytes(folder.File("plain.txt"), "plain\n");
  const std::string missing = folder.File("missing.txt");
  Outcome outcome = RunCommand({"--detect", folder.File("dos.txt"), missing,
                                folder.File("utf8.txt"), folder.File("plain.txt")});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err, "trelvane-convert: " + missing + ": File not found.\n");
  EXPECT_EQ(outcome.out, folder.File("dos.txt") + ": 866 Cyrillic (DOS), Russian, sure\n" +
                             folder.File("utf8.txt") +
                             ": 65001 Unicode (UTF-8), with byte order mark\n" +
                             folder.File("plain.txt") + ": ascii\n");
  EXPECT_FALSE(FileExists(folder.File("ANSI_dos.txt")));
}

// Pages named as people name them, --from and --to placed by the direction,
// and auto only for the source.
TEST(ParseCommandLine, PagesByNameFromAndTo) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<unsigned> oem;
    std::optional<unsigned> ansi;
  } kCases[] = {
      {{"-f", "cp866", "-t", "UTF-8", "a"}, 866, 65001},
      {{"--from=KOI8-R", "--to", "utf8", "a"}, 20866, 65001},
      {{"--ansi-to-oem", "--from", "windows-1251", "--to", "ibm866", "a"}, 866, 1251},
      {{"--from", "auto", "--to", "latin1", "a"}, kAutoCodePage, 28591},
      {{"--ansi-to-oem", "--ansi-code-page", "auto", "a"}, std::nullopt, kAutoCodePage},
      {{"--oem-code-page", "ISO_8859-5", "--ansi-code-page", "1252", "a"}, 28595, 1252},
      {{"--from", "Shift_JIS", "--to", "gbk", "a"}, 932, 936},
      {{"--ansi-to-oem", "-f", "big5", "-t", "euc-kr", "a"}, 949, 950},
  };
  for (const auto& c : kCases) {
    RunPlan command = ParseCommandLine(c.arguments);
    ASSERT_EQ(command.action, CommandAction::kConvert) << c.arguments.front() << command.error;
    EXPECT_EQ(command.pages.oem, c.oem) << c.arguments.front();
    EXPECT_EQ(command.pages.ansi, c.ansi) << c.arguments.front();
  }
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--to", "auto", "a"},
                                             {"--ansi-to-oem", "--oem-code-page", "auto", "a"},
                                             {"--from", "iso-2022-kr", "a"},
                                             {"--from", "866", "--oem-code-page", "437", "a"},
                                             {"-f"}}) {
    EXPECT_EQ(ParseCommandLine(wrong).action, CommandAction::kUsageError) << wrong.front();
  }
}

// Russian "Сегодня хорошая погода." in the DOS page and in the Windows page.
const std::string kRussianDos =
    "\x91\xA5\xA3\xAE\xA4\xAD\xEF \xE5\xAE\xE0\xAE\xE8\xA0\xEF \xAF\xAE\xA3\xAE\xA4\xA0.\r\n";
const std::string kRussianWindows =
    "\xD1\xE5\xE3\xEE\xE4\xED\xFF \xF5\xEE\xF0\xEE\xF8\xE0\xFF \xEF\xEE\xE3\xEE\xE4\xE0.\r\n";
const std::string kRussianUtf8 =
    "\xD0\xA1\xD0\xB5\xD0\xB3\xD0\xBE\xD0\xB4\xD0\xBD\xD1\x8F \xD1\x85\xD0\xBE\xD1\x80"
    "\xD0\xBE\xD1\x88\xD0\xB0\xD1\x8F \xD0\xBF\xD0\xBE\xD0\xB3\xD0\xBE\xD0\xB4\xD0\xB0.\r\n";

// Each file's page is detected and named before it is converted.
TEST(ConvertCommand, AutoDetectsEachFilesPage) {
  TempFolder folder;
  WriteFileBytes(folder.File("dos.txt"), kRussianDos);
  WriteFileBytes(folder.File("win.txt"), kRussianWindows);
  Outcome outcome =
      RunCommand({"-f", "auto", "-t", "utf-8", folder.File("dos.txt"), folder.File("win.txt")});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "Converting 1 file of 2\ntrelvane-convert: " + folder.File("dos.txt") +
                             ": read as 866 Cyrillic (DOS), Russian, sure\nConverting 2 file of "
                             "2\ntrelvane-convert: " +
                             folder.File("win.txt") +
                             ": read as 1251 Cyrillic (Windows), Russian, sure\nWork "
                             "complete\ntrelvane-convert: 2 converted\n");
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_dos.txt")), kRussianUtf8);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_win.txt")), kRussianUtf8);
}

// Japanese "明日の会議は午後三時から始まります。資料を忘れないでください。" in
// Shift_JIS, and Chinese "这个文件是用简体中文写的，请把它转换成统一码。" in GBK and UTF-8.
const std::string kJapaneseShiftJis =
    "\x96\xBE\x93\xFA\x82\xCC\x89\xEF\x8B"
    "c\x82\xCD\x8C\xDF\x8C\xE3\x8EO\x8E\x9E\x82\xA9\x82\xE7\x8En\x82\xDC\x82\xE8\x82\xDC"
    "\x82\xB7\x81"
    "B\x8E\x91\x97\xBF\x82\xF0\x96Y\x82\xEA\x82\xC8\x82\xA2\x82\xC5\x82\xAD\x82\xBE\x82\xB3"
    "\x82\xA2\x81"
    "B\r\n";
const std::string kChineseGbk =
    "\xD5\xE2\xB8\xF6\xCE\xC4\xBC\xFE\xCA\xC7\xD3\xC3\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4\xD0\xB4"
    "\xB5\xC4\xA3\xAC\xC7\xEB\xB0\xD1\xCB\xFC\xD7\xAA\xBB\xBB\xB3\xC9\xCD\xB3\xD2\xBB\xC2\xEB"
    "\xA1\xA3\r\n";
const std::string kChineseUtf8 =
    "\xE8\xBF\x99\xE4\xB8\xAA\xE6\x96\x87\xE4\xBB\xB6\xE6\x98\xAF\xE7\x94\xA8\xE7\xAE\x80"
    "\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87\xE5\x86\x99\xE7\x9A\x84\xEF\xBC\x8C\xE8\xAF\xB7"
    "\xE6\x8A\x8A\xE5\xAE\x83\xE8\xBD\xAC\xE6\x8D\xA2\xE6\x88\x90\xE7\xBB\x9F\xE4\xB8\x80"
    "\xE7\xA0\x81\xE3\x80\x82\r\n";

// The double-byte pages are detected as the single-byte ones are, with their
// language: --detect names Shift_JIS, and auto converts GBK to UTF-8.
TEST(ConvertCommand, DetectsDoubleBytePages) {
  TempFolder folder;
  WriteFileBytes(folder.File("notes.txt"), kJapaneseShiftJis);
  Outcome detect = RunCommand({"--detect", folder.File("notes.txt")});
  EXPECT_EQ(detect.exit_code, 0) << detect.err;
  EXPECT_EQ(detect.out, folder.File("notes.txt") + ": 932 Japanese (Shift-JIS), Japanese, sure\n");

  WriteFileBytes(folder.File("gbk.txt"), kChineseGbk);
  Outcome convert = RunCommand({"-f", "auto", "-t", "utf-8", folder.File("gbk.txt")});
  EXPECT_EQ(convert.exit_code, 0) << convert.err;
  EXPECT_NE(
      convert.err.find(folder.File("gbk.txt") +
                       ": read as 936 Chinese Simplified (GBK), Chinese (Simplified), sure\n"),
      std::string::npos)
      << convert.err;
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_gbk.txt")), kChineseUtf8);
}

// UTF-8's byte order mark is no character of a single-byte page: it goes,
// even in strict mode, where UTF-8 keeps it. With auto, UTF-16 is read as
// such, and a binary file is refused with no result.
TEST(ConvertCommand, ByteOrderMarksAndWhatIsNoTextOfAPage) {
  TempFolder folder;
  WriteFileBytes(folder.File("bom.txt"),
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9\n");
  EXPECT_EQ(RunCommand({"--strict", "-f", "utf-8", "-t", "1252", folder.File("bom.txt")}).exit_code,
            0);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_bom.txt")), "caf\xE9\r\n");
  EXPECT_EQ(RunCommand({"-f", "utf-8", "-t", "utf-8", folder.File("bom.txt")}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_bom.txt")),
            "\xEF\xBB\xBF"
            "caf\xC3\xA9\r\n");

  WriteFileBytes(folder.File("wide.txt"), std::string("\xFF\xFEh\0i\0", 6));
  Outcome auto_wide = RunCommand({"-f", "auto", "-t", "utf-8", folder.File("wide.txt")});
  EXPECT_EQ(auto_wide.exit_code, 0) << auto_wide.err;
  EXPECT_NE(auto_wide.err.find("read as 1200 Unicode (UTF-16 LE), with byte order mark"),
            std::string::npos)
      << auto_wide.err;
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_wide.txt")), "hi\r\n");

  WriteFileBytes(folder.File("data.bin"), std::string("\x7F"
                                                      "ELF\x02\x01\x01\0\0\0",
                                                      10));
  // Named, as found in a folder, it is passed over as binary; forced, the
  // detector still finds no text in it.
  Outcome binary = RunCommand({"-f", "auto", "-t", "utf-8", folder.File("data.bin")});
  EXPECT_EQ(binary.exit_code, 0);
  EXPECT_NE(binary.err.find("data.bin: skipped: binary"), std::string::npos) << binary.err;
  binary = RunCommand({"-f", "auto", "-t", "utf-8", "--force", folder.File("data.bin")});
  EXPECT_EQ(binary.exit_code, 1);
  EXPECT_NE(binary.err.find("does not look like text"), std::string::npos) << binary.err;
  EXPECT_FALSE(FileExists(folder.File("ANSI_data.bin")));

  // Marked as UTF-16, it is no text of a byte page, forced or not; marked as
  // UTF-32, its NULs look binary, and forced, it is refused as no such text.
  for (const char* force : {"--oem-to-ansi", "--force"}) {
    Outcome wide = RunCommand({force, folder.File("wide.txt")});
    EXPECT_EQ(wide.exit_code, 0);
    EXPECT_NE(wide.err.find("wide.txt: skipped: UTF-16"), std::string::npos) << wide.err;
  }
  WriteFileBytes(folder.File("wider.txt"), std::string("\xFF\xFE\0\0h\0\0\0i\0\0\0", 12));
  Outcome wider = RunCommand({folder.File("wider.txt")});
  EXPECT_EQ(wider.exit_code, 0);
  EXPECT_NE(wider.err.find("wider.txt: skipped: binary"), std::string::npos) << wider.err;
  wider = RunCommand({"--force", folder.File("wider.txt")});
  EXPECT_EQ(wider.exit_code, 1);
  EXPECT_NE(wider.err.find("this is UTF-32 text (its byte order mark says so); name its page with "
                           "--from utf-32"),
            std::string::npos)
      << wider.err;
  EXPECT_FALSE(FileExists(folder.File("ANSI_wider.txt")));
}

}  // namespace
