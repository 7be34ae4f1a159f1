#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "conversion/batch_run.h"
#include "convert_cli/command_line.h"

// The batch run's controls on a terminal: the files and direction come from
// the command line, the status texts go to `status` a line each, and the
// progress bar is left out since the status lines already count the files.
class ConsoleControls : public BatchRunControls {
 public:
  ConsoleControls(const std::vector<std::string>& files, int direction_index, std::ostream& status);

  // The file the run took up last: the one that failed, when the run fails.
  const std::string& CurrentFile() const { return current_file_; }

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

 private:
  const std::vector<std::string>& files_;
  int direction_index_;
  std::ostream& status_;
  std::string current_file_;
};
