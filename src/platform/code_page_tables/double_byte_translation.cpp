#include "platform/code_page_tables/double_byte_translation.h"

#include <cstring>
#include <string>
#include <string_view>

namespace platform {

DoubleByteTranslation::DoubleByteTranslation(unsigned from_page, unsigned to_page)
    : from_(*FindDoubleBytePage(from_page)),
      to_(*FindDoubleBytePage(to_page)),
      codes_(std::make_unique<DoubleByteCodeTable>()) {
  FillFromUnicode(to_, *codes_);
}

// Translated apart first, as a character may come out longer than it came in
// (a lead byte before NUL becomes a two-byte default character and NUL).
void DoubleByteTranslation::Translate(const char* from, char* to, std::size_t count) const {
  std::string translated(count, '\0');
  const std::size_t fitting = TranslateUpTo(from, count, translated.data(), count);
  if (from != to) std::memcpy(to, from, count);
  std::memcpy(to, translated.data(), fitting);
}

std::size_t DoubleByteTranslation::TranslateUncut(const char* from, std::size_t count,
                                                  char* to) const {
  return TranslateUpTo(from, count, to, 2 * count);
}

// Character by character until one would not fit the `room`: Windows writes
// no part of a character.
std::size_t DoubleByteTranslation::TranslateUpTo(const char* from, std::size_t count, char* to,
                                                 std::size_t room) const {
  const std::string_view text(from, count);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < count;) {
    const DoubleByteCharacter character = DecodeDoubleByte(from_, text.substr(offset));
    char code[2];
    const std::size_t length = WriteCode((*codes_)[character.unit], code);
    if (written + length > room) break;
    std::memcpy(to + written, code, length);
    written += length;
    offset += character.length;
  }
  return written;
}

// As Windows steps through a buffer: a lead byte takes the byte after it.
std::size_t DoubleByteTranslation::WholeCharacters(const char* bytes, std::size_t count) const {
  std::size_t offset = 0;
  while (offset < count) {
    offset += IsLeadByte(from_, static_cast<unsigned char>(bytes[offset])) ? 2u : 1u;
  }
  return offset > count ? count - 1 : count;
}

}  // namespace platform
