#include "convert_cli/printable_name.h"

#include <utility>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/utf8_codec.h"

namespace {

bool IsControlCharacter(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

void AppendEscaped(std::string_view bytes, std::string& printable) {
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    printable += "\\x";
    printable += "0123456789ABCDEF"[value >> 4];
    printable += "0123456789ABCDEF"[value & 0xF];
  }
}

// The bytes `text` starts with that are shown or escaped together: a valid
// UTF-8 character, or else a single byte, taken as the code it would be in
// an 8-bit page.
std::pair<std::size_t, char32_t> FirstCharacter(std::string_view text) {
  const platform::Utf8Character character = platform::DecodeUtf8Character(text);
  if (character.code_point != platform::kNotACharacter) {
    return {character.length, character.code_point};
  }
  return {1, static_cast<unsigned char>(text.front())};
}

}  // namespace

std::string PrintableName(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  while (!text.empty()) {
    const auto [length, code_point] = FirstCharacter(text);
    const std::string_view bytes = text.substr(0, length);
    if (IsControlCharacter(code_point)) {
      AppendEscaped(bytes, printable);
    } else {
      printable += bytes;
    }
    text.remove_prefix(length);
  }
  return printable;
}
