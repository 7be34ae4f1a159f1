/*
 * Passes a run's events to the Report and tallies how files ended; StartFile must come before
 * Converting, which uses the path and due flag it leaves.
 */
#include "convert_cli/run_report.h"

#include "convert_cli/command_line.h"
#include "convert_cli/file_failure.h"

RunReport::RunReport(Report& report, std::optional<int> file_count, bool dry_run)
    : report_(report), file_count_(file_count), dry_run_(dry_run) {}

void RunReport::StartFile(const std::string& path, bool named) {
  path_ = path;
  status_due_ = true;
  if (named) Converting();
}

// A second call for the same file does nothing, and passed-over files take no number: of three
// found files with the second skipped, the third is number 2.
void RunReport::Converting() {
  if (!status_due_ || dry_run_) return;
  status_due_ = false;
  report_.Converting({.path = path_, .number = ++numbered_, .count = file_count_});
}

// One guarded skip marks the whole run; later plain skips do not clear it.
void RunReport::Skipped(const std::string& path, const SkipReason& reason) {
  report_.Skipped(path, reason);
  ++tally_.skipped[reason.text];
  ++tally_.skipped_count;
  guarded_ = guarded_ || reason.guard;
}

void RunReport::Failed(const std::string& path, std::exception_ptr failure) {
  report_.Failed(FailureOf(path, failure));
  ++tally_.failed;
}

void RunReport::Finish() {
  if (!dry_run_) report_.RunEnded(tally_);
}

int RunReport::ExitCode() const {
  return tally_.failed != 0 || guarded_ ? kExitConversionFailed : kExitSuccess;
}
