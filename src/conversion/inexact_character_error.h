#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/code_page_recoder.h"

// Raised in strict recoding at the first character that would not arrive
// exactly; the message says where it is and what it is.
class InexactCharacterError : public std::runtime_error {
 public:
  // `bytes` are the character's bytes in the source; `line` and
  // `column` count from 1, the column in characters.
  InexactCharacterError(std::uint64_t line, std::uint64_t column,
                        const platform::InexactCharacter& character, std::string_view bytes,
                        unsigned from_page, unsigned to_page);
  // Where the source is decoded before its lines are found (UTF-16, UTF-32),
  // the character is placed by its file offset.
  InexactCharacterError(std::uint64_t offset, const platform::InexactCharacter& character,
                        std::string_view bytes, unsigned from_page, unsigned to_page);
};
