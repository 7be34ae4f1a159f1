#include "conversion/line_ends.h"

#include <cstddef>

#include "platform/code_page_tables/byte_order_marks.h"

namespace {

// The unit of `width` bytes at `offset`, the most significant byte first
// where `big_endian`.
char32_t UnitAt(std::string_view text, std::size_t offset, std::size_t width, bool big_endian) {
  char32_t unit = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t at = big_endian ? offset + i : offset + width - 1 - i;
    unit = unit << 8 | static_cast<unsigned char>(text[at]);
  }
  return unit;
}

bool UnitsEndLinesWithCrAlone(std::string_view start, std::size_t width, bool big_endian) {
  bool cr = false;
  for (std::size_t offset = 0; offset + width <= start.size(); offset += width) {
    const char32_t unit = UnitAt(start, offset, width, big_endian);
    if (unit == '\n') return false;
    cr = cr || unit == '\r';
  }
  return cr;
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
  if (!platform::IsUnicodePage(page)) {
    return start.find('\n') == std::string_view::npos && start.find('\r') != std::string_view::npos;
  }
  const bool utf32 = page == platform::kUtf32LeCodePage || page == platform::kUtf32BeCodePage;
  const bool big_endian = page == platform::kUtf16BeCodePage || page == platform::kUtf32BeCodePage;
  return UnitsEndLinesWithCrAlone(start, utf32 ? 4 : 2, big_endian);
}
