#pragma once

#include <string_view>

// Unicode in units of four bytes (UTF-32) or two (UTF-16), told by the shape
// of its units where no byte order mark says so.

// 12000 or 12001 where `bytes` begin with UTF-32's mark, little- or
// big-endian; 0 otherwise. UTF-32's little-endian mark begins with
// UTF-16's, so it is looked for first.
unsigned Utf32MarkPageOf(std::string_view bytes);

// For bytes that hold zero bytes or control characters, which no text in a
// code page holds: the UTF-32 or UTF-16 page whose units read as text
// throughout but for a few, 12000, 12001, 1200 or 1201; 0 for none.
unsigned UnmarkedUnicodePage(std::string_view bytes);
