#include "convert_cli/run_report.h"

#include "conversion/batch_run.h"
#include "conversion/error_text.h"
#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/progress_status.h"

namespace {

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

RunReport::RunReport(Printer& printer, std::optional<int> file_count, bool dry_run)
    : printer_(printer), file_count_(file_count), dry_run_(dry_run) {}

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
  status_text_ = shown_text_ = text;
  status_time_ = std::chrono::steady_clock::now();
  printer_.Status(text);
}

// Written only when the text changes: at most a hundred times a file.
void RunReport::BytesRead(std::uint64_t bytes_read, std::uint64_t size) {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - status_time_);
  std::optional<std::string> text = ProgressStatus(status_text_, elapsed, bytes_read, size);
  if (!text || *text == shown_text_) return;
  printer_.RewriteStatus(*text);
  shown_text_ = *text;
}

void RunReport::Note(const std::string& text) { printer_.FileMessage(path_, text); }

void RunReport::Skipped(const std::string& path, const SkipReason& reason) {
  std::string text = "skipped: " + reason.text;
  if (!reason.detail.empty()) text += ": " + reason.detail;
  printer_.FileMessage(path, text);
  ++skipped_[reason.text];
  ++skipped_count_;
  guarded_ = guarded_ || reason.guard;
}

void RunReport::Failed(const std::string& path, std::exception_ptr failure) {
  std::string file = path;
  const std::string message = FailureMessage(failure, file);
  printer_.FileMessage(file, ErrorBoxText(message));
  ++failed_;
}

void RunReport::WouldBecome(const std::string& line) { printer_.Line(line); }

void RunReport::Finish() {
  if (dry_run_) return;
  if (failed_ == 0) SetStatus(kWorkCompleteStatus);
  printer_.EndStatusLine();
  if (converted_ + skipped_count_ + failed_ + not_started_ > 1) Summary();
}

// "3 converted, 2 skipped (1 binary, 1 symbolic link), 1 failed"
void RunReport::Summary() {
  std::string text = std::to_string(converted_) + " converted";
  if (skipped_count_ != 0) {
    text += ", " + std::to_string(skipped_count_) + " skipped (";
    const char* separator = "";
    for (const auto& [reason, count] : skipped_) {
      text += separator + std::to_string(count) + ' ' + reason;
      separator = ", ";
    }
    text += ')';
  }
  if (failed_ != 0) text += ", " + std::to_string(failed_) + " failed";
  if (not_started_ != 0) text += ", " + std::to_string(not_started_) + " not started";
  printer_.Message(text);
}

int RunReport::ExitCode() const {
  return failed_ != 0 || guarded_ ? kExitConversionFailed : kExitSuccess;
}
