#include "conversion/direction.h"

#include "platform/code_page.h"

Direction DirectionFromItemIndex(int item_index) {
  return item_index == 0 ? Direction::kOemToAnsi : Direction::kAnsiToOem;
}

std::string_view ResultPrefix(Direction direction) {
  return direction == Direction::kOemToAnsi ? "ANSI_" : "OEM_";
}

void TranslateLine(Direction direction, char* bytes, std::size_t count) {
  if (direction == Direction::kOemToAnsi) {
    platform::OemToAnsiInPlace(bytes, count);
  } else {
    platform::AnsiToOemInPlace(bytes, count);
  }
}
