#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

// A UTF-16 unit and the code Windows gives it, where inverting the decoding
// gives another: a best fit, or one of several codes of one character. A code
// above 0xFF is a lead byte, then a trail byte.
struct UnitCode {
  char16_t unit;
  unsigned short code;
};

// What Windows' MultiByteToWideChar(page, 0) and WideCharToMultiByte(page, 0)
// do on a double-byte page (932, 936, 949, 950): the characters of one byte,
// those of a lead byte and a trail byte, and every UTF-16 unit's code.
struct DoubleBytePage {
  unsigned number;
  unsigned short default_code;        // what a unit without counterpart or best fit becomes
  char16_t default_unit;              // what a lead byte that makes no character becomes
  unsigned char first_trail;          // the rows' first trail byte
  unsigned char trail_count;          // how many trail bytes a row holds
  char16_t single[256];               // each byte alone; a lead byte alone is default_unit
  unsigned char no_character[32];     // a bit for each byte that is no character alone
  const unsigned short* row_of_lead;  // for bytes 0x80..0xFF; kNotALead for the others
  const char16_t* rows;               // trail_count units a row, 0 where no character
  std::span<const UnitCode> encoded_otherwise;  // sorted by unit
};

inline constexpr unsigned short kNotALead = 0xFFFF;

// The recodable double-byte page `number`, or nullptr.
const DoubleBytePage* FindDoubleBytePage(unsigned number);

inline bool IsLeadByte(const DoubleBytePage& page, unsigned char byte) {
  return byte >= 0x80 && page.row_of_lead[byte - 0x80] != kNotALead;
}

// One character at the start of some text: a lead byte and any byte but NUL
// after it are one, the default unit where the page gives them none; a lead
// byte before NUL or at the text's end is the default unit alone. That is how
// Windows (as Wine has it) decodes, whatever the trail byte.
struct DoubleByteCharacter {
  char16_t unit;
  unsigned char length;
  bool valid;  // false for a lead byte alone, a pair or byte that is no character
};
// Inline: it is most of the work of recoding from a double-byte page.
inline DoubleByteCharacter DecodeDoubleByte(const DoubleBytePage& page, std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (!IsLeadByte(page, first)) {
    const bool valid = (page.no_character[first / 8] & (1u << (first % 8))) == 0;
    return {page.single[first], 1, valid};
  }
  if (text.size() < 2 || text[1] == '\0') return {page.default_unit, 1, false};
  const auto trail = static_cast<unsigned char>(text[1]);
  const unsigned column = static_cast<unsigned>(trail) - page.first_trail;
  const char16_t unit = trail < page.first_trail || column >= page.trail_count
                            ? char16_t{0}
                            : page.rows[page.row_of_lead[first - 0x80] * page.trail_count + column];
  return unit != 0 ? DoubleByteCharacter{unit, 2, true}
                   : DoubleByteCharacter{page.default_unit, 2, false};
}

// The code of each UTF-16 unit, best fit and default character included.
using DoubleByteCodeTable = std::array<unsigned short, 0x10000>;
void FillFromUnicode(const DoubleBytePage& page, DoubleByteCodeTable& table);

// Writes `code` as one or two bytes to `out`; returns how many.
inline std::size_t WriteCode(unsigned short code, char* out) {
  if (code <= 0xFF) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  out[0] = static_cast<char>(code >> 8);
  out[1] = static_cast<char>(code & 0xFF);
  return 2;
}

}  // namespace platform
