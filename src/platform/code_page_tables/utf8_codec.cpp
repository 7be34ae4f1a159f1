/*
 * Converts text between UTF-8 and UTF-16 one character at a time, keeping no state between calls.
 * Both loops that read UTF-8 decode at the current offset, append units through AppendUtf16 and
 * step on by the bytes taken; they differ only in how far they step when the text ends inside a
 * sequence. Invalid bytes travel as kNotACharacter and turn into U+FFFD only when units are
 * written. The way back joins surrogate pairs, replaces lone surrogates, then encodes.
 */
#include "platform/code_page_tables/utf8_codec.h"

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace platform {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

unsigned char ByteAt(std::string_view text, std::size_t index) {
  return static_cast<unsigned char>(text[index]);
}

// A sequence's continuation bytes until one fails or the text ends. The
// second byte already tells an overlong form, a surrogate or a code point
// past U+10FFFF; the decoder stops there, taking that byte along.
Utf8Character DecodeSequence(std::string_view text, std::size_t length) {
  const unsigned char first = ByteAt(text, 0);
  // Keeps the payload bits of the first byte: the mask is 0x1F for a length of 2, 0x0F for 3 and
  // 0x07 for 4.
  char32_t code_point = first & (0x7Fu >> length);
  for (std::size_t index = 1; index < length; ++index) {
    // Tested before the byte is read, as `text` may end here. The length returned is at least 1,
    // so a caller's loop always moves on.
    if (index == text.size()) return {kNotACharacter, index};
    const unsigned char byte = ByteAt(text, index);
    // The failing byte is not counted, so it is decoded next as the start of a character of its
    // own.
    if (!IsUtf8ContinuationByte(byte)) return {kNotACharacter, index};
    if (index == 1 && !Utf8SecondByteFits(first, byte)) return {kNotACharacter, 2};
    code_point = (code_point << 6) | (byte & 0x3Fu);
  }
  return {code_point, length};
}

}  // namespace

void AppendUtf16(char32_t code_point, std::u16string& out) {
  if (code_point == kNotACharacter) code_point = kReplacementCharacter;
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
    return;
  }
  // U+1F600 less 0x10000 is 0xF600, which gives D83D and DE00. The low half needs no subtraction,
  // since 0x10000 has no bits among the lowest ten.
  out.push_back(static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point at `index` and how many units it takes.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t index) {
  const char16_t unit = text[index];
  if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
    return {0x10000 + ((unit - 0xD800u) << 10) + (text[index + 1] - 0xDC00u), 2};
  }
  const bool lone_surrogate = IsHighSurrogate(unit) || IsLowSurrogate(unit);
  return {lone_surrogate ? kReplacementCharacter : unit, 1};
}

}  // namespace

Utf8Character DecodeUtf8Character(std::string_view text) {
  const unsigned char first = ByteAt(text, 0);
  if (first < 0x80) return {first, 1};
  const std::size_t length = Utf8SequenceLength(first);
  if (length == 0) return {kNotACharacter, 1};
  return DecodeSequence(text, length);
}

std::size_t EncodeUtf8(char32_t code_point, char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  const std::size_t length = code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
  // Filled from the last byte back, six bits at a time, which leaves the first byte's bits in
  // `code_point`.
  for (std::size_t index = length - 1; index > 0; --index) {
    out[index] = static_cast<char>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  // The cast drops the bits above the low eight: 0xF00 shifted by 2, 3 or 4 leaves C0, E0 or F0.
  out[0] = static_cast<char>((0xF00u >> length) | code_point);
  return length;
}

// Windows' rule at the end: a sequence the end cuts short takes the rest.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::string_view rest = text.substr(offset);
    const Utf8Character character = DecodeUtf8Character(rest);
    AppendUtf16(character.code_point, out);
    // E2 41 at the end becomes a single U+FFFD here, as E2 announces three bytes and two remain;
    // Utf8PieceToUtf16 gives U+FFFD and then "A".
    const bool cut_short = rest.size() < Utf8SequenceLength(ByteAt(rest, 0));
    offset += cut_short ? rest.size() : character.length;
  }
  return out;
}

std::u16string Utf8PieceToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t offset = 0; offset < text.size();) {
    const Utf8Character character = DecodeUtf8Character(text.substr(offset));
    AppendUtf16(character.code_point, out);
    offset += character.length;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  char bytes[4];
  for (std::size_t index = 0; index < text.size();) {
    const auto [code_point, units] = CodePointAt(text, index);
    out.append(bytes, EncodeUtf8(code_point, bytes));
    index += units;
  }
  return out;
}

}  // namespace platform
