#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>

#include "convert_cli/file_report.h"
#include "convert_cli/printer.h"
#include "convert_cli/skip_reason.h"

// What a run of trelvane-convert tells the user: a status line for each file
// it converts, the notes on each file where the run meets them, each failure,
// and a summary; --dry-run's answers on standard output. When the status
// lines go to a terminal someone watches, a file that takes long shows its
// share done by rewriting its status line in place; a log gets none of it.
class RunReport : public FileReport, private ReadProgress {
 public:
  // `file_count` is the number of files when it is known before the run; a
  // dry run converts nothing, and so shows no status lines.
  RunReport(Printer& printer, std::optional<int> file_count, bool dry_run = false);

  // The run takes up the file shown as `path`; `named` when the user named
  // it, which gets its status line at once; one found in a folder gets it
  // once it is converted, not when it is passed over.
  void StartFile(const std::string& path, bool named);
  void Converting() override;
  void Note(const std::string& text) override;
  ReadProgress* Progress() override { return printer_.ErrIsTerminal() ? this : nullptr; }
  void BeforeStandardOutput() override { printer_.EndStatusLine(); }

  void Converted() { ++converted_; }
  void Skipped(const std::string& path, const SkipReason& reason);
  // The file the failure is about: `path`, or the result the exception names.
  void Failed(const std::string& path, std::exception_ptr failure);
  // A file the run did not start, as an earlier one failed.
  void NotStarted() { ++not_started_; }
  void WouldBecome(const std::string& line);

  // "Work complete" when nothing failed, and after a run of several files a
  // summary of what was converted, skipped (by reason) and failed.
  void Finish();
  bool AnyFailed() const { return failed_ != 0; }
  int ExitCode() const;

 private:
  void SetStatus(const std::string& text);
  void BytesRead(std::uint64_t bytes_read, std::uint64_t size) override;
  void Summary();

  Printer& printer_;
  std::optional<int> file_count_;
  bool dry_run_;
  std::string path_;
  bool status_due_ = false;
  int numbered_ = 0;
  int converted_ = 0;
  int failed_ = 0;
  int not_started_ = 0;
  bool guarded_ = false;
  std::map<std::string, int> skipped_;
  int skipped_count_ = 0;
  std::string status_text_;
  std::string shown_text_;
  std::chrono::steady_clock::time_point status_time_;
};
