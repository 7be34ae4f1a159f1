#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/text_reader.h"
#include "convert_cli/skip_reason.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"
#include "platform/os_error.h"

// A file the run has begun to convert, numbered as its status line numbers
// it: out of `count` where the run knows ahead how many files there are.
struct ConvertingFile {
  std::string path;
  int number;
  std::optional<int> count;
};

// A failure, about `file`: its error code where a file operation failed
// (kSuccess where something else did), and the message users read.
struct FileFailure {
  std::string file;
  platform::OsError code = platform::kSuccess;
  std::string message;
};

// What a run of conversions came to, told once it ends.
struct RunTally {
  int converted = 0;
  int failed = 0;
  int not_started = 0;
  // Files passed over, by reason, and how many in all.
  std::map<std::string, int> skipped = {};
  int skipped_count = 0;
};

// Everything trelvane-convert tells the user goes through here, as events
// with their data: what is said, and on which stream, is the report's alone.
// TextReport says it as lines; a quiet, a verbose or a machine-read report
// is another implementation of the same events.
class Report {
 public:
  virtual ~Report() = default;

  // Answers to what was asked.
  virtual void Help(std::string_view usage) = 0;
  virtual void Version(std::string_view version) = 0;
  // The pages in effect; either may be kAutoCodePage.
  virtual void CodePages(platform::CodePagePair pages) = 0;
  virtual void CodePageList(std::span<const platform::RecodableCodePage> pages) = 0;
  virtual void Detected(const std::string& path, const TextDetection& detection) = 0;
  // What a file would become, in a dry run.
  virtual void WouldBecome(const std::string& line) = 0;

  // The command line cannot be run; nothing was done.
  virtual void UsageError(std::string_view error) = 0;

  // A conversion run, file by file, and its end.
  virtual void Converting(const ConvertingFile& file) = 0;
  // Who hears how far the file last begun has been read, if anyone.
  virtual ReadProgress* Progress() = 0;
  virtual void Note(const std::string& path, const std::string& text) = 0;
  virtual void Skipped(const std::string& path, const SkipReason& reason) = 0;
  virtual void Failed(const FileFailure& failure) = 0;
  // A file's result is about to go to standard output, which may be the
  // terminal the report is on.
  virtual void BeforeStandardOutput() = 0;
  virtual void RunEnded(const RunTally& tally) = 0;
};
