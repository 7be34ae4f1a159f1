#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "detection/language_model.h"

// A double-byte page's reading of some bytes, priced in the language that
// finds it cheapest: what its characters outside ASCII cost, in eighths of a
// bit, comparable with a single-byte page's price of the same bytes.
struct DoubleByteReading {
  unsigned page = 0;
  const CharacterModel* language = nullptr;
  std::uint64_t cost = 0;
};

// Every double-byte page (932, 936, 949, 950) that reads `bytes` as
// characters throughout. A lead byte alone or a pair the page gives no
// character rules a page out: text written in it has none. Where
// `may_be_cut`, as a sample of a longer file may be, a lead byte at the very
// end is no fault.
std::vector<DoubleByteReading> ReadAsDoubleBytePages(std::string_view bytes, bool may_be_cut);
