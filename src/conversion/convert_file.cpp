#include "conversion/convert_file.h"

#include "conversion/line_translator.h"
#include "conversion/result_path.h"

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early. Each line goes from
// the source's buffer to the result's a stretch at a time, translated on the
// way, so memory does not grow with the length of a line.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     std::size_t buffer_size) {
  TextFile source(source_path, buffer_size);
  TextFile result(ResultPath(source_path, prefix), buffer_size);
  source.OpenForInput();
  result.OpenForOutput();
  LineTranslator translator(result, direction);
  while (!source.AtEnd()) {
    translator.BeginLine();
    while (translator.CopyStretch(source)) {
    }
    translator.EndLine();
  }
  source.Close();
  result.Close();
}
