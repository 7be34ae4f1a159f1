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
    : from_(FindSingleBytePage(from_page)),
      to_(FindSingleBytePage(to_page)),
      from_double_(FindDoubleBytePage(from_page)),
      to_double_(FindDoubleBytePage(to_page)) {
  if (to_ != nullptr) {
    from_unicode_ = std::make_unique<FromUnicodeTable>();
    FillFromUnicode(*to_, *from_unicode_);
  }
  if (to_double_ != nullptr) {
    to_double_codes_ = std::make_unique<DoubleByteCodeTable>();
    FillFromUnicode(*to_double_, *to_double_codes_);
  }
  PrepareByteForms();
}

// The form of each byte that is a character alone: every byte of a
// single-byte page, ASCII on UTF-8 and on the double-byte pages.
void TableRecoder::PrepareByteForms() {
  const unsigned alone = from_ != nullptr ? 256 : 0x80;
  for (unsigned byte = 0; byte < alone; ++byte) {
    ByteForm& form = byte_forms_[byte];
    const char source_byte = static_cast<char>(byte);
    const char32_t character = CharacterAt({&source_byte, 1}).code_point;
    form.length = static_cast<unsigned char>(EncodeCodePoint(character, form.bytes));
    form.exact = ArrivesExactly(character);
  }
}

// Invalid UTF-8 and bytes of a double-byte page that make no character
// decode to a character all the same: U+FFFD, or the page's own choice.
TableRecoder::SourceCharacter TableRecoder::CharacterAt(std::string_view text) const {
  if (from_ != nullptr) return {from_->to_unicode[static_cast<unsigned char>(text[0])], 1, true};
  if (from_double_ != nullptr) {
    const DoubleByteCharacter character = DecodeDoubleByte(*from_double_, text);
    return {character.unit, character.length, character.valid};
  }
  const Utf8Character character = DecodeUtf8Character(text);
  const bool valid = character.code_point != kNotACharacter;
  return {valid ? character.code_point : kReplacementCharacter, character.length, valid};
}

std::size_t TableRecoder::EncodeUnit(char16_t unit, char* out) const {
  if (to_double_ != nullptr) return WriteCode((*to_double_codes_)[unit], out);
  out[0] = static_cast<char>((*from_unicode_)[unit]);
  return 1;
}

// A supplementary character is two UTF-16 units, and an 8-bit page takes
// each alone: the default character twice.
std::size_t TableRecoder::EncodeCodePoint(char32_t code_point, char* out) const {
  if (to_ == nullptr && to_double_ == nullptr) return EncodeUtf8(code_point, out);
  if (!IsSupplementary(code_point)) return EncodeUnit(static_cast<char16_t>(code_point), out);
  const std::size_t high = EncodeUnit(HighSurrogate(code_point), out);
  return high + EncodeUnit(LowSurrogate(code_point), out + high);
}

// A code of one byte that is a lead byte stands at the text's end alone.
char16_t TableRecoder::TargetUnitOf(unsigned short code) const {
  char bytes[2] = {};
  const std::size_t length = WriteCode(code, bytes);
  return DecodeDoubleByte(*to_double_, {bytes, length}).unit;
}

bool TableRecoder::ArrivesExactly(char32_t code_point) const {
  if (to_ == nullptr && to_double_ == nullptr) return true;
  if (IsSupplementary(code_point)) return false;
  if (to_double_ != nullptr) return TargetUnitOf((*to_double_codes_)[code_point]) == code_point;
  return to_->to_unicode[(*from_unicode_)[code_point]] == code_point;
}

std::size_t TableRecoder::Recode(std::string_view text, char* out) const {
  return from_ != nullptr ? RecodeSingleByteSource(text, out) : RecodeCharacters(text, out);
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

// ASCII, most of the bytes of most text, is one byte in UTF-8 and one
// character in every double-byte page: its forms are ready, as three bytes.
std::size_t TableRecoder::RecodeCharacters(std::string_view text, char* out) const {
  char* const start = out;
  for (std::size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      std::memcpy(out, byte_forms_[byte].bytes, 3);
      out += byte_forms_[byte].length;
      ++offset;
      continue;
    }
    const SourceCharacter character = CharacterAt(text.substr(offset));
    out += EncodeCodePoint(character.code_point, out);
    offset += character.length;
  }
  return static_cast<std::size_t>(out - start);
}

std::optional<InexactCharacter> TableRecoder::FirstInexact(std::string_view text) const {
  if (from_ != nullptr) {
    const auto* found = std::find_if(text.begin(), text.end(), [this](char byte) {
      return !byte_forms_[static_cast<unsigned char>(byte)].exact;
    });
    if (found == text.end()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(*found);
    return InexactCharacter{static_cast<std::size_t>(found - text.begin()), 1,
                            from_->to_unicode[byte]};
  }
  for (std::size_t offset = 0; offset < text.size();) {
    const SourceCharacter character = CharacterAt(text.substr(offset));
    if (!character.valid) return InexactCharacter{offset, character.length, kNotACharacter};
    if (!ArrivesExactly(character.code_point)) {
      return InexactCharacter{offset, character.length, character.code_point};
    }
    offset += character.length;
  }
  return std::nullopt;
}

}  // namespace platform
