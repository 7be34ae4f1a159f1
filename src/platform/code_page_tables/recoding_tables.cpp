#include "platform/code_page_tables/recoding_tables.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

// Read off Wine's MultiByteToWideChar and WideCharToMultiByte, one byte or unit
// at a time, for every recodable single-byte page.
#include "platform/code_page_tables/recoding_tables.inc"

}  // namespace

const SingleBytePage* FindSingleBytePage(unsigned number) {
  const auto* found =
      std::find_if(std::begin(kSingleBytePages), std::end(kSingleBytePages),
                   [number](const SingleBytePage& page) { return page.number == number; });
  return found != std::end(kSingleBytePages) ? found : nullptr;
}

void FillFromUnicode(const SingleBytePage& page, FromUnicodeTable& table) {
  table.fill(page.default_byte);
  for (const UnitRun& run : page.from_unicode) {
    for (unsigned step = 0; step < run.count; ++step) {
      table[run.first_unit + step] = static_cast<unsigned char>(run.first_byte + step);
    }
  }
}

}  // namespace platform
