#pragma once

#include <cstddef>
#include <string_view>

#include "platform/code_page.h"

// Which way a run translates; the values are the direction choice's item indexes.
enum class Direction { kOemToAnsi = 0, kAnsiToOem = 1 };

// The direction choice's item index as a direction: 0 is OEM -> ANSI, any
// other index ANSI -> OEM.
Direction DirectionFromItemIndex(int item_index);

// The source's side, and the target's, of a pair kept as an OEM and an ANSI
// value: OEM -> ANSI reads the OEM side and writes the ANSI one. The one
// place that says which side is which.
template <typename T>
T& SourceSide(Direction direction, T& oem, T& ansi) {
  return direction == Direction::kOemToAnsi ? oem : ansi;
}
template <typename T>
T& TargetSide(Direction direction, T& oem, T& ansi) {
  return direction == Direction::kOemToAnsi ? ansi : oem;
}

// The result's file name prefix: it names the code page of the result.
std::string_view ResultPrefix(Direction direction);

// Translates `count` bytes from `from` into `to`, one byte out for each byte
// in; `from` and `to` are the same buffer or do not overlap. Inline, as it
// runs for every stretch of every line.
inline void Translate(Direction direction, const char* from, char* to, std::size_t count) {
  if (direction == Direction::kOemToAnsi) {
    platform::TranslateOemToAnsi(from, to, count);
  } else {
    platform::TranslateAnsiToOem(from, to, count);
  }
}

// Translates up to the first `stop` among the `count` bytes, leaving it
// alone; returns how many bytes were translated.
inline std::size_t TranslateUntil(Direction direction, const char* from, char* to,
                                  std::size_t count, char stop) {
  return direction == Direction::kOemToAnsi
             ? platform::TranslateOemToAnsiUntil(from, to, count, stop)
             : platform::TranslateAnsiToOemUntil(from, to, count, stop);
}

// Translates `count` bytes of whole characters into `to`, which holds
// platform::kMostTranslatedBytes * `count` bytes, none cut off where they come
// out longer; returns how many bytes came out.
inline std::size_t TranslateUncut(Direction direction, const char* from, std::size_t count,
                                  char* to) {
  return direction == Direction::kOemToAnsi ? platform::TranslateOemToAnsiUncut(from, count, to)
                                            : platform::TranslateAnsiToOemUncut(from, count, to);
}

// How many of the `count` bytes, which begin at a character, are whole
// characters of the page `direction` translates from: all, or one fewer when
// the last opens a two-byte character, which must not be translated alone.
std::size_t WholeCharacters(Direction direction, const char* bytes, std::size_t count);
// The same for the page `direction` translates into.
std::size_t WholeTargetCharacters(Direction direction, const char* bytes, std::size_t count);
