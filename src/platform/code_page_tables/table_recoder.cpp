#include "platform/code_page_tables/table_recoder.h"

#include <algorithm>
#include <cstring>

#include "platform/code_page_tables/utf8_codec.h"

namespace platform {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSupplementary(char32_t code_point) { return code_point >= 0x10000; }

char16_t HighSurrogate(char32_t code_point) {
  return static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
}

char16_t LowSurrogate(char32_t code_point) {
  return static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
}

}  // namespace

TableRecoder::TableRecoder(unsigned from_page, unsigned to_page)
    : from_(FindSingleBytePage(from_page)), to_(FindSingleBytePage(to_page)) {
  if (to_ != nullptr) {
    from_unicode_ = std::make_unique<FromUnicodeTable>();
    FillFromUnicode(*to_, *from_unicode_);
  }
  if (from_ != nullptr) PrepareByteForms();
}

void TableRecoder::PrepareByteForms() {
  for (unsigned byte = 0; byte < 256; ++byte) {
    ByteForm& form = byte_forms_[byte];
    const char16_t character = from_->to_unicode[byte];
    form.length = static_cast<unsigned char>(EncodeCodePoint(character, form.bytes));
    form.exact = ArrivesExactly(character);
  }
}

// A supplementary character is two UTF-16 units, and a single-byte page
// takes each alone: the default character twice.
std::size_t TableRecoder::EncodeCodePoint(char32_t code_point, char* out) const {
  if (to_ == nullptr) return EncodeUtf8(code_point, out);
  if (!IsSupplementary(code_point)) {
    out[0] = static_cast<char>((*from_unicode_)[code_point]);
    return 1;
  }
  out[0] = static_cast<char>((*from_unicode_)[HighSurrogate(code_point)]);
  out[1] = static_cast<char>((*from_unicode_)[LowSurrogate(code_point)]);
  return 2;
}

bool TableRecoder::ArrivesExactly(char32_t code_point) const {
  if (to_ == nullptr) return true;
  if (IsSupplementary(code_point)) return false;
  return to_->to_unicode[(*from_unicode_)[code_point]] == code_point;
}

std::size_t TableRecoder::Recode(std::string_view text, char* out) const {
  return from_ != nullptr ? RecodeSingleByteSource(text, out) : RecodeUtf8Source(text, out);
}

// Each form is copied whole, as three bytes: `out` has room for three a byte.
std::size_t TableRecoder::RecodeSingleByteSource(std::string_view text, char* out) const {
  char* const start = out;
  if (to_ != nullptr) {
    for (char byte : text) *out++ = byte_forms_[static_cast<unsigned char>(byte)].bytes[0];
    return text.size();
  }
  for (char byte : text) {
    const ByteForm& form = byte_forms_[static_cast<unsigned char>(byte)];
    std::memcpy(out, form.bytes, 3);
    out += form.length;
  }
  return static_cast<std::size_t>(out - start);
}

// ASCII, most of the bytes of most text, is one byte in any of the pages and
// goes without the decoder.
std::size_t TableRecoder::RecodeUtf8Source(std::string_view text, char* out) const {
  char* const start = out;
  for (std::size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      *out++ = static_cast<char>(to_ != nullptr ? (*from_unicode_)[byte] : byte);
      ++offset;
      continue;
    }
    const Utf8Character character = DecodeUtf8Character(text.substr(offset));
    const bool valid = character.code_point != kNotACharacter;
    out += EncodeCodePoint(valid ? character.code_point : kReplacementCharacter, out);
    offset += character.length;
  }
  return static_cast<std::size_t>(out - start);
}

std::optional<InexactCharacter> TableRecoder::FirstInexact(std::string_view text) const {
  if (from_ == nullptr) return FirstInexactUtf8(text);
  const auto* found = std::find_if(text.begin(), text.end(), [this](char byte) {
    return !byte_forms_[static_cast<unsigned char>(byte)].exact;
  });
  if (found == text.end()) return std::nullopt;
  const auto byte = static_cast<unsigned char>(*found);
  return InexactCharacter{static_cast<std::size_t>(found - text.begin()), 1,
                          from_->to_unicode[byte]};
}

std::optional<InexactCharacter> TableRecoder::FirstInexactUtf8(std::string_view text) const {
  for (std::size_t offset = 0; offset < text.size();) {
    const Utf8Character character = DecodeUtf8Character(text.substr(offset));
    if (character.code_point == kNotACharacter || !ArrivesExactly(character.code_point)) {
      return InexactCharacter{offset, character.length, character.code_point};
    }
    offset += character.length;
  }
  return std::nullopt;
}

}  // namespace platform
