#pragma once

#include <string_view>

// How the lines of a result end. The window ends every line with CR LF; the
// command line may choose LF or CR, or keep each line's end as it came.
enum class LineEnds { kCrLf, kLf, kCr, kKeep };

// The bytes every line of a result ends with; none for kKeep, where each
// line's own end is written.
std::string_view LineEndBytes(LineEnds ends);

// Whether text whose first bytes are `start`, read in `page`, ends its lines
// with CR alone, as the classic Mac OS wrote text: it holds a CR and no LF at
// all. On UTF-16 and UTF-32 (`page` says the byte order) the CR and LF are
// units, not bytes; on every other page they are bytes.
bool EndsLinesWithCrAlone(std::string_view start, unsigned page);
// Whether it holds an LF, so read, at all.
bool HoldsLf(std::string_view start, unsigned page);
