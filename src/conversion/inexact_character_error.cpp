#include "conversion/inexact_character_error.h"

#include <cstdio>
#include <string>

namespace {

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// "0xC3": a byte as a hex editor shows it.
std::string ByteText(char byte) { return "0x" + Hex(static_cast<unsigned char>(byte), 2); }

// "0x88 0x9F": a character's bytes.
std::string BytesText(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    if (!text.empty()) text += ' ';
    text += ByteText(byte);
  }
  return text;
}

// Invalid UTF-8 has no character to name: its first byte is where it goes
// wrong. On a double-byte page the lead byte alone, or with its trail byte,
// is what makes no character. A character of a code page is shown by its
// bytes with the character they stand for there.
std::string Description(const platform::InexactCharacter& character, std::string_view bytes,
                        unsigned from_page, unsigned to_page) {
  if (character.code_point == platform::kNotACharacter) {
    if (from_page == platform::kUtf8CodePage) return ByteText(bytes[0]) + " is not valid UTF-8";
    return BytesText(bytes) + " is no character of code page " + std::to_string(from_page);
  }
  std::string name = "U+" + Hex(static_cast<unsigned>(character.code_point), 4);
  if (from_page != platform::kUtf8CodePage) {
    name = BytesText(bytes) + " (" + name + ")";
  }
  return name + " has no exact counterpart in code page " + std::to_string(to_page);
}

}  // namespace

InexactCharacterError::InexactCharacterError(std::uint64_t line, std::uint64_t column,
                                             const platform::InexactCharacter& character,
                                             std::string_view bytes, unsigned from_page,
                                             unsigned to_page)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + Description(character, bytes, from_page, to_page)) {}

InexactCharacterError::InexactCharacterError(std::uint64_t offset,
                                             const platform::InexactCharacter& character,
                                             std::string_view bytes, unsigned from_page,
                                             unsigned to_page)
    : std::runtime_error("offset " + std::to_string(offset) + ": " +
                         Description(character, bytes, from_page, to_page)) {}
