#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One character of UTF-8 text as Windows' MultiByteToWideChar(CP_UTF8, 0)
// groups the bytes (Wine 8.0 decides what Windows does here). Invalid bytes
// become one U+FFFD per group: a byte no sequence starts with alone; a first
// byte with the continuation bytes that fit it until one does not; a sequence
// cut short by the end of the text together with all the text's last bytes,
// whatever they are.
struct Utf8Character {
  char32_t code_point;  // kNotACharacter for invalid bytes
  std::size_t length;   // bytes taken
};

// The character `text` begins with; `text` is not empty and runs to the end
// of the text being decoded.
Utf8Character DecodeUtf8Character(std::string_view text);

// Writes `code_point`, a Unicode scalar value, as 1 to 4 bytes; returns how many.
std::size_t EncodeUtf8(char32_t code_point, char* out);

// MultiByteToWideChar(CP_UTF8, 0) and WideCharToMultiByte(CP_UTF8, 0) of whole
// texts; the latter writes a surrogate without its partner as U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
