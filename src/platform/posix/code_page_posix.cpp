/*
 * Translates bytes between the OEM and the ANSI code page that go with the process's locale. The
 * locale's name gives a pair of pages, and the pair gives two single-byte tables, two double-byte
 * translations or neither; the public functions use what there is and otherwise leave the bytes as
 * they are. The pair and both sets of translations are function-local statics, made at first use
 * and shared by every caller, so a later change of the environment has no effect on them.
 */
#include <cstdlib>
#include <cstring>

#include "platform/byte_table.h"
#include "platform/code_page.h"
#include "platform/code_page_catalogue.h"
#include "platform/code_page_tables/code_page_tables.h"
#include "platform/code_page_tables/double_byte_translation.h"

namespace platform {
namespace {

// The locale that decides character types, by the POSIX order of precedence.
std::string_view CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset: with LC_ALL empty, LC_CTYPE missing and LANG set to
    // "ja_JP", the answer is "ja_JP". The view points into the environment's own storage, so it
    // must be used before a variable is changed.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

struct Translations {
  explicit Translations(const CodePageTable& table)
      : oem_to_ansi(table.oem_to_ansi), ansi_to_oem(table.ansi_to_oem) {}
  ByteTable oem_to_ansi;
  ByteTable ansi_to_oem;
};

// Like Windows, the pages are the system's and are settled once per process;
// nullptr when the pair translates nothing. Prepared once and kept to the end.
const Translations* MakeSystemTranslations() {
  const CodePageTable* table = FindCodePageTable(SystemCodePages());
  return table != nullptr ? new Translations(*table) : nullptr;
}

const Translations* SystemTranslations() {
  // The language makes a local static once even when threads race for it, and a nullptr is
  // remembered as well as a table. The object is never deleted, which keeps the pointers from
  // OemToAnsiTable and AnsiToOemTable valid to the end.
  static const Translations* const translations = MakeSystemTranslations();
  return translations;
}

// On a Japanese, Chinese or Korean system both pages are the same double-byte
// page, and translating still changes what is no character of it.
struct DoubleByteTranslations {
  explicit DoubleByteTranslations(CodePagePair pair)
      : oem_to_ansi(pair.oem, pair.ansi), ansi_to_oem(pair.ansi, pair.oem) {}
  DoubleByteTranslation oem_to_ansi;
  DoubleByteTranslation ansi_to_oem;
};

const DoubleByteTranslations* MakeDoubleByteTranslations() {
  const CodePagePair pair = SystemCodePages();
  // One single-byte page in the pair is enough to give nullptr here.
  if (!IsDoubleBytePage(pair.oem) || !IsDoubleBytePage(pair.ansi)) return nullptr;
  return new DoubleByteTranslations(pair);
}

const DoubleByteTranslations* SystemDoubleByteTranslations() {
  static const DoubleByteTranslations* const translations = MakeDoubleByteTranslations();
  return translations;
}

// A pair without a table translates nothing: the bytes arrive as they are.
void Copy(const char* from, char* to, std::size_t count) {
  // memcpy must not get overlapping ranges, so translating in place skips it.
  if (from != to && count > 0) std::memcpy(to, from, count);
}

// Copies what comes before the first `stop` and returns its length; the stop itself is not copied.
// For "ab;cd" with count 5 and stop ';' that is 2, and with no stop in the text it is 5.
std::size_t CopyUntil(const char* from, char* to, std::size_t count, char stop) {
  const void* found = std::memchr(from, stop, count);
  std::size_t before =
      found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - from) : count;
  Copy(from, to, before);
  return before;
}

}  // namespace

CodePagePair SystemCodePages() {
  static const CodePagePair pair = CodePagesForLocale(CharacterLocaleName());
  return pair;
}

void TranslateOemToAnsi(const char* from, char* to, std::size_t count) {
  if (const Translations* translations = SystemTranslations()) {
    translations->oem_to_ansi.Translate(from, to, count);
  } else if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    double_byte->oem_to_ansi.Translate(from, to, count);
  } else {
    Copy(from, to, count);
  }
}

void TranslateAnsiToOem(const char* from, char* to, std::size_t count) {
  if (const Translations* translations = SystemTranslations()) {
    translations->ansi_to_oem.Translate(from, to, count);
  } else if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    double_byte->ansi_to_oem.Translate(from, to, count);
  } else {
    Copy(from, to, count);
  }
}

std::size_t TranslateOemToAnsiUntil(const char* from, char* to, std::size_t count, char stop) {
  if (const Translations* translations = SystemTranslations()) {
    return translations->oem_to_ansi.TranslateUntil(from, to, count, stop);
  }
  // The stop is looked for among the bytes as they were before translation. Copying first lets the
  // translation then run in place on `to`, over the `before` bytes and no further.
  const std::size_t before = CopyUntil(from, to, count, stop);
  if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    double_byte->oem_to_ansi.Translate(to, to, before);
  }
  return before;
}

std::size_t TranslateAnsiToOemUntil(const char* from, char* to, std::size_t count, char stop) {
  if (const Translations* translations = SystemTranslations()) {
    return translations->ansi_to_oem.TranslateUntil(from, to, count, stop);
  }
  const std::size_t before = CopyUntil(from, to, count, stop);
  if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    double_byte->ansi_to_oem.Translate(to, to, before);
  }
  return before;
}

// A single-byte pair gives a byte for a byte.
std::size_t TranslateOemToAnsiUncut(const char* from, std::size_t count, char* to) {
  // The double-byte translation reports a length of its own, so callers must go by the returned
  // value and not by `count`.
  if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    return double_byte->oem_to_ansi.TranslateUncut(from, count, to);
  }
  TranslateOemToAnsi(from, to, count);
  return count;
}

std::size_t TranslateAnsiToOemUncut(const char* from, std::size_t count, char* to) {
  if (const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations()) {
    return double_byte->ansi_to_oem.TranslateUncut(from, count, to);
  }
  TranslateAnsiToOem(from, to, count);
  return count;
}

// nullptr covers two cases: a pair that translates nothing, and a double-byte pair, whose bytes
// still have to go through the functions above. A caller cannot take it as leave to copy.
const ByteTable* OemToAnsiTable() {
  const Translations* translations = SystemTranslations();
  return translations != nullptr ? &translations->oem_to_ansi : nullptr;
}

const ByteTable* AnsiToOemTable() {
  const Translations* translations = SystemTranslations();
  return translations != nullptr ? &translations->ansi_to_oem : nullptr;
}

// OEM bytes are the source side of oem_to_ansi, so that direction is the one to ask. Without
// double-byte pages each byte is a whole character and `count` comes back unchanged.
std::size_t WholeOemCharacters(const char* bytes, std::size_t count) {
  const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations();
  return double_byte != nullptr ? double_byte->oem_to_ansi.WholeCharacters(bytes, count) : count;
}

std::size_t WholeAnsiCharacters(const char* bytes, std::size_t count) {
  const DoubleByteTranslations* double_byte = SystemDoubleByteTranslations();
  return double_byte != nullptr ? double_byte->ansi_to_oem.WholeCharacters(bytes, count) : count;
}

}  // namespace platform
