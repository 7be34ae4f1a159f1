#include "conversion/line_translator.h"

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

// A stretch's whole characters are translated in one call, as translating
// the whole line gives them: a character may come out longer or shorter than
// it went in (a lead byte before NUL becomes a two-byte default character and
// NUL), which moves the bytes after it, so cutting the stretch where the
// buffer's room ends would change them. A lead byte last waits for the byte
// after it, which comes first in the next stretch.
void LineTranslator::WriteInPieces(std::string_view stretch) {
  stretch = AfterWaitingLead(stretch);
  const std::size_t whole = WholeCharacters(direction_, stretch.data(), stretch.size());
  WriteTranslated(stretch.substr(0, whole));
  if (whole == stretch.size()) return;
  lead_ = stretch[whole];
  lead_waiting_ = true;
}

// The lead byte waiting, if one is, goes first.
std::string_view LineTranslator::AfterWaitingLead(std::string_view stretch) {
  if (!lead_waiting_) return stretch;
  lead_waiting_ = false;
  joined_.assign(1, lead_);
  joined_.append(stretch);
  return joined_;
}

// The line's last bytes in the same call as the characters before them, as
// a lead byte alone at the end of a line that came out longer is cut off.
void LineTranslator::WriteLast(std::string_view stretch) {
  WriteTranslated(AfterWaitingLead(stretch));
}

// Straight into the buffer where they fit, else through a scratch copy.
// Translated in place: the bytes the calls give nothing for (a lone lead
// byte) stay the source's.
void LineTranslator::WriteTranslated(std::string_view whole) {
  if (whole.empty()) return;
  std::span<char> room = result_.Room();
  if (whole.size() <= room.size()) {
    std::memcpy(room.data(), whole.data(), whole.size());
    Translate(direction_, room.data(), room.data(), whole.size());
    result_.Commit(whole.size());
    return;
  }
  translated_.assign(whole);
  Translate(direction_, translated_.data(), translated_.data(), translated_.size());
  result_.Write(translated_);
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
