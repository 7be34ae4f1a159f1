#include "platform/code_page_tables/utf8_sequences.h"

#include <algorithm>

namespace platform {
namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes a sequence announces by its first byte; 1 for ASCII and for the
// bytes no sequence starts with, which the decoder takes alone.
std::size_t AnnouncedLength(unsigned char first) {
  if (first >= 0xC2 && first < 0xE0) return 2;
  if (first >= 0xE0 && first < 0xF0) return 3;
  if (first >= 0xF0 && first < 0xF5) return 4;
  return 1;
}

}  // namespace

// A first byte more than three bytes before the cut announces no byte past it.
std::size_t WholeUtf8Characters(std::string_view bytes) {
  const std::size_t size = bytes.size();
  const std::size_t lowest = size > kMostUtf8LeftOut ? size - kMostUtf8LeftOut : 0;
  std::size_t cut = size;
  for (std::size_t at = size; at-- > lowest && at + 3 >= cut;) {
    if (at + AnnouncedLength(static_cast<unsigned char>(bytes[at])) > cut) cut = at;
  }
  return cut;
}

std::size_t FirstUtf8SequenceLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const std::size_t announced = AnnouncedLength(static_cast<unsigned char>(bytes[0]));
  std::size_t length = 1;
  while (length < std::min(announced, bytes.size()) &&
         IsContinuationByte(static_cast<unsigned char>(bytes[length]))) {
    ++length;
  }
  return length;
}

std::size_t CountUtf8Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return !IsContinuationByte(static_cast<unsigned char>(byte));
  }));
}

}  // namespace platform
