#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

class OwnCodec;

// UTF-16 or UTF-32 (pages 1200, 1201, 12000, 12001) to UTF-8, one piece of a
// text after another, the pieces cut anywhere: the bytes of a unit or of a
// surrogate pair that a piece cuts short wait for the next. As Windows'
// WideCharToMultiByte(CP_UTF8) does, a surrogate alone becomes U+FFFD, and so
// do a UTF-32 unit that is no Unicode scalar value and the odd bytes at the
// end of a text. Marks are not its business: see ReadUnicodeSourceAs.
class UnicodeToUtf8 {
 public:
  explicit UnicodeToUtf8(unsigned page);

  // The most bytes Decode or Finish writes for `size` bytes given.
  static constexpr std::size_t MaxOutput(std::size_t size) { return 3 * size + 12; }

  // Decodes the next piece of the text into `out`, which has room for
  // MaxOutput(piece.size()) bytes; returns how many bytes it wrote.
  std::size_t Decode(std::string_view piece, char* out);
  // Decodes `whole`, bytes that WholeCharacters of the page calls whole
  // characters, when nothing waits: none of them waits either, not even a
  // high surrogate at their end, which the bytes after it showed to be alone.
  std::size_t DecodeWhole(std::string_view whole, char* out) const;
  // The text has ended: what still waits becomes U+FFFD.
  std::size_t Finish(char* out);

 private:
  const OwnCodec& codec_;
  char waiting_[4] = {};
  std::size_t waiting_count_ = 0;
};

// UTF-8 to UTF-16 or UTF-32, one piece of a text after another, the pieces
// cut anywhere: a sequence a piece cuts short waits for the next. Invalid
// UTF-8 becomes U+FFFD as Windows' MultiByteToWideChar(CP_UTF8) groups it.
// The mark, where one is wanted (ResultMark), is written first.
class Utf8ToUnicode {
 public:
  Utf8ToUnicode(unsigned page, std::string_view mark);

  static constexpr std::size_t MaxOutput(std::size_t size) { return 4 * size + 64; }

  std::size_t Encode(std::string_view piece, char* out);
  std::size_t Finish(char* out);

 private:
  std::size_t WriteMark(char* out);

  const OwnCodec& codec_;
  std::string_view mark_;
  bool mark_written_ = false;
  char waiting_[16] = {};
  std::size_t waiting_count_ = 0;
};

}  // namespace platform
