#include "detection/unicode_ranges.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Blocks of scripts and symbols text is written in, in order. Left out: the
// C0 and C1 controls, blocks of rare scripts, surrogates, private use and the
// non-characters, which a wrong reading of bytes gives as readily as any.
constexpr Range kTextRanges[] = {
    {0x0009, 0x000A}, {0x000C, 0x000D},   {0x0020, 0x007E}, {0x00A0, 0x058F}, {0x0591, 0x05F4},
    {0x0600, 0x06FF}, {0x0900, 0x097F},   {0x0E01, 0x0E5B}, {0x10A0, 0x10FF}, {0x1100, 0x11FF},
    {0x1E00, 0x1FFF}, {0x2000, 0x2027},   {0x2030, 0x205E}, {0x2070, 0x209F}, {0x20A0, 0x20C0},
    {0x2100, 0x23FF}, {0x2460, 0x27BF},   {0x2E80, 0x2FDF}, {0x3000, 0x303F}, {0x3041, 0x30FF},
    {0x3105, 0x312F}, {0x3131, 0x318E},   {0x3190, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFB00, 0xFDFF}, {0xFE30, 0xFE6F}, {0xFE70, 0xFEFF},
    {0xFF01, 0xFFEF}, {0x20000, 0x2FA1F},
};

constexpr Range kCjkRanges[] = {
    {0x3000, 0x303F}, {0x3041, 0x30FF}, {0x3131, 0x318E}, {0x4E00, 0x9FFF},
    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF01, 0xFFEF},
};

template <std::size_t size>
bool InRanges(const Range (&ranges)[size], char32_t code_point) {
  const Range* after =
      std::upper_bound(std::begin(ranges), std::end(ranges), code_point,
                       [](char32_t wanted, const Range& range) { return wanted < range.first; });
  return after != std::begin(ranges) && code_point <= std::prev(after)->last;
}

}  // namespace

bool IsTextCharacter(char32_t code_point) { return InRanges(kTextRanges, code_point); }

bool IsCjkCharacter(char32_t code_point) { return InRanges(kCjkRanges, code_point); }

bool IsNoCharacter(char32_t code_point) {
  return (code_point >= 0x80 && code_point <= 0x9F) ||
         (code_point >= 0xE000 && code_point <= 0xF8FF) || code_point == 0xFFFD;
}
