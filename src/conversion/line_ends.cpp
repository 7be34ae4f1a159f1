/*
 * Gives the bytes that end a result's lines, and tells from a text's first bytes whether CR or LF
 * occurs in it. Both searches go through Holds, which looks for a byte on a byte page and for a
 * whole unit on UTF-16 or UTF-32.
 */
#include "conversion/line_ends.h"

#include <cstddef>

#include "platform/code_page_tables/byte_order_marks.h"

namespace {

// The unit of `width` bytes at `offset`, the most significant byte first
// where `big_endian`.
char32_t UnitAt(std::string_view text, std::size_t offset, std::size_t width, bool big_endian) {
  char32_t unit = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // Little-endian bytes are taken last first: for 0A 00 the loop reads 00, then 0A, giving
    // 0x000A.
    const std::size_t at = big_endian ? offset + i : offset + width - 1 - i;
    unit = unit << 8 | static_cast<unsigned char>(text[at]);
  }
  return unit;
}

// Whether a unit of `width` bytes is `wanted`.
bool HoldsUnit(std::string_view start, std::size_t width, bool big_endian, char32_t wanted) {
  // Steps by whole units, so the 0A byte within U+010A is not taken for an LF; a unit cut short at
  // the end is left out.
  for (std::size_t offset = 0; offset + width <= start.size(); offset += width) {
    if (UnitAt(start, offset, width, big_endian) == wanted) return true;
  }
  return false;
}

bool Holds(std::string_view start, unsigned page, char32_t wanted) {
  if (!platform::IsUnicodePage(page)) {
    return start.find(static_cast<char>(wanted)) != std::string_view::npos;
  }
  return HoldsUnit(start, platform::IsUtf32Page(page) ? 4 : 2, platform::IsBigEndianPage(page),
                   wanted);
}

}  // namespace

std::string_view LineEndBytes(LineEnds ends) {
  switch (ends) {
    case LineEnds::kLf:
      return "\n";
    case LineEnds::kCr:
      return "\r";
    case LineEnds::kKeep:
      return {};
    case LineEnds::kCrLf:
      break;
  }
  return "\r\n";
}

bool EndsLinesWithCrAlone(std::string_view start, unsigned page) {
  return !HoldsLf(start, page) && Holds(start, page, '\r');
}

bool HoldsLf(std::string_view start, unsigned page) { return Holds(start, page, '\n'); }
