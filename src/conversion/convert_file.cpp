#include "conversion/convert_file.h"

#include "conversion/line_translator.h"
#include "conversion/result_path.h"

namespace {

// Each line goes from the source's buffer to the result's a stretch at a
// time, translated on the way, so memory does not grow with the length of a
// line.
void CopyLines(TextFile& source, TextFile& result, Direction direction) {
  LineTranslator translator(result, direction);
  while (!source.AtEnd()) {
    translator.BeginLine();
    while (translator.CopyStretch(source)) {
    }
    translator.EndLine();
  }
}

// Standard streams have no path; their text files go by the name the
// command line gives them.
constexpr std::string_view kStandardStreamName = "-";

}  // namespace

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     std::size_t buffer_size, ReadProgress* progress) {
  TextFile source(source_path, buffer_size);
  TextFile result(ResultPath(source_path, prefix), buffer_size);
  source.OpenForInput();
  source.ReportReading(progress);
  result.OpenForOutput();
  CopyLines(source, result, direction);
  source.Close();
  result.Close();
}

void ConvertStandardStreams(Direction direction, std::size_t buffer_size) {
  TextFile source(kStandardStreamName, buffer_size);
  TextFile result(kStandardStreamName, buffer_size);
  source.OpenStandardInput();
  result.OpenStandardOutput();
  CopyLines(source, result, direction);
  source.Close();
  result.Close();
}
