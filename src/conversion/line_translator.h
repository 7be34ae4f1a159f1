#pragma once

#include <span>
#include <string_view>

#include "conversion/direction.h"
#include "conversion/text_file.h"

// Translates a line stretch by stretch straight into the result's buffer, so
// a line is never gathered whole. The bytes come out as translating the whole
// line at once gives them: on a double-byte page a character is never cut in
// two, so a lead byte that ends a stretch waits for the byte after it.
class LineTranslator {
 public:
  LineTranslator(TextFile& result, Direction direction);

  void BeginLine() {
    lead_waiting_ = false;
    result_.BeginLine();
  }
  void Write(std::string_view stretch);
  // Translates a lead byte still waiting, alone as the line's last byte, and
  // ends the line with CR LF.
  void EndLine();

 private:
  void WriteInPieces(std::string_view stretch);
  void TranslateWaitingLead();
  std::size_t WriteWholeCharacters(std::string_view stretch);
  void WriteCharacter(const char* bytes, std::size_t count);

  TextFile& result_;
  Direction direction_;
  // Whether the page translated from has two-byte characters.
  bool double_byte_;
  bool lead_waiting_ = false;
  char lead_ = 0;
};

// Most stretches are single-byte text that fits the room: one translation
// straight into the buffer. Defined here to inline into the line loop.
inline void LineTranslator::Write(std::string_view stretch) {
  std::span<char> room = result_.Room();
  if (!double_byte_ && stretch.size() <= room.size()) {
    Translate(direction_, stretch.data(), room.data(), stretch.size());
    result_.Commit(stretch.size());
    return;
  }
  WriteInPieces(stretch);
}

inline void LineTranslator::EndLine() {
  if (lead_waiting_) TranslateWaitingLead();
  result_.EndLine();
}
