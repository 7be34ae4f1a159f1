// The conversion run against a fake window that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/batch_run.h"
#include "conversion/in_out_error.h"
#include "support/temp_folder.h"

namespace {

// Each setter stores its value and logs one line, so a test can check the final state or the order
// of the calls. The getters log nothing, so how often a run reads the list or the direction does
// not affect the expected log.
class RecordingControls : public BatchRunControls {
 public:
  std::vector<std::string> files;
  int direction_index = 0;
  // An empty run must change these starting values: its test passes only if max goes from 100 to 0
  // and the status below is replaced.
  int min = 0, max = 100, position = 0;
  std::string status = "credit line";
  std::vector<std::string> calls;

  int FileCount() override { return static_cast<int>(files.size()); }
  // An index outside the list throws std::out_of_range, so a run that counts too far fails its
  // test.
  std::string FileAt(int index) override { return files.at(static_cast<std::size_t>(index)); }
  int DirectionIndex() override { return direction_index; }
  void SetProgressMin(int value) override { Record("min " + std::to_string(min = value)); }
  void SetProgressMax(int value) override { Record("max " + std::to_string(max = value)); }
  int ProgressMin() override { return min; }
  void SetProgressPosition(int value) override {
    Record("position " + std::to_string(position = value));
  }
  // Counts up before logging, so from position 0 the first step is logged as "step to 1".
  void StepProgress() override { Record("step to " + std::to_string(++position)); }
  void SetStatus(const std::string& text) override { Record("status " + (status = text)); }

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

class BatchRun : public testing::Test {
 protected:
  std::vector<std::string> MakeSources(int count) { return folder_.MakeLetteredSources(count); }
  std::string Result(const std::string& name) { return folder_.File(name); }

  TempFolder folder_;
  RecordingControls controls_;
};

TEST_F(BatchRun, TypicalRunOfThree) {
  controls_.files = MakeSources(3);
  RunBatchConversion(controls_);
  const std::vector<std::string> expected = {"min 0",      "max 3",
                                             "position 0", "status Converting 1 file of 3",
                                             "step to 1",  "status Converting 2 file of 3",
                                             "step to 2",  "status Converting 3 file of 3",
                                             "step to 3",  "status Work complete"};
  EXPECT_EQ(controls_.calls, expected);
  EXPECT_EQ(ReadFileBytes(Result("ANSI_a.txt")), "line a\r\n");
  EXPECT_EQ(ReadFileBytes(Result("ANSI_c.txt")), "line c\r\n");
}

TEST_F(BatchRun, EmptyListTouchesNothingAndCompletes) {
  RunBatchConversion(controls_);
  EXPECT_EQ(controls_.min, 0);
  EXPECT_EQ(controls_.max, 0);
  EXPECT_EQ(controls_.position, 0);
  EXPECT_EQ(controls_.status, "Work complete");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(BatchRun, SameFileTwiceIsConvertedTwice) {
  std::vector<std::string> sources = MakeSources(1);
  controls_.files = {sources[0], sources[0]};
  RunBatchConversion(controls_);
  // Progress counts both entries, but the second conversion replaces the first one's result, so
  // the file holds one line and not two.
  EXPECT_EQ(controls_.position, 2);
  EXPECT_EQ(ReadFileBytes(Result("ANSI_a.txt")), "line a\r\n");
}

// Each entry reads what is on disk at its turn: the result of the first
// entry is the source of the second.
TEST_F(BatchRun, AResultListedAfterItsSourceIsConvertedAgain) {
  std::vector<std::string> sources = MakeSources(1);
  controls_.files = {sources[0], Result("ANSI_a.txt")};
  RunBatchConversion(controls_);
  // The second source already ends its line in CR LF, and the line comes out with that one CR, not
  // two.
  EXPECT_EQ(ReadFileBytes(Result("ANSI_ANSI_a.txt")), "line a\r\n");
}

TEST_F(BatchRun, FailureAtTheThirdOfFiveStopsThere) {
  controls_.files = MakeSources(5);
  // Removed after the list is made, so the run meets the missing file only when its turn comes.
  std::filesystem::remove(controls_.files[2]);
  try {
    RunBatchConversion(controls_);
    FAIL() << "no failure raised";
  } catch (const EInOutError& failure) {
    EXPECT_STREQ(failure.what(), "File not found");
  }
  EXPECT_EQ(controls_.max, 5);
  // Two steps for two finished files, while the status already names the third: the status is set
  // before a file is converted and the step is made after it. A failure leaves both as they stood.
  EXPECT_EQ(controls_.position, 2);
  EXPECT_EQ(controls_.status, "Converting 3 file of 5");
  EXPECT_EQ(ReadFileBytes(Result("ANSI_a.txt")), "line a\r\n");
  EXPECT_EQ(ReadFileBytes(Result("ANSI_b.txt")), "line b\r\n");
  EXPECT_FALSE(FileExists(Result("ANSI_c.txt")));
  EXPECT_FALSE(FileExists(Result("ANSI_d.txt")));
  EXPECT_FALSE(FileExists(Result("ANSI_e.txt")));
}

// OEM 0x82 and ANSI 0xE9 are both "é" under the tests' code pages.
TEST_F(BatchRun, AnsiToOemNamesResultsOemAndTranslatesBack) {
  WriteFileBytes(folder_.File("a.txt"), "caf\xE9\n");
  controls_.files = {folder_.File("a.txt")};
  // Index 1 selects ANSI to OEM; the other tests keep 0, which gives the results named ANSI_.
  controls_.direction_index = 1;
  RunBatchConversion(controls_);
  EXPECT_EQ(ReadFileBytes(Result("OEM_a.txt")), "caf\x82\r\n");
  EXPECT_FALSE(FileExists(Result("ANSI_a.txt")));
}

}  // namespace
