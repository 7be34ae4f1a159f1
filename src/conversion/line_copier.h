#pragma once

#include <string_view>

#include "conversion/text_reader.h"
#include "conversion/text_writer.h"

// Copies a line of UTF-8 into a result in UTF-8 as it is, where recoding
// would change nothing: the text a decoding stage made of UTF-16 or UTF-32 is
// valid UTF-8, and an encoding stage into them replaces what is not as a
// recoding would.
class LineCopier {
 public:
  explicit LineCopier(TextWriter& result) : result_(result) {}

  void BeginLine() { result_.BeginLine(); }
  // Copies the next stretch of the source's line; false when the line has ended.
  bool CopyStretch(TextReader& source) {
    std::string_view stretch;
    const bool line_goes_on = ReadStretch(source, stretch);
    result_.Write(stretch);
    return line_goes_on;
  }
  void EndLine() { result_.EndLine(); }

 private:
  TextWriter& result_;
};
