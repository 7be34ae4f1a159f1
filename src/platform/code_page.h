#pragma once

#include <cstddef>

namespace platform {

class ByteTable;

// The system's two 8-bit code pages: the console's (OEM) and the GUI's (ANSI).
struct CodePagePair {
  unsigned oem;
  unsigned ansi;
};

CodePagePair SystemCodePages();

// Translate `count` bytes from `from` into `to`, one byte out for each byte
// in. `from` and `to` are either the same buffer or do not overlap.
void TranslateOemToAnsi(const char* from, char* to, std::size_t count);
void TranslateAnsiToOem(const char* from, char* to, std::size_t count);

// The same up to the first `stop` among the `count` bytes, which is left
// alone: a translating memccpy. Returns how many bytes were translated, all
// `count` when no `stop` is among them. Looking for the byte while translating
// costs one pass over the bytes instead of two. `from` and `to` do not
// overlap; `to` holds `count` bytes, and those after the translated ones may
// be overwritten with anything.
std::size_t TranslateOemToAnsiUntil(const char* from, char* to, std::size_t count, char stop);
std::size_t TranslateAnsiToOemUntil(const char* from, char* to, std::size_t count, char stop);

// The same translation of `count` bytes that are whole characters, none cut
// off where the characters come out longer than they went in: `to` holds
// kMostTranslatedBytes * `count` bytes and does not overlap `from`. Returns
// how many bytes came out. Parts of a text cut between characters give the
// text's translation in parts, which is what a line cut by buffers needs.
inline constexpr std::size_t kMostTranslatedBytes = 2;
std::size_t TranslateOemToAnsiUncut(const char* from, std::size_t count, char* to);
std::size_t TranslateAnsiToOemUncut(const char* from, std::size_t count, char* to);

// How many of the `count` bytes, which begin at a character, form whole
// characters of the OEM (ANSI) page: all of them, or on a double-byte page one
// fewer when the last byte opens a two-byte character. Such a byte translates
// differently alone than with the byte after it.
std::size_t WholeOemCharacters(const char* bytes, std::size_t count);
std::size_t WholeAnsiCharacters(const char* bytes, std::size_t count);

// The same translations as one byte table each, where the system's pages are
// single-byte ones and the platform translates through such a table; nullptr
// where it does not (Windows translates through its own calls, a double-byte
// page needs two bytes at a time).
const ByteTable* OemToAnsiTable();
const ByteTable* AnsiToOemTable();

}  // namespace platform
