#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "convert_cli/file_conversion.h"
#include "convert_cli/recorded_report.h"

// A file of a run handed to another thread: its own copy of what the walk
// said of it, the folders it needs held open, and what its conversion told
// and came to, until the run puts its result in place in the walk's order
// or drops it. Dropped, it leaves no result behind.
class FileJob {
 public:
  FileJob(const SourceFile& file, const FileOptions& options, OutputTree* output,
          std::uint64_t number);
  FileJob(const FileJob&) = delete;
  FileJob& operator=(const FileJob&) = delete;

  // Converts the file as far as a complete result under no name of its own;
  // a failure is kept for its turn.
  void Prepare();
  bool Prepared() const { return prepared_; }

  const SourceFile& File() const { return file_; }
  std::uint64_t Number() const { return number_; }
  const RecordedReport& Report() const { return report_; }
  const FileOutcome& Outcome() const { return outcome_; }
  std::exception_ptr Failure() const { return failure_; }
  FileConversion& Conversion() { return *conversion_; }

 private:
  SourceFile file_;
  std::uint64_t number_;
  RecordedReport report_;
  bool prepared_ = false;
  FileOutcome outcome_;
  std::exception_ptr failure_;
  // Last, so that it goes first, while the folders are still held.
  std::optional<FileConversion> conversion_;
};
