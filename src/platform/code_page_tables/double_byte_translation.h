#pragma once

#include <cstddef>
#include <memory>

#include "platform/code_page_tables/double_byte_pages.h"

namespace platform {

// What Windows' OemToCharBuffA and CharToOemBuffA do on a system whose pages
// are double-byte (932, 936, 949, 950 as both OEM and ANSI page): the bytes
// through UTF-16 and back, characters that make no character becoming the
// default one, into at most as many bytes as came in. A character that does
// not fit the rest of the room is not written, and the bytes from there on
// stay the source's: a lead byte alone, which becomes a two-byte default
// character on 932, is left as it is.
class DoubleByteTranslation {
 public:
  // Both pages are double-byte.
  DoubleByteTranslation(unsigned from_page, unsigned to_page);

  // `from` and `to` are the same buffer or do not overlap.
  void Translate(const char* from, char* to, std::size_t count) const;
  // The same, none cut off: `count` bytes of whole characters into `to`,
  // which holds 2 * `count` bytes; returns how many came out.
  std::size_t TranslateUncut(const char* from, std::size_t count, char* to) const;

  // How many of the `count` bytes, which begin at a character, form whole
  // characters: one fewer when the last byte opens a two-byte character.
  std::size_t WholeCharacters(const char* bytes, std::size_t count) const;

 private:
  std::size_t TranslateUpTo(const char* from, std::size_t count, char* to, std::size_t room) const;

  const DoubleBytePage& from_;
  const DoubleBytePage& to_;
  std::unique_ptr<DoubleByteCodeTable> codes_;
};

}  // namespace platform
