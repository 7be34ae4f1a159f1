#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "convert_cli/conversion_errors.h"
#include "convert_cli/file_options.h"
#include "convert_cli/file_report.h"
#include "convert_cli/output_tree.h"
#include "convert_cli/skip_reason.h"
#include "convert_cli/source_file.h"

struct FileOutcome {
  // Passed over, and why; converted (or, in a dry run, looked at) when empty.
  std::optional<SkipReason> skipped;
  // In a dry run: what the file would become, and how it would be read.
  std::string would_become;
  // The result put in place, which a run must not take for a source later.
  std::optional<platform::FileIdentity> result = {};
};

// Converts one file of a run: opened once, through its folder, and checked
// to be the file the walk saw; its first bytes looked at once (binary,
// UTF-16, its page where it is detected, its line ends); converted from that
// same open file into a result that takes its name only when complete, after
// the source is checked once more to be unchanged. Raises EInOutError and the
// errors above on failure, having left every source as it was and no
// unfinished result behind. `output` is where results go with
// ResultPlace::kOutputFolder.
FileOutcome ConvertSourceFile(const SourceFile& file, const FileOptions& options,
                              OutputTree* output, FileReport& report);

// The same in two steps, so that files can be converted at once and still
// be put in place one by one in the walk's order: Prepare does all but give
// the result its name, leaving it complete under none (or a temporary one),
// the source still open; Commit checks the source unchanged and puts the
// result in place, saying which file it is (none for standard output). Both raise as
// ConvertSourceFile does; a conversion dropped before Commit leaves no result behind.
class FileConversion {
 public:
  FileConversion(const SourceFile& file, const FileOptions& options, OutputTree* output,
                 FileReport& report);
  ~FileConversion();
  FileConversion(const FileConversion&) = delete;
  FileConversion& operator=(const FileConversion&) = delete;

  FileOutcome Prepare();
  std::optional<platform::FileIdentity> Commit();

 private:
  class Conversion;
  std::unique_ptr<Conversion> conversion_;
};
