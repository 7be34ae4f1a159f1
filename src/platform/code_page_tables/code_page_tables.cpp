#include "platform/code_page_tables/code_page_tables.h"

namespace platform {
namespace {

// Read off Wine's OemToCharBuffA and CharToOemBuffA one byte at a time; the
// double-byte pages and UTF-8 have no entry, as a byte of theirs does not
// translate alone.
constexpr CodePageTable kTables[] = {
#include "platform/code_page_tables/code_page_tables.inc"
};

}  // namespace

const CodePageTable* FindCodePageTable(CodePagePair pair) {
  for (const CodePageTable& table : kTables) {
    if (table.pair.oem == pair.oem && table.pair.ansi == pair.ansi) return &table;
  }
  return nullptr;
}

}  // namespace platform
