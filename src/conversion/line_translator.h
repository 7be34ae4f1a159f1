#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "conversion/direction.h"
#include "conversion/double_byte_line.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"

// Translates a line stretch by stretch straight into the result's buffer, so
// a line is never gathered whole. The bytes come out as translating the whole
// line at once gives them, wherever the buffers cut it: on a double-byte page
// DoubleByteLine sees to that.
class LineTranslator {
 public:
  LineTranslator(TextWriter& result, Direction direction);

  void BeginLine() {
    if (double_byte_) double_byte_line_.Begin();
    result_.BeginLine();
  }
  // Copies the next stretch of the source's line, translated, into the
  // result; false when the line has ended.
  bool CopyStretch(TextReader& source);
  // Ends the line with CR LF.
  void EndLine() {
    if (double_byte_) double_byte_line_.End();
    result_.EndLine();
  }

 private:
  bool CopyDoubleByteStretch(TextReader& source);

  TextWriter& result_;
  Direction direction_;
  // Whether the page translated from has two-byte characters.
  bool double_byte_;
  DoubleByteLine double_byte_line_;
};

// On a single-byte page the look-up finds the line's LF as it goes, so the
// bytes are passed once, straight into the buffer. Defined here to inline
// into the line loop.
inline bool LineTranslator::CopyStretch(TextReader& source) {
  if (double_byte_) return CopyDoubleByteStretch(source);
  std::string_view unread;
  if (!source.UnreadUpToCr(unread)) return false;
  std::span<char> room = result_.Room();
  std::size_t fits = std::min(unread.size(), room.size());
  std::size_t count = TranslateUntil(direction_, unread.data(), room.data(), fits, '\n');
  result_.Commit(count);
  return source.Consume(count, count < fits);
}
