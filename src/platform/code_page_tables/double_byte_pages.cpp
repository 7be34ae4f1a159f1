/*
 * Finds a double-byte page's generated tables by number and builds the reverse table, from UTF-16
 * unit to code, that encoding looks codes up in.
 */
#include "platform/code_page_tables/double_byte_pages.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

#include "platform/code_page_tables/double_byte_tables.inc"

}  // namespace

const DoubleBytePage* FindDoubleBytePage(unsigned number) {
  const auto* found =
      std::find_if(std::begin(kDoubleBytePages), std::end(kDoubleBytePages),
                   [number](const DoubleBytePage& page) { return page.number == number; });
  return found != std::end(kDoubleBytePages) ? found : nullptr;
}

// Inverting the decoding with the lowest code of each unit winning, then the
// units Windows encodes otherwise: the generator lists exactly those.
void FillFromUnicode(const DoubleBytePage& page, DoubleByteCodeTable& table) {
  // Units that nothing below writes keep the default code.
  table.fill(page.default_code);
  for (unsigned lead = 0xFF; lead >= 0x80; --lead) {
    if (!IsLeadByte(page, static_cast<unsigned char>(lead))) continue;
    for (unsigned column = page.trail_count; column-- > 0;) {
      // With a first_trail of 0x40, lead 0x81 and column 2 stand for code 0x8142.
      const char16_t unit = page.rows[page.row_of_lead[lead - 0x80] * page.trail_count + column];
      if (unit != 0)
        table[unit] = static_cast<unsigned short>(lead << 8 | (page.first_trail + column));
    }
  }
  // Runs after the pairs, so that a character's one-byte code replaces a two-byte one. Lead bytes
  // are left out, as their entry in `single` is just the default unit.
  for (unsigned byte = 256; byte-- > 0;) {
    if (!IsLeadByte(page, static_cast<unsigned char>(byte)))
      table[page.single[byte]] = static_cast<unsigned short>(byte);
  }
  for (const UnitCode& otherwise : page.encoded_otherwise) table[otherwise.unit] = otherwise.code;
}

}  // namespace platform
