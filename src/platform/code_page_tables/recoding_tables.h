#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace platform {

// UTF-16 units first_unit .. first_unit + count - 1 become the bytes
// first_byte .. first_byte + count - 1.
struct UnitRun {
  char16_t first_unit;
  unsigned short count;
  unsigned char first_byte;
};

// What Windows' MultiByteToWideChar(page, 0) and WideCharToMultiByte(page, 0)
// do to each byte and each UTF-16 unit of a single-byte page, alone.
struct SingleBytePage {
  unsigned number;
  unsigned char default_byte;  // what a unit without counterpart or best fit becomes
  char16_t to_unicode[256];
  std::span<const UnitRun> from_unicode;  // sorted; every other unit becomes default_byte
};

// The recodable single-byte page `number`, or nullptr (UTF-8, or no such page).
const SingleBytePage* FindSingleBytePage(unsigned number);

// The byte each UTF-16 unit becomes, best fit and default character included.
using FromUnicodeTable = std::array<unsigned char, 0x10000>;
void FillFromUnicode(const SingleBytePage& page, FromUnicodeTable& table);

}  // namespace platform
