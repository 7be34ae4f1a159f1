#include "convert_cli/text_report.h"

#include <iomanip>
#include <sstream>

#include "convert_cli/command_line.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/progress_status.h"
#include "messages/status_messages.h"

namespace {

std::string PageText(unsigned page) {
  return page == kAutoCodePage ? "auto" : std::to_string(page);
}

// "2 skipped (1 binary, 1 symbolic link)"
std::string SkippedText(const RunTally& tally) {
  std::string text = std::to_string(tally.skipped_count) + " skipped (";
  const char* separator = "";
  for (const auto& [reason, count] : tally.skipped) {
    text += separator + std::to_string(count) + ' ' + reason;
    separator = ", ";
  }
  return text + ')';
}

}  // namespace

void TextReport::Version(std::string_view version) {
  printer_.Line(std::string(kProgramName) + " " + std::string(version));
}

void TextReport::CodePages(platform::CodePagePair pages) {
  printer_.Line("OEM " + PageText(pages.oem) + ", ANSI " + PageText(pages.ansi));
}

// Each page with the name Windows gives it and the names --from takes.
void TextReport::CodePageList(std::span<const platform::RecodableCodePage> pages) {
  for (const platform::RecodableCodePage& page : pages) {
    std::ostringstream line;
    line << std::left << std::setw(7) << page.number << std::setw(30) << page.name << page.aliases;
    printer_.Line(line.str());
  }
}

void TextReport::Detected(const std::string& path, const TextDetection& detection) {
  printer_.Line(path + ": " + DetectionReport(detection));
}

// Numbered as the window numbers them, out of the files given where the run
// knows how many there are.
void TextReport::Converting(const ConvertingFile& file) {
  SetStatus(file.count ? ConvertingStatus(file.number, *file.count)
                       : ConvertingFileStatus(file.number));
}

// On a terminal the line stays open, so the progress can rewrite it.
void TextReport::SetStatus(const std::string& text) {
  status_text_ = shown_text_ = text;
  status_time_ = std::chrono::steady_clock::now();
  printer_.Status(text);
}

// Written only when the text changes: at most a hundred times a file.
void TextReport::BytesRead(std::uint64_t bytes_read, std::uint64_t size) {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - status_time_);
  std::optional<std::string> text = ProgressStatus(status_text_, elapsed, bytes_read, size);
  if (!text || *text == shown_text_) return;
  printer_.RewriteStatus(*text);
  shown_text_ = *text;
}

void TextReport::Note(const std::string& path, const std::string& text) {
  printer_.FileMessage(path, text);
}

void TextReport::Skipped(const std::string& path, const SkipReason& reason) {
  std::string text = "skipped: " + reason.text;
  if (!reason.detail.empty()) text += ": " + reason.detail;
  printer_.FileMessage(path, text);
}

void TextReport::Failed(const FileFailure& failure) {
  printer_.FileMessage(failure.file, failure.message);
}

void TextReport::RunEnded(const RunTally& tally) {
  if (tally.failed == 0) SetStatus(kWorkCompleteStatus);
  printer_.EndStatusLine();
  if (tally.converted + tally.skipped_count + tally.failed + tally.not_started > 1) {
    Summary(tally);
  }
}

// "3 converted, 2 skipped (1 binary, 1 symbolic link), 1 failed"
void TextReport::Summary(const RunTally& tally) {
  std::string text = std::to_string(tally.converted) + " converted";
  if (tally.skipped_count != 0) text += ", " + SkippedText(tally);
  if (tally.failed != 0) text += ", " + std::to_string(tally.failed) + " failed";
  if (tally.not_started != 0) text += ", " + std::to_string(tally.not_started) + " not started";
  printer_.Message(text);
}
