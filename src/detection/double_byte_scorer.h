#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "detection/language_model.h"

// A reading of some bytes as characters of thousands (a double-byte page's,
// or UTF-16's), priced in the language that finds it cheapest: what its
// characters outside ASCII cost, in eighths of a bit, comparable with a
// single-byte page's price of the same bytes.
struct DoubleByteReading {
  unsigned page = 0;
  const CharacterModel* language = nullptr;
  std::uint64_t cost = 0;
};

// Every double-byte page (932, 936, 949, 950, and EUC-JP's 51932) that reads
// `bytes` as characters nearly throughout, and GB18030 (54936) where they
// hold its four-byte characters. A lead byte alone or a pair the page gives
// no character costs the reading much, in proportion, and many rule the page
// out: text written in it has few, a damaged or badly joined file some. A
// last character cut short costs nothing: the bytes may end anywhere.
std::vector<DoubleByteReading> ReadAsDoubleBytePages(std::string_view bytes);

// UTF-16 without a byte order mark, little-endian (1200) or big-endian
// (1201), where each of its units is a Japanese, Chinese or Korean character
// (ideographs, kana, Hangul, their punctuation and full-width forms), as in
// such text without a line end or a space: priced like a double-byte page.
// Nothing where some unit is none of those.
std::vector<DoubleByteReading> ReadAsCjkUtf16(std::string_view bytes);

// What the Unicode characters of UTF-16 units `bytes` cost, in the order
// `page` (1200 or 1201) gives: Japanese, Chinese and Korean characters as
// their language prices them, ASCII cheaply, other letters and symbols by a
// fixed cost, and units that are no text (controls, unassigned, lone
// surrogates) dearly; and how many of these there were.
struct UnitsPrice {
  std::uint64_t cost = 0;
  std::size_t units = 0;
  std::size_t odd = 0;
};
UnitsPrice PriceUtf16(std::string_view bytes, unsigned page);
