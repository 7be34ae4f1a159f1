#include <cstdlib>

#include "platform/code_page.h"
#include "platform/code_page_tables/code_page_tables.h"

namespace platform {
namespace {

// The locale that decides character types, by the POSIX order of precedence.
std::string_view CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Like Windows, the pages are the system's and are settled once per process.
const CodePageTable* SystemTable() {
  static const CodePageTable* const table = FindCodePageTable(SystemCodePages());
  return table;
}

void TranslateWith(const unsigned char (&table)[256], char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
  }
}

}  // namespace

CodePagePair SystemCodePages() {
  static const CodePagePair pair = CodePagesForLocale(CharacterLocaleName());
  return pair;
}

void OemToAnsiInPlace(char* bytes, std::size_t count) {
  if (const CodePageTable* table = SystemTable()) TranslateWith(table->oem_to_ansi, bytes, count);
}

void AnsiToOemInPlace(char* bytes, std::size_t count) {
  if (const CodePageTable* table = SystemTable()) TranslateWith(table->ansi_to_oem, bytes, count);
}

}  // namespace platform
