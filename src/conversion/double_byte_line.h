#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/direction.h"
#include "conversion/text_writer.h"

// One line of a double-byte page, translated a stretch at a time as the
// buffers cut it, into the bytes that translating the whole line at once in
// place gives: its characters one after the other, as many as fit the line's
// length, and the source's own bytes after them where they came out shorter.
// A character may come out longer or shorter than it went in (a lead byte
// before NUL becomes a two-byte default character and NUL), so which fit is
// known only at the line's end: what came out beyond the bytes read so far
// waits, and so do the source's last bytes where less came out. A line whose
// characters keep their length holds nothing back.
class DoubleByteLine {
 public:
  DoubleByteLine(TextWriter& result, Direction direction)
      : result_(result), direction_(direction) {}

  void Begin();
  // A stretch of the line, which goes on after it.
  void Write(std::string_view stretch);
  // The line's last stretch; it ends the line.
  void WriteLast(std::string_view stretch);
  // Ends the line, if the last stretch has not.
  void End();

 private:
  std::string_view AfterWaitingLead(std::string_view stretch);
  void WriteWhole(std::string_view line);
  void Add(std::string_view characters);
  void KeepSourceEnd(std::string_view characters);
  void WriteFitting();
  void Finish();

  TextWriter& result_;
  Direction direction_;
  bool begun_ = false;  // a stretch of the line has gone
  bool ended_ = true;
  // A lead byte that ended the last stretch waits for the byte after it.
  std::string waiting_;
  std::string joined_;
  // The line's bytes read, and the bytes their translation gave, so far.
  std::uint64_t read_ = 0;
  std::uint64_t translated_ = 0;
  // Translated bytes not yet written, from a character's start: those beyond
  // the bytes read may not fit the line.
  std::string ahead_;
  // The source's last bytes: where less came out than went in, they end the
  // line; the last fills a two-byte character's place at its end.
  std::string source_end_;
  std::string scratch_;
};
