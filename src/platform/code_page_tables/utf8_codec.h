#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One character of UTF-8 text as Windows' MultiByteToWideChar(CP_UTF8, 0)
// groups the bytes (Wine 8.0 decides what Windows does here). Invalid bytes
// become one U+FFFD per group: a byte no sequence starts with alone; a first
// byte with the continuation bytes that fit it until one does not, or until
// the text ends. Windows makes one U+FFFD of a sequence cut short by the end
// of the text together with all the text's last bytes, whatever they are; a
// text read in pieces cannot know which piece is its last, so that its
// decoding would depend on where the pieces end: here a byte that cannot
// continue a sequence never belongs to it.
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
// texts; the latter writes a surrogate without its partner as U+FFFD. The
// former groups invalid bytes as DecodeUtf8Character does but for Windows'
// rule at the end of the text (see above).
std::u16string Utf8ToUtf16(std::string_view text);
// The same without Windows' rule at the end: the units the recoder makes of
// a text, or of a piece of one that WholeUtf8Characters ends.
std::u16string Utf8PieceToUtf16(std::string_view text);
// Appends the units of `code_point`, or of U+FFFD for kNotACharacter.
void AppendUtf16(char32_t code_point, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
