#include <cstdlib>
#include <cstring>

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

void TranslateWith(const unsigned char (&table)[256], const char* from, char* to,
                   std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = static_cast<char>(table[static_cast<unsigned char>(from[i])]);
  }
}

// A pair without a table translates nothing: the bytes arrive as they are.
void Copy(const char* from, char* to, std::size_t count) {
  if (from != to && count > 0) std::memcpy(to, from, count);
}

}  // namespace

CodePagePair SystemCodePages() {
  static const CodePagePair pair = CodePagesForLocale(CharacterLocaleName());
  return pair;
}

void TranslateOemToAnsi(const char* from, char* to, std::size_t count) {
  if (const CodePageTable* table = SystemTable()) {
    TranslateWith(table->oem_to_ansi, from, to, count);
  } else {
    Copy(from, to, count);
  }
}

void TranslateAnsiToOem(const char* from, char* to, std::size_t count) {
  if (const CodePageTable* table = SystemTable()) {
    TranslateWith(table->ansi_to_oem, from, to, count);
  } else {
    Copy(from, to, count);
  }
}

// The pages with two-byte characters have no table here and translate
// nothing, so cutting a character in two changes no byte.
std::size_t WholeOemCharacters(const char*, std::size_t count) { return count; }
std::size_t WholeAnsiCharacters(const char*, std::size_t count) { return count; }

}  // namespace platform
