/*
 * Builds random test texts out of a generator the caller owns, so a fixed seed repeats the same
 * texts on the same standard library. UTF-8 text is strung together from pieces, each a character,
 * a stray byte, a cut character or an invalid sequence. Nothing separates the pieces, so a cut
 * character may be completed or broken by the one after it. Byte and UTF-16 texts are drawn unit
 * by unit. Each draw advances the generator, so changing the order or number of draws changes all
 * later text.
 */
#include "random_text.h"

#include <span>
#include <string_view>

#include "platform/code_page_catalogue.h"
#include "platform/code_page_tables/double_byte_pages.h"
#include "platform/code_page_tables/recoding_tables.h"
#include "platform/code_page_tables/utf8_codec.h"

namespace {

// Invalid UTF-8 of each kind the decoder tells apart.
constexpr std::string_view kInvalidPieces[] = {
    "\x80",
    "\xBF",
    "\xC0\x80",
    "\xC1\xBF",
    "\xE0\x80\x80",
    "\xE0\x9F\xBF",
    "\xED\xA0\x80",
    "\xED\xBF\xBF",
    "\xF0\x80\x80\x80",
    "\xF0\x8F\xBF\xBF",
    "\xF4\x90\x80\x80",
    "\xF5\x80\x80\x80",
    "\xFE",
    "\xFF",
    "\xC2",
    "\xE2\x82",
    "\xF0\x9F\x98",
    "\xE0",
    "\xF4",
    "\xF8\x88\x80\x80\x80",
};

// Both ends are included, and low must not exceed high.
unsigned Pick(std::mt19937& random, unsigned low, unsigned high) {
  return std::uniform_int_distribution<unsigned>(low, high)(random);
}

std::string Encoded(char32_t code_point) {
  char bytes[4];
  return std::string(bytes, platform::EncodeUtf8(code_point, bytes));
}

// A character of a single-byte page, or one of a double-byte page's pairs
// (most of the pairs tried are characters).
char32_t CharacterOfSomePage(std::mt19937& random) {
  const auto pages = platform::RecodableCodePages();
  unsigned page = platform::kUtf8CodePage;
  // Starts at UTF-8 so that a page is drawn at least once, and draws again until the page is one
  // with tables. The last line of the function relies on this, as it uses the single-byte page
  // without testing for null.
  while (page == platform::kUtf8CodePage || platform::IsOwnCodecPage(page)) {
    page = pages[Pick(random, 0, static_cast<unsigned>(pages.size()) - 1)].number;
  }
  if (const platform::DoubleBytePage* double_byte = platform::FindDoubleBytePage(page)) {
    const char pair[2] = {static_cast<char>(Pick(random, 0x81, 0xFC)),
                          static_cast<char>(Pick(random, 0x40, 0xFC))};
    return platform::DecodeDoubleByte(*double_byte, {pair, 2}).unit;
  }
  return platform::FindSingleBytePage(page)->to_unicode[Pick(random, 0x80, 0xFF)];
}

char32_t AnyScalarValue(std::mt19937& random) {
  // Picks a range first, so that the many characters beyond the BMP don't crowd out the shorter
  // encodings; the ranges leave out the surrogates.
  switch (Pick(random, 0, 3)) {
    case 0:
      return Pick(random, 0x80, 0x7FF);
    case 1:
      return Pick(random, 0x800, 0xD7FF);
    case 2:
      return Pick(random, 0xE000, 0xFFFF);
    default:
      return Pick(random, 0x10000, 0x10FFFF);
  }
}

// A valid character with its last bytes cut off.
std::string Truncated(std::mt19937& random) {
  // The added 0 or 10000 hex makes the character three or four bytes long, so there is always
  // something to cut while at least one byte stays.
  const std::string whole = Encoded(Pick(random, 0x800, 0xD7FF) + (Pick(random, 0, 1) << 16));
  return whole.substr(0, Pick(random, 1, static_cast<unsigned>(whole.size()) - 1));
}

std::string RandomPiece(std::mt19937& random) {
  // Of ten pieces, on average three are ASCII, four are valid characters beyond it, and three are
  // stray, cut or invalid bytes.
  switch (Pick(random, 0, 9)) {
    case 0:
    case 1:
    case 2:
      return std::string(1, static_cast<char>(Pick(random, 0, 0x7F)));
    case 3:
    case 4:
      return Encoded(CharacterOfSomePage(random));
    case 5:
    case 6:
      return Encoded(AnyScalarValue(random));
    case 7:
      return std::string(1, static_cast<char>(Pick(random, 0x80, 0xFF)));
    case 8:
      return Truncated(random);
    default:
      return std::string(kInvalidPieces[Pick(random, 0, std::size(kInvalidPieces) - 1)]);
  }
}

}  // namespace

std::string RandomBytes(std::mt19937& random, std::size_t size) {
  std::string text(size, '\0');
  for (char& byte : text) byte = static_cast<char>(Pick(random, 0, 0xFF));
  return text;
}

std::string RandomUtf8(std::mt19937& random, std::size_t pieces) {
  std::string text;
  for (std::size_t piece = 0; piece < pieces; ++piece) text += RandomPiece(random);
  return text;
}

// Surrogates, paired or alone, are frequent on purpose.
std::u16string RandomUtf16(std::mt19937& random, std::size_t size) {
  std::u16string text(size, u'\0');
  for (char16_t& unit : text) {
    unit = static_cast<char16_t>(Pick(random, 0, 1) ? Pick(random, 0xD800, 0xDFFF)
                                                    : Pick(random, 0, 0xFFFF));
  }
  return text;
}
