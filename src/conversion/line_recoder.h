#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text_reader.h"
#include "conversion/text_writer.h"
#include "platform/code_page_recoder.h"

// Recodes a line between two chosen code pages stretch by stretch into the
// result, as recoding the whole line at once would: a character the end of a
// stretch cuts short waits for the rest of it. In strict mode the first
// character that would not arrive exactly raises InexactCharacterError.
class LineRecoder {
 public:
  LineRecoder(TextWriter& result, const platform::CodePageRecoder& recoder, bool strict);

  void BeginLine();
  // Copies the next stretch of the source's line, recoded, into the result;
  // false when the line has ended.
  bool CopyStretch(TextReader& source);
  // Recodes what still waits, as the line's last bytes, and ends the line.
  void EndLine();

 private:
  void Write(std::string_view stretch);
  void WriteLast(std::string_view stretch);
  void CompleteWaiting(std::string_view& stretch);
  void RecodeWhole(std::string_view text);
  void CheckExact(std::string_view text);

  TextWriter& result_;
  const platform::CodePageRecoder& recoder_;
  bool strict_;
  bool own_codec_source_;
  // The start of a character cut short by the end of the last stretch.
  std::string waiting_;
  // The character sets a stateful page has switched on, carried from one
  // stretch and line to the next.
  platform::ShiftState state_;
  std::vector<char> recoded_;
  // Where the line is, for strict mode's message.
  std::uint64_t line_ = 0;
  std::uint64_t characters_before_ = 0;
};
