#include "platform/code_page_tables/utf8_sequences.h"

#include <algorithm>

namespace platform {
namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes a sequence announces by its first byte; 1 for ASCII and for the
// bytes no sequence starts with.
std::size_t AnnouncedLength(unsigned char first) {
  if (first >= 0xC0 && first < 0xE0) return 2;
  if (first >= 0xE0 && first < 0xF0) return 3;
  if (first >= 0xF0 && first < 0xF8) return 4;
  return 1;
}

}  // namespace

// Only the last three bytes can belong to a sequence still short of bytes.
std::size_t WholeUtf8Characters(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(size, 3); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (IsContinuationByte(byte)) continue;
    return back < AnnouncedLength(byte) ? size - back : size;
  }
  return size;
}

std::size_t CountUtf8Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return !IsContinuationByte(static_cast<unsigned char>(byte));
  }));
}

}  // namespace platform
