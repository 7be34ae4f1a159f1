#pragma once

#include <stdexcept>
#include <string>

#include "conversion/direction.h"
#include "convert_cli/file_conversion.h"
#include "platform/path.h"

// Hears nothing: the tests look at the files.
class SilentReport : public FileReport {
 public:
  void Converting() override {}
  void Note(const std::string&) override {}
  ReadProgress* Progress() override { return nullptr; }
  void BeforeStandardOutput() override {}
};

// Converts the file at `path` as trelvane-convert converts a file named on
// its command line, its result taking its name only when complete; raises
// what the conversion raises, and a passed-over file as a runtime_error.
inline void ConvertAsCommandLine(const std::string& path, FileOptions options = {}) {
  if (options.prefix.empty()) options.prefix = ResultPrefix(options.engine.direction);
  SilentReport report;
  const std::string name = path.substr(platform::FileNameStart(path));
  const FileOutcome outcome =
      ConvertSourceFile({.path = path, .name = path, .below = name}, options, nullptr, report);
  if (outcome.skipped) throw std::runtime_error("skipped: " + outcome.skipped->text);
}
