#include "conversion/convert_file.h"

#include <string>

#include "conversion/convert_lines.h"
#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "conversion/text_writer.h"
#include "platform/path.h"

namespace {

void CheckPathLength(std::string_view path) {
  if (path.size() > kMaxTextFilePathLength)
    throw EInOutError(platform::kErrorFilenameTooLong, path);
}

// Told only when someone asks, since counting what follows a Ctrl+Z may
// read on past the end of the text.
void ReportDroppedInput(TextReader& source, TextWriter& result, const ConversionOptions& options) {
  if (options.dropped == nullptr) return;
  const DroppedInput dropped = DroppedInputOf(source);
  if (!dropped.Any()) return;
  if (options.choice != nullptr && options.choice->strict) {
    result.Abandon();
    throw DroppedInputError(dropped);
  }
  options.dropped->InputDropped(dropped);
}

}  // namespace

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     const ConversionOptions& options) {
  const std::string result_path = ResultPath(source_path, prefix);
  CheckPathLength(source_path);
  CheckPathLength(result_path);
  TextReader source(TextReader::Open(source_path), source_path, options.buffer_size);
  source.ReportReading(options.progress);
  TextWriter result(result_path, options.buffer_size);
  result.CreateNamedNow(result_path, source.Handle());
  ConvertLines(source, result, direction, options.choice);
  ReportDroppedInput(source, result, options);
  source.Close();
  result.Close();
}
