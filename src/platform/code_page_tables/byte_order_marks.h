#pragma once

#include <cstddef>
#include <string_view>

#include "platform/code_page_catalogue.h"

namespace platform {

// The marks a Unicode text may begin with, the one place that knows them.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";
inline constexpr std::string_view kUtf32LeByteOrderMark{"\xFF\xFE\x00\x00", 4};
inline constexpr std::string_view kUtf32BeByteOrderMark{"\x00\x00\xFE\xFF", 4};

struct ByteOrderMark {
  unsigned page = 0;  // 65001, 1200, 1201, 12000 or 12001; 0 where `bytes` begin with none
  std::size_t length = 0;
};

// The mark `bytes` begin with, if any. UTF-32's little-endian mark begins
// with UTF-16's, so it is looked for first: UTF-16 text that begins with its
// mark and U+0000 reads as UTF-32.
ByteOrderMark ByteOrderMarkOf(std::string_view bytes);

// The mark of `page` (UTF-8, UTF-16 or UTF-32), empty for any other page.
std::string_view ByteOrderMarkFor(unsigned page);

// Whether `name` leaves UTF-16's or UTF-32's byte order open: "utf-16",
// "utf-32", "ucs-2", "unicode" in any case, with or without hyphens; not
// "utf-16le" and the other names that say it.
bool LeavesByteOrderOpen(std::string_view name);

// How a source in UTF-16 or UTF-32 is read: in which page, after dropping
// how many bytes of mark.
struct UnicodeSourceForm {
  unsigned page = 0;
  std::size_t mark_length = 0;
};

// The rule for a source chosen as `page` (1200, 1201, 12000 or 12001) by a
// name that leaves the byte order open or not, whose text begins with
// `start`: an open name goes by the text's mark of that width, else
// little-endian; a mark of the page read is dropped whichever way the page
// was chosen.
UnicodeSourceForm ReadUnicodeSourceAs(unsigned page, bool byte_order_open, std::string_view start);

// The mark a result in `page` begins with: the page's mark where the name
// chosen leaves the byte order open ("utf-16" is little-endian with a mark,
// as Windows writes it), none where it says the order ("utf-16le").
std::string_view ResultMark(unsigned page, bool byte_order_open);

}  // namespace platform
