#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The tables generate-own-codec-tables.py takes from Python's codecs.

// From `linear` on, GB18030's four-byte codes in the BMP stand for
// consecutive code points from `code_point` on, up to the next run's code.
struct Gb18030Run {
  unsigned short linear;
  char16_t code_point;
};

// A character the encoder writes otherwise than inverting the decoding says.
struct CodeOfUnit {
  char16_t unit;
  std::uint32_t code;  // the bytes, the first the most significant
};

inline constexpr std::uint32_t kNoCode = 0xFFFFFFFF;

struct Gb18030Tables {
  const char16_t (*pairs)[190];  // lead bytes 81..FE; trails 40..7E, 80..FE; 0 for none
  std::span<const Gb18030Run> four_byte_runs;
  unsigned four_byte_bmp_codes;  // linear codes below this are in the BMP
  std::span<const CodeOfUnit> encoded_otherwise;
};
const Gb18030Tables& Gb18030TablesOf();

struct EucJpTables {
  const char16_t (*jis_x0208)[94];  // rows and cells from A1; 0 for none
  const char16_t (*jis_x0212)[94];
  std::span<const CodeOfUnit> encoded_otherwise;
};
const EucJpTables& EucJpTablesOf();

// The full-width form of each half-width katakana, U+FF61 to U+FF9F.
std::span<const char16_t, 63> FullWidthKana();

}  // namespace platform
