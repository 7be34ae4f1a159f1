// What the recoder knows of a page's characters: the same on every system, as
// it is the page's own structure, not how a system translates it.

#include "platform/code_page_recoder.h"

#include <algorithm>

#include "platform/code_page_tables/utf8_sequences.h"

namespace platform {

namespace {

bool IsLead(const LeadByteRanges& ranges, char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return (value >= ranges.first[0] && value <= ranges.last[0]) ||
         (value >= ranges.first[1] && value <= ranges.last[1]);
}

// A lead byte and any byte but NUL after it are one character.
std::size_t CharacterLength(const LeadByteRanges& ranges, std::string_view bytes) {
  return IsLead(ranges, bytes[0]) && bytes.size() > 1 && bytes[1] != '\0' ? 2 : 1;
}

}  // namespace

// A lead byte at the end waits for the byte after it, which may be its trail.
// Found from the end: a byte that can be no lead byte ends a character, so
// the lead bytes after it pair up, and an odd one out is the last byte.
std::size_t CodePageRecoder::WholeCharacters(std::string_view bytes) const {
  if (from_page_ == kUtf8CodePage) return WholeUtf8Characters(bytes);
  if (from_leads_ == nullptr) return bytes.size();
  std::size_t leads = 0;
  while (leads < bytes.size() && IsLead(*from_leads_, bytes[bytes.size() - 1 - leads])) ++leads;
  return leads % 2 == 1 ? bytes.size() - 1 : bytes.size();
}

std::size_t CodePageRecoder::FirstCharacterLength(std::string_view bytes) const {
  if (from_page_ == kUtf8CodePage) return FirstUtf8SequenceLength(bytes);
  if (bytes.empty()) return 0;
  return from_leads_ != nullptr ? CharacterLength(*from_leads_, bytes) : 1;
}

std::size_t CodePageRecoder::CountCharacters(std::string_view text) const {
  if (from_page_ == kUtf8CodePage) return CountUtf8Characters(text);
  if (from_leads_ == nullptr) return text.size();
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) {
    offset += CharacterLength(*from_leads_, text.substr(offset));
  }
  return count;
}

}  // namespace platform
