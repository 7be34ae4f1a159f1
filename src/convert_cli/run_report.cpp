#include "convert_cli/run_report.h"

#include "conversion/batch_run.h"
#include "conversion/error_text.h"
#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/printable_name.h"
#include "convert_cli/progress_status.h"

namespace {

std::string Prefixed(const std::string& path, const std::string& text) {
  return std::string(kProgramName) + ": " + PrintableName(path) + ": " + text;
}

// The message for a failure, with what its code means where it is a number.
std::string FailureMessage(std::exception_ptr failure, std::string& file) {
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    if (!error.File().empty()) file = error.File();
    return MessageWithMeaning(error.ErrorCode());
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace

RunReport::RunReport(std::ostream& out, std::ostream& err, bool err_is_terminal,
                     std::optional<int> file_count, bool dry_run)
    : out_(out),
      err_(err),
      on_terminal_(err_is_terminal),
      file_count_(file_count),
      dry_run_(dry_run) {}

void RunReport::StartFile(const std::string& path, bool named) {
  path_ = path;
  status_due_ = true;
  if (named) Converting();
}

// Numbered as the window numbers them, out of the files given where the run
// knows how many there are.
void RunReport::Converting() {
  if (!status_due_ || dry_run_) return;
  status_due_ = false;
  ++numbered_;
  SetStatus(file_count_ ? ConvertingStatus(numbered_, *file_count_)
                        : "Converting file " + std::to_string(numbered_));
}

// On a terminal the line stays open, so the progress can rewrite it.
void RunReport::SetStatus(const std::string& text) {
  EndStatusLine();
  status_text_ = shown_text_ = text;
  status_time_ = std::chrono::steady_clock::now();
  err_ << text;
  if (on_terminal_) {
    err_ << std::flush;
    line_open_ = true;
  } else {
    err_ << std::endl;
  }
}

void RunReport::EndStatusLine() {
  if (line_open_) err_ << std::endl;
  line_open_ = false;
}

// Written only when the text changes: at most a hundred times a file.
void RunReport::BytesRead(std::uint64_t bytes_read, std::uint64_t size) {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - status_time_);
  std::optional<std::string> text = ProgressStatus(status_text_, elapsed, bytes_read, size);
  if (!text || *text == shown_text_) return;
  err_ << '\r' << *text << std::flush;
  shown_text_ = *text;
}

void RunReport::Note(const std::string& text) {
  EndStatusLine();
  err_ << Prefixed(path_, text) << '\n';
}

void RunReport::Skipped(const std::string& path, const SkipReason& reason) {
  EndStatusLine();
  std::string text = "skipped: " + reason.text;
  if (!reason.detail.empty()) text += ": " + reason.detail;
  err_ << Prefixed(path, text) << '\n';
  ++skipped_[reason.text];
  ++skipped_count_;
  guarded_ = guarded_ || reason.guard;
}

void RunReport::Failed(const std::string& path, std::exception_ptr failure) {
  EndStatusLine();
  std::string file = path;
  const std::string message = FailureMessage(failure, file);
  err_ << Prefixed(file, ErrorBoxText(message)) << std::endl;
  ++failed_;
}

void RunReport::WouldBecome(const std::string& line) { out_ << line << '\n'; }

void RunReport::Finish() {
  if (dry_run_) return;
  if (failed_ == 0) SetStatus(kWorkCompleteStatus);
  EndStatusLine();
  if (converted_ + skipped_count_ + failed_ + not_started_ > 1) Summary();
}

// "3 converted, 2 skipped (1 binary, 1 symbolic link), 1 failed"
void RunReport::Summary() {
  err_ << kProgramName << ": " << converted_ << " converted";
  if (skipped_count_ != 0) {
    err_ << ", " << skipped_count_ << " skipped (";
    const char* separator = "";
    for (const auto& [reason, count] : skipped_) {
      err_ << separator << count << ' ' << reason;
      separator = ", ";
    }
    err_ << ')';
  }
  if (failed_ != 0) err_ << ", " << failed_ << " failed";
  if (not_started_ != 0) err_ << ", " << not_started_ << " not started";
  err_ << '\n';
}

int RunReport::ExitCode() const {
  return failed_ != 0 || guarded_ ? kExitConversionFailed : kExitSuccess;
}
