#pragma once

#include <string_view>

#include "platform/code_page.h"

namespace platform {

// What Windows' OemToCharBuffA and CharToOemBuffA do to every byte value under
// one pair of code pages, characters without a counterpart included.
struct CodePageTable {
  CodePagePair pair;
  unsigned char oem_to_ansi[256];
  unsigned char ansi_to_oem[256];
};

// The table for `pair`, or nullptr when the pair translates nothing (the
// double-byte pages, which serve as both OEM and ANSI page).
const CodePageTable* FindCodePageTable(CodePagePair pair);

// The pair Windows (and Wine) take for a POSIX locale name such as
// "ru_RU.UTF-8"; "", "C" and "POSIX" give 437/1252.
CodePagePair CodePagesForLocale(std::string_view locale_name);

}  // namespace platform
