#include "conversion/convert_file.h"

#include <string>

#include "conversion/file_engine.h"
#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "platform/path.h"

namespace {

void CheckPathLength(std::string_view path) {
  if (path.size() > kMaxTextFilePathLength)
    throw EInOutError(platform::kErrorFilenameTooLong, path);
}

// Told only when someone asks, since counting what follows a Ctrl+Z may
// read on past the end of the text.
void ReportDroppedInput(FileEngine& engine, const ConversionOptions& options) {
  if (options.dropped == nullptr) return;
  const DroppedInput dropped = engine.DroppedUnlessStrict();
  if (dropped.Any()) options.dropped->InputDropped(dropped);
}

EngineSettings SettingsOf(Direction direction, const ConversionOptions& options) {
  EngineSettings settings;
  settings.direction = direction;
  if (options.choice != nullptr) settings.choice = *options.choice;
  settings.buffer_size = options.buffer_size;
  return settings;
}

}  // namespace

// Both paths are checked before anything is opened; the engine releases
// whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     const ConversionOptions& options) {
  const std::string result_path = ResultPath(source_path, prefix);
  CheckPathLength(source_path);
  CheckPathLength(result_path);
  FileEngine engine(SettingsOf(direction, options));
  TextReader& source = engine.ReadFrom(
      {.file = TextReader::Open(source_path), .name = source_path, .progress = options.progress});
  TextWriter& result = engine.WriteTo(result_path);
  result.CreateNamedNow(result_path, source.Handle());
  engine.Convert();
  ReportDroppedInput(engine, options);
  source.Close();
  result.Close();
}
