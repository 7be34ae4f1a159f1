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

// Invalid UTF-8 has no character to name: its first byte is where it goes
// wrong. A byte of a single-byte page is shown with the character it stands
// for there.
std::string Description(const platform::InexactCharacter& character, char first_byte,
                        unsigned from_page, unsigned to_page) {
  if (character.code_point == platform::kNotACharacter) {
    return ByteText(first_byte) + " is not valid UTF-8";
  }
  std::string name = "U+" + Hex(static_cast<unsigned>(character.code_point), 4);
  if (from_page != platform::kUtf8CodePage) {
    name = ByteText(first_byte) + " (" + name + ")";
  }
  return name + " has no exact counterpart in code page " + std::to_string(to_page);
}

}  // namespace

InexactCharacterError::InexactCharacterError(std::uint64_t line, std::uint64_t column,
                                             const platform::InexactCharacter& character,
                                             char first_byte, unsigned from_page, unsigned to_page)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + Description(character, first_byte, from_page, to_page)) {}
