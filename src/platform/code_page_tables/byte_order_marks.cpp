/*
 * Recognises the byte order mark a Unicode text begins with, and decides how a source is read and
 * what mark a result gets. One table of marks and pages serves lookups in both directions. Where
 * the width is already chosen, the search is narrowed to that width's two marks, since a wider one
 * could answer with a page of the other width.
 */
#include "platform/code_page_tables/byte_order_marks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/code_page_catalogue.h"

namespace platform {
namespace {

struct Mark {
  std::string_view bytes;
  unsigned page;
};

// UTF-32 LE before UTF-16 LE, whose mark begins it.
constexpr Mark kMarks[] = {
    {kUtf8ByteOrderMark, kUtf8CodePage},       {kUtf32LeByteOrderMark, kUtf32LeCodePage},
    {kUtf32BeByteOrderMark, kUtf32BeCodePage}, {kUtf16LeByteOrderMark, kUtf16LeCodePage},
    {kUtf16BeByteOrderMark, kUtf16BeCodePage},
};

bool IsUtf32(unsigned page) { return page == kUtf32LeCodePage || page == kUtf32BeCodePage; }

// The mark of UTF-32, or of UTF-16, `start` begins with: FF FE 00 00 is
// UTF-16's mark and U+0000 where the text is UTF-16.
ByteOrderMark MarkOfWidth(bool utf32, std::string_view start) {
  // The indices rest on the order of kMarks: 1 and 2 are UTF-32's marks, 3 and 4 UTF-16's, so a
  // row moved or inserted there must be followed here.
  const Mark little = utf32 ? kMarks[1] : kMarks[3];
  const Mark big = utf32 ? kMarks[2] : kMarks[4];
  if (start.starts_with(little.bytes)) return {little.page, little.bytes.size()};
  if (start.starts_with(big.bytes)) return {big.page, big.bytes.size()};
  return {};
}

}  // namespace

ByteOrderMark ByteOrderMarkOf(std::string_view bytes) {
  for (const Mark& mark : kMarks) {
    if (bytes.starts_with(mark.bytes)) return {mark.page, mark.bytes.size()};
  }
  return {};
}

std::string_view ByteOrderMarkFor(unsigned page) {
  for (const Mark& mark : kMarks) {
    if (mark.page == page) return mark.bytes;
  }
  return {};
}

bool LeavesByteOrderOpen(std::string_view name) {
  std::string canonical;
  for (char c : name) {
    if (c != '-' && c != '_' && c != ' ') {
      canonical += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return canonical == "utf16" || canonical == "utf32" || canonical == "ucs2" ||
         canonical == "ucs4" || canonical == "unicode";
}

UnicodeSourceForm ReadUnicodeSourceAs(unsigned page, bool byte_order_open, std::string_view start) {
  const ByteOrderMark mark = MarkOfWidth(IsUtf32(page), start);
  if (byte_order_open) {
    if (mark.page != 0) return {mark.page, mark.length};
    return {IsUtf32(page) ? kUtf32LeCodePage : kUtf16LeCodePage, 0};
  }
  // A mark of the other byte order is not dropped: for page 1200, a text that begins with FE FF
  // gives a mark_length of 0.
  return {page, mark.page == page ? mark.length : 0};
}

std::string_view ResultMark(unsigned page, bool byte_order_open) {
  return byte_order_open ? ByteOrderMarkFor(page) : std::string_view{};
}

}  // namespace platform
