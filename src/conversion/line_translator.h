#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "conversion/direction.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"

// Translates a line stretch by stretch straight into the result's buffer, so
// a line is never gathered whole. The bytes come out as translating the whole
// line at once gives them: on a double-byte page a character is never cut in
// two, so a lead byte that ends a stretch waits for the byte after it.
class LineTranslator {
 public:
  LineTranslator(TextWriter& result, Direction direction);

  void BeginLine() {
    lead_waiting_ = false;
    result_.BeginLine();
  }
  void Write(std::string_view stretch);
  // Copies the next stretch of the source's line, translated, into the
  // result; false when the line has ended.
  bool CopyStretch(TextReader& source);
  // Translates a lead byte still waiting, alone as the line's last byte, and
  // ends the line with CR LF.
  void EndLine();

 private:
  void WriteInPieces(std::string_view stretch);
  std::string_view AfterWaitingLead(std::string_view stretch);
  void WriteLast(std::string_view stretch);
  void WriteTranslated(std::string_view whole);
  void TranslateWaitingLead();
  void WriteCharacter(const char* bytes, std::size_t count);

  TextWriter& result_;
  Direction direction_;
  // Whether the page translated from has two-byte characters.
  bool double_byte_;
  bool lead_waiting_ = false;
  char lead_ = 0;
  // A waiting lead byte and the stretch after it; a stretch's characters
  // translated where they do not fit the buffer's room.
  std::string joined_;
  std::string translated_;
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

// On a single-byte page the look-up finds the line's LF as it goes, so the
// bytes are passed once; a double-byte page reads the stretch first, as a
// character must be whole before it is translated, and the line's last
// stretch goes whole, a lead byte at its end with it.
inline bool LineTranslator::CopyStretch(TextReader& source) {
  if (double_byte_) {
    std::string_view stretch;
    bool line_goes_on = ReadStretch(source, stretch);
    if (line_goes_on) {
      Write(stretch);
    } else {
      WriteLast(stretch);
    }
    return line_goes_on;
  }
  std::string_view unread;
  if (!source.UnreadUpToCr(unread)) return false;
  std::span<char> room = result_.Room();
  std::size_t fits = std::min(unread.size(), room.size());
  std::size_t count = TranslateUntil(direction_, unread.data(), room.data(), fits, '\n');
  result_.Commit(count);
  return source.Consume(count, count < fits);
}

inline void LineTranslator::EndLine() {
  if (lead_waiting_) TranslateWaitingLead();
  result_.EndLine();
}
