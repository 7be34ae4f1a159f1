// What the recoder knows of a page's characters: the same on every system, as
// it is the page's own structure, not how a system translates it.

#include "platform/code_page_recoder.h"

#include <algorithm>

#include "platform/code_page_tables/utf8_sequences.h"

namespace platform {

std::size_t CodePageRecoder::WholeCharacters(std::string_view bytes) const {
  return from_page_ == kUtf8CodePage ? WholeUtf8Characters(bytes) : bytes.size();
}

std::size_t CodePageRecoder::FirstCharacterLength(std::string_view bytes) const {
  return from_page_ == kUtf8CodePage ? FirstUtf8SequenceLength(bytes)
                                     : std::min<std::size_t>(bytes.size(), 1);
}

std::size_t CodePageRecoder::CountCharacters(std::string_view text) const {
  return from_page_ == kUtf8CodePage ? CountUtf8Characters(text) : text.size();
}

}  // namespace platform
