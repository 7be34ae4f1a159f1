#pragma once

#include <string_view>

// What a source's first bytes say, read in the page it is converted from:
// `page` is the source's page, and where it is UTF-16 or UTF-32 the text is
// looked at as its units, in the byte order its mark gives where the name
// that chose it leaves the order open (`byte_order_open`).

// Whether the text looks binary: a NUL, or many control characters (see
// LooksBinary). Zero bytes in the units of UTF-16 and UTF-32 are no sign of it.
bool LooksBinaryIn(std::string_view start, unsigned page, bool byte_order_open);

// Whether the text ends its lines with CR alone, as the classic Mac OS wrote
// text: it holds a CR and no LF at all.
bool EndsLinesWithCrAloneIn(std::string_view start, unsigned page, bool byte_order_open);
// Whether it holds an LF: then it is no such text, however it goes on.
bool HoldsLfIn(std::string_view start, unsigned page, bool byte_order_open);
