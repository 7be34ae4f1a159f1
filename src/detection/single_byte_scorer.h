#pragma once

#include <cstdint>
#include <string_view>

#include "detection/language_model.h"

// The single-byte page that reads `bytes` most like a language it serves:
// each candidate page decodes them, each language of the page prices the
// symbols that come out pair by pair, and the cheapest reading wins.
struct SingleByteReading {
  unsigned page = 0;
  const LanguageModel* language = nullptr;
  // What the pairs the bytes above 0x7F take part in cost in that reading,
  // in eighths of a bit; the cheapest page that reads the bytes as other
  // characters, 0 if none, and its cost.
  std::uint64_t cost = 0;
  unsigned runner_up = 0;
  const LanguageModel* runner_up_language = nullptr;
  std::uint64_t runner_up_cost = 0;
};

// How a text ends its lines: with LF (after a CR or not), with CR alone, as
// classic Mac OS did, or not at all.
enum class LineEnds { kNone, kCarriageReturns, kLineFeeds };

// Which page wins among pages that read a text alike: the one the text
// names for itself (which also costs a little less than the others), then
// the system's pair, then the more usual page (PagePreference()). Its line
// ends make the Mac pages likelier or less likely.
struct PagePreferences {
  unsigned oem = 0;
  unsigned ansi = 0;
  unsigned declared = 0;
  LineEnds line_ends = LineEnds::kNone;
};

// Pages that read `bytes` as the same characters are one reading; of them
// the one `preferences` put first is taken.
SingleByteReading ReadAsSingleBytePage(std::string_view bytes, const PagePreferences& preferences);
