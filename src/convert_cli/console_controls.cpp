#include "convert_cli/console_controls.h"

#include <filesystem>

#include "conversion/convert_file.h"
#include "conversion/file_sample.h"
#include "convert_cli/convert_command.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/printable_name.h"
#include "convert_cli/progress_status.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"

ConsoleControls::ConsoleControls(const std::vector<std::string>& files, int direction_index,
                                 std::ostream& status, bool status_on_terminal,
                                 const CodePageChoice* choice)
    : files_(files),
      direction_index_(direction_index),
      status_(status),
      status_on_terminal_(status_on_terminal),
      choice_(choice) {}

int ConsoleControls::FileCount() { return static_cast<int>(files_.size()); }

// Standard output may be this same terminal: its lines must not run on from
// a status line left open, and standard input shows no share anyway.
std::string ConsoleControls::FileAt(int index) {
  current_file_ = files_.at(static_cast<std::size_t>(index));
  files_started_ = index + 1;
  if (current_file_ == kStandardStreams) EndStatusLine();
  return current_file_;
}

// On a terminal the line stays open, so the progress can rewrite it.
void ConsoleControls::SetStatus(const std::string& text) {
  EndStatusLine();
  status_text_ = shown_text_ = text;
  status_time_ = std::chrono::steady_clock::now();
  status_ << text;
  if (status_on_terminal_) {
    status_ << std::flush;
    line_open_ = true;
  } else {
    status_ << std::endl;
  }
}

void ConsoleControls::EndStatusLine() {
  if (line_open_) status_ << std::endl;
  line_open_ = false;
}

// Written only when the text changes: at most a hundred times a file.
void ConsoleControls::BytesRead(std::uint64_t bytes_read, std::uint64_t size) {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - status_time_);
  std::optional<std::string> text = ProgressStatus(status_text_, elapsed, bytes_read, size);
  if (!text || *text == shown_text_) return;
  status_ << '\r' << *text << std::flush;
  shown_text_ = *text;
}

void ConsoleControls::InputDropped(const DroppedInput& dropped) {
  EndStatusLine();
  for (const std::string& note : DroppedInputNotes(dropped)) {
    status_ << kProgramName << ": " << PrintableName(current_file_) << ": warning: " << note
            << '\n';
  }
}

const CodePageChoice* ConsoleControls::ChosenCodePages() {
  if (choice_ == nullptr) return nullptr;
  const bool oem_source = direction_index_ == static_cast<int>(Direction::kOemToAnsi);
  const unsigned source = oem_source ? choice_->pages.oem : choice_->pages.ansi;
  if (source != kAutoCodePage) return choice_;
  detected_choice_ = *choice_;
  (oem_source ? detected_choice_.pages.oem : detected_choice_.pages.ansi) = DetectSourcePage();
  return &detected_choice_;
}

// Standard input's bytes read for detecting are kept for the conversion.
// ASCII reads alike in every page, UTF-8's among them.
unsigned ConsoleControls::DetectSourcePage() {
  const bool standard_input = current_file_ == kStandardStreams;
  std::string sample = ReadFileSample(current_file_, standard_input, kDetectionSampleSize);
  const TextDetection detection = DetectText(sample, platform::SystemCodePages());
  if (standard_input) held_input_ = std::move(sample);
  EndStatusLine();
  status_ << kProgramName << ": " << PrintableName(current_file_) << ": read as "
          << DetectionReport(detection) << '\n';
  switch (detection.kind) {
    case TextKind::kBinary:
      throw UnsupportedTextError(
          "this does not look like text; name its page with --from to "
          "convert it all the same");
    case TextKind::kAscii:
      return platform::kUtf8CodePage;
    case TextKind::kUtf16:
    case TextKind::kUtf8:
    case TextKind::kSingleByte:
    case TextKind::kDoubleByte:
      break;
  }
  return detection.page;
}

// The folders of an output folder are made as the files come; a result that
// would land on its own source is refused, as in-place conversion is asked
// for by name.
std::string ConsoleControls::ResultPathOf(const std::string& file) {
  if (in_place_) return file;
  if (output_folder_.empty() || file == kStandardStreams) return {};
  const std::filesystem::path result = std::filesystem::path(output_folder_) /
                                       below_.at(static_cast<std::size_t>(files_started_ - 1));
  std::filesystem::create_directories(result.parent_path());
  std::error_code error;
  if (std::filesystem::equivalent(file, result, error)) {
    throw UnsupportedTextError("its result would replace it; use --in-place for that");
  }
  return result.string();
}
