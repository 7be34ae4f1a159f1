#pragma once

#include <exception>
#include <optional>
#include <string>

#include "convert_cli/file_report.h"
#include "convert_cli/report.h"
#include "convert_cli/skip_reason.h"

// What a run of trelvane-convert keeps count of as it tells the Report: the
// number of each file's status, each file converted, passed over or failed,
// and from those its exit code. --dry-run's answers go on standard output;
// a dry run converts nothing, and so tells no file's status nor its end.
class RunReport : public FileReport {
 public:
  // `file_count` is the number of files when it is known before the run.
  RunReport(Report& report, std::optional<int> file_count, bool dry_run = false);

  // The run takes up the file shown as `path`; `named` when the user named
  // it, which gets its status line at once; one found in a folder gets it
  // once it is converted, not when it is passed over.
  void StartFile(const std::string& path, bool named);
  void Converting() override;
  void Note(const std::string& text) override { report_.Note(path_, text); }
  ReadProgress* Progress() override { return report_.Progress(); }
  void BeforeStandardOutput() override { report_.BeforeStandardOutput(); }

  void Converted() { ++tally_.converted; }
  void Skipped(const std::string& path, const SkipReason& reason);
  // The file the failure is about: `path`, or the result the exception names.
  void Failed(const std::string& path, std::exception_ptr failure);
  // A file the run did not start, as an earlier one failed.
  void NotStarted() { ++tally_.not_started; }
  void WouldBecome(const std::string& line) { report_.WouldBecome(line); }

  // Tells the run's end, with what it came to.
  void Finish();
  bool AnyFailed() const { return tally_.failed != 0; }
  int ExitCode() const;

 private:
  Report& report_;
  std::optional<int> file_count_;
  bool dry_run_;
  std::string path_;
  bool status_due_ = false;
  int numbered_ = 0;
  bool guarded_ = false;
  RunTally tally_;
};
