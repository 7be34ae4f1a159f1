// The run tells its report events with their data, and the text report says
// each of them as trelvane-convert's lines.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/in_out_error.h"
#include "convert_cli/run_report.h"
#include "convert_cli/text_report.h"

namespace {

// A report that keeps what it is told, for the run's side of it.
class RecordingReport : public Report {
 public:
  void Help(std::string_view) override {}
  void Version(std::string_view) override {}
  void CodePages(platform::CodePagePair) override {}
  void CodePageList(std::span<const platform::RecodableCodePage>) override {}
  void Detected(const std::string&, const TextDetection&) override {}
  // Dry-run lines, notes and skips share one list, so a test can check their order against each
  // other.
  void WouldBecome(const std::string& line) override { lines.push_back(line); }
  void UsageError(std::string_view) override {}
  void Converting(const ConvertingFile& file) override { files.push_back(file); }
  ReadProgress* Progress() override { return nullptr; }
  void Note(const std::string& path, const std::string& text) override {
    lines.push_back(path + ": " + text);
  }
  // Keeps the reason's text and leaves its detail out; the detail is checked through TextReport
  // below.
  void Skipped(const std::string& path, const SkipReason& reason) override {
    lines.push_back(path + ": " + reason.text);
  }
  void Failed(const FileFailure& failure) override { failures.push_back(failure); }
  void BeforeStandardOutput() override {}
  // Kept as a list, so a test can tell no end from one end and from a repeated one.
  void RunEnded(const RunTally& tally) override { ends.push_back(tally); }

  std::vector<ConvertingFile> files;
  std::vector<FileFailure> failures;
  std::vector<std::string> lines;
  std::vector<RunTally> ends;
};

// The two failures differ in what the exception knows: EInOutError brings a code and a file,
// std::runtime_error a message alone.
TEST(RunReport, AFailureCarriesItsCodeAndTheFileItIsAbout) {
  RecordingReport recorded;
  RunReport run(recorded, 2);
  run.Failed("a.txt", std::make_exception_ptr(EInOutError(112, "out/a.txt")));
  run.Failed("b.txt", std::make_exception_ptr(std::runtime_error("line 3 cannot be written")));
  ASSERT_EQ(recorded.failures.size(), 2u);
  // The file named by the exception wins over the path given to Failed.
  EXPECT_EQ(recorded.failures[0].file, "out/a.txt");
  EXPECT_EQ(recorded.failures[0].code, 112u);
  EXPECT_EQ(recorded.failures[0].message, "I/O error 112 (the disk is full).");
  EXPECT_EQ(recorded.failures[1].file, "b.txt");
  // Without a system code in the exception the failure carries kSuccess, which here means "no
  // code", not "no failure".
  EXPECT_EQ(recorded.failures[1].code, platform::kSuccess);
  EXPECT_EQ(recorded.failures[1].message, "line 3 cannot be written.");
  EXPECT_EQ(run.ExitCode(), 1);
}

// A file found in a folder is numbered once it is converted; one passed
// over takes no number.
TEST(RunReport, FilesAreNumberedAsTheyAreConvertedAndTalliedAtTheEnd) {
  RecordingReport recorded;
  // No total is given, so the recorded files have an empty count.
  RunReport run(recorded, std::nullopt);
  // With true the file is announced at once, without a call to Converting(). With false the
  // announcement waits for that call.
  run.StartFile("a.txt", true);
  run.Converted();
  run.StartFile("t/b.bin", false);
  // This comes before any Converting() call, so t/b.bin is not announced and number 2 stays free
  // for t/c.txt.
  run.Skipped("t/b.bin", {"binary"});
  run.StartFile("t/c.txt", false);
  run.Converting();
  // Note takes no path; the run adds that of the file last started.
  run.Note("read as UTF-8");
  run.Converted();
  run.Finish();
  ASSERT_EQ(recorded.files.size(), 2u);
  EXPECT_EQ(recorded.files[0].path, "a.txt");
  EXPECT_EQ(recorded.files[1].path, "t/c.txt");
  EXPECT_EQ(recorded.files[1].number, 2);
  EXPECT_EQ(recorded.files[1].count, std::nullopt);
  EXPECT_EQ(recorded.lines,
            (std::vector<std::string>{"t/b.bin: binary", "t/c.txt: read as UTF-8"}));
  ASSERT_EQ(recorded.ends.size(), 1u);
  EXPECT_EQ(recorded.ends[0].converted, 2);
  EXPECT_EQ(recorded.ends[0].skipped_count, 1);
  EXPECT_EQ(recorded.ends[0].skipped.at("binary"), 1);
  // A skip is no failure, so the exit code stays 0.
  EXPECT_EQ(run.ExitCode(), 0);
}

TEST(RunReport, ADryRunTellsNoStatusAndNoEnd) {
  RecordingReport recorded;
  RunReport run(recorded, 1, true);
  run.StartFile("a.txt", true);
  run.WouldBecome("a.txt: would become ANSI_a.txt");
  run.Finish();
  // StartFile was given true, which records a file in a real run; the dry run holds that back, and
  // the tally at Finish too.
  EXPECT_TRUE(recorded.files.empty());
  EXPECT_TRUE(recorded.ends.empty());
  EXPECT_EQ(recorded.lines, std::vector<std::string>{"a.txt: would become ANSI_a.txt"});
}

// Off a terminal every status line is whole at once; on one it stays open
// until the next line of either stream.
TEST(TextReport, EachEventIsItsLineOnItsStream) {
  for (bool terminal : {false, true}) {
    std::ostringstream out, err;
    Printer printer(out, err, terminal);
    TextReport text(printer);
    text.Converting({.path = "a.txt", .number = 1, .count = 2});
    // On a terminal the status line on err is still open here and has to end before text goes to
    // the other stream.
    text.BeforeStandardOutput();
    text.WouldBecome("one");
    text.Converting({.path = "t/b.txt", .number = 2, .count = std::nullopt});
    // The detail follows the reason on the file's own line, while the tally at the end names the
    // reason by its text alone.
    text.Skipped("t/c.txt", {.text = "left unfinished by a run", .detail = "removed"});
    // The code is not printed; the line is made of the file and the message.
    text.Failed({.file = "t/d.txt", .code = 2, .message = "File not found."});
    text.RunEnded({.converted = 2,
                   .failed = 1,
                   .skipped = {{"left unfinished by a run", 1}},
                   .skipped_count = 1});
    EXPECT_EQ(out.str(), "one\n");
    EXPECT_EQ(err.str(),
              "Converting 1 file of 2\n"
              "Converting file 2\n"
              "trelvane-convert: t/c.txt: skipped: left unfinished by a run: removed\n"
              "trelvane-convert: t/d.txt: File not found.\n"
              "trelvane-convert: 2 converted, 1 skipped (1 left unfinished by a run), 1 failed\n")
        << terminal;
  }
}

TEST(TextReport, ARunOfOneFileEndsWithWorkCompleteAlone) {
  std::ostringstream out, err;
  Printer printer(out, err, false);
  TextReport text(printer);
  text.Converting({.path = "a.txt", .number = 1, .count = 1});
  // The other counts keep their defaults, and the closing line has neither counts nor the
  // program's name.
  text.RunEnded({.converted = 1});
  EXPECT_EQ(err.str(), "Converting 1 file of 1\nWork complete\n");
}

}  // namespace
