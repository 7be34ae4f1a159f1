/*
 * Settles what depends on the direction: the result's prefix and which page's character boundaries
 * apply, the counting itself left to the platform calls.
 */
#include "conversion/direction.h"

#include "platform/code_page.h"

Direction DirectionFromItemIndex(int item_index) {
  return item_index == 0 ? Direction::kOemToAnsi : Direction::kAnsiToOem;
}

std::string_view ResultPrefix(Direction direction) {
  return direction == Direction::kOemToAnsi ? "ANSI_" : "OEM_";
}

std::size_t WholeCharacters(Direction direction, const char* bytes, std::size_t count) {
  return direction == Direction::kOemToAnsi ? platform::WholeOemCharacters(bytes, count)
                                            : platform::WholeAnsiCharacters(bytes, count);
}

// The pages are swapped against WholeCharacters: for kOemToAnsi these bytes are already
// translated, so the ANSI page decides where a character ends.
std::size_t WholeTargetCharacters(Direction direction, const char* bytes, std::size_t count) {
  return direction == Direction::kOemToAnsi ? platform::WholeAnsiCharacters(bytes, count)
                                            : platform::WholeOemCharacters(bytes, count);
}
