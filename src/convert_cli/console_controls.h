#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/batch_run.h"
#include "convert_cli/command_line.h"

// The batch run's controls on a terminal: the files and direction come from
// the command line, the status texts go to `status` a line each, and the
// progress bar is left out since the status lines already count the files.
// When `status` is a terminal someone watches, a file that takes long shows
// its share done by rewriting its status line in place; a log gets none of it.
//
// Each result takes its name only once complete, and what the line rules
// leave out of a file is noted, as a warning line after its status line.
class ConsoleControls : public BatchRunControls,
                        private ReadProgress,
                        private DroppedInputListener {
 public:
  ConsoleControls(const std::vector<std::string>& files, int direction_index, std::ostream& status,
                  bool status_on_terminal = false, const CodePageChoice* choice = nullptr);

  // The file the run took up last: the one that failed, when the run fails.
  const std::string& CurrentFile() const { return current_file_; }
  // How many files the run has taken up, the current one included.
  int FilesStarted() const { return files_started_; }

  int FileCount() override;
  std::string FileAt(int index) override;
  int DirectionIndex() override { return direction_index_; }
  void SetProgressMin(int) override {}
  void SetProgressMax(int) override {}
  int ProgressMin() override { return 0; }
  void SetProgressPosition(int) override {}
  void StepProgress() override {}
  void SetStatus(const std::string& text) override;
  bool IsStandardStreams(const std::string& file) override { return file == kStandardStreams; }
  ReadProgress* FileProgress() override { return status_on_terminal_ ? this : nullptr; }
  // With "auto" for the source, each file's page is detected first, and a
  // line names it.
  const CodePageChoice* ChosenCodePages() override;
  bool RefusesUtf16() override { return true; }
  // Each result replaces its source, keeping its owner and permissions; and
  // keeps its source's modification time.
  void PlaceResults(bool in_place, bool keep_date) {
    in_place_ = in_place;
    keep_date_ = keep_date;
  }
  // Or into `folder`, each file at its path `below[i]` there.
  void PlaceResultsIn(std::string folder, std::vector<std::string> below) {
    output_folder_ = std::move(folder);
    below_ = std::move(below);
  }
  std::string ResultPathOf(const std::string& file) override;
  bool KeepsOwner() override { return in_place_; }
  bool KeepsDate() override { return keep_date_; }
  std::string TakeHeldInput() override { return std::move(held_input_); }
  ResultNaming ResultsNamed() override { return ResultNaming::kWhenComplete; }
  DroppedInputListener* DroppedInputReport() override { return this; }

  // Ends the status line left open for rewriting, before other text follows.
  void EndStatusLine();

 private:
  void BytesRead(std::uint64_t bytes_read, std::uint64_t size) override;
  void InputDropped(const DroppedInput& dropped) override;
  unsigned DetectSourcePage();

  const std::vector<std::string>& files_;
  int direction_index_;
  std::ostream& status_;
  bool status_on_terminal_;
  const CodePageChoice* choice_;
  // The choice with the current file's detected page in place of "auto".
  CodePageChoice detected_choice_;
  std::string held_input_;
  std::string current_file_;
  int files_started_ = 0;
  bool in_place_ = false;
  bool keep_date_ = false;
  std::string output_folder_;
  std::vector<std::string> below_;
  std::string status_text_;
  std::string shown_text_;
  std::chrono::steady_clock::time_point status_time_;
  bool line_open_ = false;
};
