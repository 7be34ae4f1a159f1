/*
 * Turns UTF-16 text into the bytes of a code page and back. Encode and Decode choose by page
 * number, trying the recoder's own codecs first, then the double-byte tables, then the single-byte
 * ones; a page found in none of them gives an empty result. Decode handles UTF-8, UTF-16 and
 * UTF-32 ahead of these, while the encoding side has separate functions for them. Inverse tables
 * are built anew in each call, so no state is shared between calls.
 */
#include "detection_test_text.h"

#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/double_byte_pages.h"
#include "platform/code_page_tables/own_codecs.h"
#include "platform/code_page_tables/recoding_tables.h"

namespace {

std::string EncodeDoubleByte(const std::u16string& text, const platform::DoubleBytePage& page) {
  platform::DoubleByteCodeTable from_unicode;
  platform::FillFromUnicode(page, from_unicode);
  std::string bytes;
  for (char16_t unit : text) {
    char code[2];
    // WriteCode returns how many bytes it wrote, and only those are appended, so one-byte and
    // two-byte characters can mix.
    bytes.append(code, platform::WriteCode(from_unicode[unit], code));
  }
  return bytes;
}

std::u16string DecodeDoubleByte(const std::string& bytes, const platform::DoubleBytePage& page) {
  std::u16string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const platform::DoubleByteCharacter character =
        platform::DecodeDoubleByte(page, std::string_view(bytes).substr(at));
    // An invalid sequence becomes U+FFFD, and decoding goes on after the length the decoder gave
    // it.
    text += character.valid ? character.unit : u'\uFFFD';
    at += character.length;
  }
  return text;
}

// Big-endian units of `width` bytes, or little-endian.
std::string Units(const std::u16string& text, std::size_t width, bool big_endian) {
  std::string bytes;
  for (char16_t unit : text) {
    // Starts as zeros, so at width 4 the upper two bytes stay zero: U+041F is 00 00 04 1F
    // big-endian and 1F 04 00 00 little-endian.
    std::string one(width, '\0');
    one[big_endian ? width - 1 : 0] = static_cast<char>(unit & 0xFF);
    one[big_endian ? width - 2 : 1] = static_cast<char>(unit >> 8);
    bytes += one;
  }
  return bytes;
}

std::u16string FromUnits(const std::string& bytes, std::size_t width, bool big_endian) {
  std::u16string text;
  // Bytes at the end too few for a whole unit are left out: five bytes at width 2 give two units.
  for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
    const auto low = static_cast<unsigned char>(bytes[big_endian ? at + width - 1 : at]);
    const auto high = static_cast<unsigned char>(bytes[big_endian ? at + width - 2 : at + 1]);
    text += static_cast<char16_t>(high << 8 | low);
  }
  return text;
}

// Above U+FFFF a code point takes a surrogate pair: for U+1F600 the rest after 0x10000 is 0xF600,
// whose upper part 0x3D gives 0xD83D and whose low ten bits 0x200 give 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(char32_t code, std::u16string& text) {
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
    return;
  }
  text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
  text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
}

// The pages the recoder decodes and encodes itself: EUC-JP, GB18030,
// ISO-2022-JP, whose text ends in ASCII.
std::string EncodeOwn(const std::u16string& text, const platform::OwnCodec& codec) {
  const std::string utf8 = EncodeUtf8(text);
  // Room for the largest growth of each UTF-8 byte, and 16 bytes more for what EndLine writes,
  // which is needed even when the text is empty.
  std::vector<char> out(utf8.size() * platform::CodePageRecoder::kMaxBytesPerByte + 16);
  platform::ShiftState state;
  std::size_t written = codec.EncodeFromUtf8(utf8, out.data(), state);
  // Must come last and with the same state, as it closes whatever shift the text left open.
  written += codec.EndLine(state, out.data() + written);
  return std::string(out.data(), written);
}

std::u16string DecodeOwn(const std::string& bytes, const platform::OwnCodec& codec) {
  std::u16string text;
  // Lives across the whole loop, because a shift met in one call governs how later bytes are read.
  unsigned char mode = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const platform::OwnCharacter character = codec.Decode(std::string_view(bytes).substr(at), mode);
    at += character.length;
    // Bytes that yield no character still move the position on but add nothing to the text.
    if (character.code_point != platform::kNoCharacter)
      AppendCodePoint(character.valid ? character.code_point : U'\uFFFD', text);
  }
  return text;
}

std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    // The mask strips the length bits of the first byte. For D0 9F the length is 2 and the mask
    // 0x1F, leaving 0x10; the next byte adds 0x1F, which makes U+041F.
    char32_t code = length == 1 ? char32_t{first} : char32_t{first} & (0x7Fu >> length);
    // The second condition keeps a character cut off at the end of the bytes from being read past
    // them.
    for (std::size_t k = 1; k < length && at + k < bytes.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
    text += static_cast<char16_t>(code);
    at += length;
  }
  return text;
}

}  // namespace

std::string Encode(const std::u16string& text, unsigned page) {
  if (platform::IsOwnCodecPage(page)) return EncodeOwn(text, *platform::OwnCodecOf(page));
  if (const platform::DoubleBytePage* double_byte = platform::FindDoubleBytePage(page))
    return EncodeDoubleByte(text, *double_byte);
  const platform::SingleBytePage* table = platform::FindSingleBytePage(page);
  if (table == nullptr) return {};
  platform::FromUnicodeTable from_unicode;
  platform::FillFromUnicode(*table, from_unicode);
  std::string bytes;
  for (char16_t unit : text) bytes += static_cast<char>(from_unicode[unit]);
  return bytes;
}

std::u16string Decode(const std::string& bytes, unsigned page) {
  switch (page) {
    case 0:
      return {};
    case 65001:
      return DecodeUtf8(bytes);
    case 1200:
    case 1201:
      // The odd page number of each pair is the big-endian one.
      return FromUnits(bytes, 2, page == 1201);
    case 12000:
    case 12001:
      return FromUnits(bytes, 4, page == 12001);
    default:
      break;
  }
  if (platform::IsOwnCodecPage(page)) return DecodeOwn(bytes, *platform::OwnCodecOf(page));
  if (const platform::DoubleBytePage* double_byte = platform::FindDoubleBytePage(page))
    return DecodeDoubleByte(bytes, *double_byte);
  const platform::SingleBytePage* table = platform::FindSingleBytePage(page);
  if (table == nullptr) return {};
  std::u16string text;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // Bytes below 0x80 are taken as ASCII without a look at the table.
    text += value < 0x80 ? static_cast<char16_t>(value) : table->to_unicode[value];
  }
  return text;
}

std::string EncodeUtf8(const std::u16string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size()) {
      // Joins a surrogate pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600, written below as F0 9F 98 80.
      const char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[++at] - 0xDC00u);
      bytes += static_cast<char>(0xF0 | code >> 18);
      bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
      // Two bytes hold eleven bits: U+041F splits into 0x10 and 0x1F and becomes D0 9F.
      bytes += static_cast<char>(0xC0 | unit >> 6);
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | unit >> 12);
      bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

// No byte order mark is added; a caller that wants one puts U+FEFF in the text.
std::string EncodeUtf16(const std::u16string& text, bool big_endian) {
  return Units(text, 2, big_endian);
}

std::string EncodeUtf32(const std::u16string& text, bool big_endian) {
  return Units(text, 4, big_endian);
}
