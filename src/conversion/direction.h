#pragma once

#include <cstddef>
#include <string_view>

// Which way a run translates; the values are the direction choice's item indexes.
enum class Direction { kOemToAnsi = 0, kAnsiToOem = 1 };

// The direction choice's item index as a direction: 0 is OEM -> ANSI, any
// other index ANSI -> OEM.
Direction DirectionFromItemIndex(int item_index);

// The result's file name prefix: it names the code page of the result.
std::string_view ResultPrefix(Direction direction);

// Translates one line in place, one byte out for each byte in.
void TranslateLine(Direction direction, char* bytes, std::size_t count);
