#include "conversion/line_translator.h"

namespace {

// A page has two-byte characters when some byte is no whole character alone.
bool HasLeadBytes(Direction direction) {
  for (int value = 0x80; value < 0x100; ++value) {
    const char byte = static_cast<char>(value);
    if (WholeCharacters(direction, &byte, 1) == 0) return true;
  }
  return false;
}

}  // namespace

LineTranslator::LineTranslator(TextWriter& result, Direction direction)
    : result_(result),
      direction_(direction),
      double_byte_(HasLeadBytes(direction)),
      double_byte_line_(result, direction) {}

// A double-byte page reads the stretch first, as a character must be whole
// before it is translated, and tells the line's last stretch apart.
bool LineTranslator::CopyDoubleByteStretch(TextReader& source) {
  std::string_view stretch;
  const bool line_goes_on = ReadStretch(source, stretch);
  if (line_goes_on) {
    double_byte_line_.Write(stretch);
  } else {
    double_byte_line_.WriteLast(stretch);
  }
  return line_goes_on;
}
