#include "detection/unicode_units.h"

#include <cstddef>
#include <cstdint>

#include "detection/double_byte_scorer.h"
#include "detection/text_detection.h"
#include "detection/unicode_ranges.h"

namespace {

unsigned char ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

char32_t Utf32UnitAt(std::string_view bytes, std::size_t at, bool big_endian) {
  char32_t unit = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t index = big_endian ? at + k : at + 3 - k;
    unit = unit << 8 | ByteAt(bytes, index);
  }
  return unit;
}

// Reads as text but for one unit in twenty at most, and has four units at
// least: fewer read as text by chance.
bool MostlyText(std::size_t units, std::size_t odd) { return units >= 4 && odd * 20 <= units; }

bool IsUtf32(std::string_view bytes, bool big_endian) {
  std::size_t units = 0, odd = 0;
  for (std::size_t at = 0; at + 3 < bytes.size(); at += 4, ++units)
    odd += !IsTextCharacter(Utf32UnitAt(bytes, at, big_endian));
  return MostlyText(units, odd);
}

}  // namespace

unsigned Utf32MarkPageOf(std::string_view bytes) {
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return kUtf32LeCodePage;
  if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return kUtf32BeCodePage;
  return 0;
}

// The most a unit of UTF-16 told by its shape may cost on average, in
// eighths of a bit: as much as a letter of a language's own script, or a
// common Japanese, Chinese or Korean character. Pairs of bytes that are not
// text read as units of every kind, rare ideographs among them.
constexpr std::uint64_t kMostCostPerUnit = 128;

// Of UTF-16's two orders the cheaper reading, if it reads as text.
unsigned UnmarkedUnicodePage(std::string_view bytes) {
  if (IsUtf32(bytes, false)) return kUtf32LeCodePage;
  if (IsUtf32(bytes, true)) return kUtf32BeCodePage;
  const UnitsPrice little = PriceUtf16(bytes, kUtf16LeCodePage);
  const UnitsPrice big = PriceUtf16(bytes, kUtf16BeCodePage);
  const bool little_wins = little.cost <= big.cost;
  const UnitsPrice& best = little_wins ? little : big;
  if (!MostlyText(best.units, best.odd) || best.cost > best.units * kMostCostPerUnit) return 0;
  return little_wins ? kUtf16LeCodePage : kUtf16BeCodePage;
}
