#include "conversion/line_translator.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// A page has two-byte characters when some byte is no whole character alone.
bool HasLeadBytes(Direction direction) {
  for (int value = 0x80; value < 0x100; ++value) {
    const char byte = static_cast<char>(value);
    if (WholeCharacters(direction, &byte, 1) == 0) return true;
  }
  return false;
}

}  // namespace

LineTranslator::LineTranslator(TextWriter& result, Direction direction)
    : result_(result), direction_(direction), double_byte_(HasLeadBytes(direction)) {}

// Whole characters go straight into the buffer. A lead byte left over either
// ends the stretch, and waits, or ends the buffer's room, and goes across the
// buffer's end with the byte after it.
void LineTranslator::WriteInPieces(std::string_view stretch) {
  if (stretch.empty()) return;
  if (lead_waiting_) {
    const char pair[2] = {lead_, stretch.front()};
    WriteCharacter(pair, 2);
    stretch.remove_prefix(1);
    lead_waiting_ = false;
  }
  while (!stretch.empty()) {
    std::size_t fits = std::min(stretch.size(), result_.Room().size());
    std::size_t whole = WriteWholeCharacters(stretch.substr(0, fits));
    stretch.remove_prefix(whole);
    if (whole == fits) continue;
    if (stretch.size() == 1) {
      lead_ = stretch.front();
      lead_waiting_ = true;
      return;
    }
    WriteCharacter(stretch.data(), 2);
    stretch.remove_prefix(2);
  }
}

// Translates the whole characters of `part`, which fits the room, into the
// buffer; returns how many bytes they took. A pair that is no character may
// come out a byte shorter, and the Windows calls leave the byte after it
// alone: it is the source's byte, as when a line is translated in place.
std::size_t LineTranslator::WriteWholeCharacters(std::string_view part) {
  std::size_t whole = WholeCharacters(direction_, part.data(), part.size());
  char* room = result_.Room().data();
  std::memcpy(room, part.data(), whole);
  Translate(direction_, room, room, whole);
  result_.Commit(whole);
  return whole;
}

// One character through a scratch copy, since it may straddle the buffer's
// end; translated in place, as a lone lead byte gives no byte out and stays.
void LineTranslator::WriteCharacter(const char* bytes, std::size_t count) {
  char translated[2];
  std::memcpy(translated, bytes, count);
  Translate(direction_, translated, translated, count);
  result_.Write({translated, count});
}

void LineTranslator::TranslateWaitingLead() {
  WriteCharacter(&lead_, 1);
  lead_waiting_ = false;
}
