#include "conversion/convert_file.h"

#include <string>

#include "conversion/result_path.h"

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     std::size_t buffer_size) {
  TextFile source(source_path, buffer_size);
  TextFile result(ResultPath(source_path, prefix), buffer_size);
  source.OpenForInput();
  result.OpenForOutput();
  std::string line;
  while (!source.AtEnd()) {
    source.ReadLine(line);
    TranslateLine(direction, line.data(), line.size());
    result.WriteLine(line);
  }
  source.Close();
  result.Close();
}
