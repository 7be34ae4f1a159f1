#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "convert_cli/printer.h"
#include "convert_cli/report.h"

// The report as trelvane-convert has always told it: answers on standard
// output, a status line for each file converted, notes, failures and what
// was passed over on standard error, then "Work complete" and, after a run
// of several files, a summary. When the status lines go to a terminal
// someone watches, a file that takes long shows its share done by rewriting
// its status line in place; a log gets none of it.
class TextReport : public Report, private ReadProgress {
 public:
  explicit TextReport(Printer& printer) : printer_(printer) {}

  void Help(std::string_view usage) override { printer_.Text(usage); }
  void Version(std::string_view version) override;
  void CodePages(platform::CodePagePair pages) override;
  void CodePageList(std::span<const platform::RecodableCodePage> pages) override;
  void Detected(const std::string& path, const TextDetection& detection) override;
  void WouldBecome(const std::string& line) override { printer_.Line(line); }

  void UsageError(std::string_view error) override { printer_.UsageError(error); }

  void Converting(const ConvertingFile& file) override;
  ReadProgress* Progress() override { return printer_.ErrIsTerminal() ? this : nullptr; }
  void Note(const std::string& path, const std::string& text) override;
  void Skipped(const std::string& path, const SkipReason& reason) override;
  void Failed(const FileFailure& failure) override;
  void BeforeStandardOutput() override { printer_.EndStatusLine(); }
  void RunEnded(const RunTally& tally) override;

 private:
  void SetStatus(const std::string& text);
  void BytesRead(std::uint64_t bytes_read, std::uint64_t size) override;
  void Summary(const RunTally& tally);

  Printer& printer_;
  std::string status_text_;
  std::string shown_text_;
  std::chrono::steady_clock::time_point status_time_;
};
