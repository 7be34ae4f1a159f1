#pragma once

#include <cstddef>
#include <string_view>

#include "platform/code_page.h"
#include "platform/code_page_tables/byte_order_marks.h"

// What a text file's first bytes say of how it is written.
enum class TextKind {
  kAscii,       // no byte above 0x7F: every page reads it alike
  kBinary,      // NUL bytes or many control characters: not text
  kUtf8,        // valid UTF-8 with characters outside ASCII
  kUtf16,       // UTF-16, by its byte order mark or its zero bytes
  kSingleByte,  // a single-byte code page, told by the language it reads as
  kDoubleByte,  // Japanese, Chinese or Korean's double-byte page, told so too
};

using platform::kUtf16BeCodePage;
using platform::kUtf16LeCodePage;

struct TextDetection {
  TextKind kind = TextKind::kAscii;
  // The code page: 65001, 1200 or 1201, or the single- or double-byte page;
  // 0 for ASCII and binary.
  unsigned page = 0;
  // UTF-8's EF BB BF or UTF-16's FF FE / FE FF at the start.
  std::size_t byte_order_mark = 0;
  // A single- or double-byte page's language, in English, and how far ahead
  // of the best page that reads the text as other characters it is, in bits
  // per byte above 0x7F; that page, 0 where none reads it at all.
  const char* language = nullptr;
  double margin = 0;
  unsigned runner_up = 0;
};

// How many bytes of a file are looked at: enough for any text, and a bound on
// the time and memory the detection takes.
inline constexpr std::size_t kDetectionSampleSize = 1 << 20;

// Detects how `bytes`, a file's first bytes (at most kDetectionSampleSize),
// are written. Among pages that read them as the same characters, one of
// `system_pages` wins, else the more usual page.
TextDetection DetectText(std::string_view bytes, platform::CodePagePair system_pages);

// The quick part of DetectText, for deciding what to convert at all: the
// UTF-16 page `bytes` show by a byte order mark or by their zero bytes, 0 for
// none; and whether they look binary (a NUL, or many control characters).
unsigned Utf16PageOf(std::string_view bytes);
bool LooksBinary(std::string_view bytes);
