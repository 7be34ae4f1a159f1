#pragma once

#include <cstddef>
#include <string_view>

#include "platform/code_page.h"
#include "platform/code_page_tables/byte_order_marks.h"

// What a text file's first bytes say of how it is written.
enum class TextKind {
  kAscii,   // no byte above 0x7F: every page reads it alike
  kBinary,  // NUL bytes or many control characters: not text
  kUtf8,    // valid UTF-8 with characters outside ASCII
  // Unicode in units of two or four bytes, by a byte order mark or by the
  // shape of its units: UTF-16 (1200, 1201) or UTF-32 (12000, 12001).
  kUtf16,
  kSingleByte,  // a single-byte code page, told by the language it reads as
  // Japanese, Chinese or Korean's page of thousands of characters, told so
  // too: a double-byte page, EUC-JP (51932), GB18030 (54936), or ISO-2022-JP
  // (50220 to 50222) by its escape sequences.
  kDoubleByte,
};

using platform::kUtf16BeCodePage;
using platform::kUtf16LeCodePage;
using platform::kUtf32BeCodePage;
using platform::kUtf32LeCodePage;

// How far a detection may be trusted: `sure` is right at least 999 times in
// 1,000 on every kind of text the benchmark holds, `likely` at least 98 in
// 100. A program acts on an `unsure` guess only when told to.
enum class Sureness { kSure, kLikely, kUnsure };

struct TextDetection {
  TextKind kind = TextKind::kAscii;
  // The code page: 65001, 1200 or 1201, 12000 or 12001, or the single- or
  // double-byte page; 0 for ASCII and binary.
  unsigned page = 0;
  // UTF-8's EF BB BF or UTF-16's FF FE / FE FF at the start.
  std::size_t byte_order_mark = 0;
  // A single- or double-byte page's language, in English; nullptr for the
  // others and where no language reads it well.
  const char* language = nullptr;
  Sureness sureness = Sureness::kSure;
  // The best reading that reads the text as other characters: its page (0
  // where none reads it at all) and language, and how far the best reading
  // is ahead of it, in bits per byte above 0x7F.
  unsigned runner_up = 0;
  const char* runner_up_language = nullptr;
  double margin = 0;
  // The page the text names for itself (an XML declaration, an HTML meta, a
  // `coding:` line), 0 where it names none or one that is not recodable. It
  // is a hint the bytes must bear out, never the answer alone.
  unsigned declared_page = 0;
};

// How many bytes of a file are looked at: enough for any text, and a bound on
// the time and memory the detection takes.
inline constexpr std::size_t kDetectionSampleSize = 1 << 20;

// Detects how `bytes`, a file's first bytes (at most kDetectionSampleSize),
// are written. Among pages that read them as the same characters, one of
// `system_pages` wins, else the more usual page. The bytes may end anywhere,
// inside a character too: a file's first megabyte or a truncated file.
TextDetection DetectText(std::string_view bytes, platform::CodePagePair system_pages);

// The quick part of DetectText, for deciding what to convert at all: the
// UTF-16 page `bytes` show by a byte order mark or by their zero bytes, 0 for
// none; and whether they look binary (a NUL, or many control characters).
unsigned Utf16PageOf(std::string_view bytes);
bool LooksBinary(std::string_view bytes);
