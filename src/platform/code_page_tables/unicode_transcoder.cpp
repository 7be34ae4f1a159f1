#include "platform/code_page_tables/unicode_transcoder.h"

#include <algorithm>
#include <cstring>

#include "platform/code_page_tables/own_codecs.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace platform {
namespace {

// Moves the `count` bytes from `from` on to the front of `buffer`.
void KeepFrom(char* buffer, std::size_t from, std::size_t count) {
  std::memmove(buffer, buffer + from, count);
}

}  // namespace

UnicodeToUtf8::UnicodeToUtf8(unsigned page) : codec_(*OwnCodecOf(page)) {}

// The waiting bytes take the piece's first bytes one at a time until they
// are whole characters: at most four bytes make one.
std::size_t UnicodeToUtf8::Decode(std::string_view piece, char* out) {
  std::size_t written = 0;
  unsigned char mode = 0;
  while (waiting_count_ > 0 && !piece.empty()) {
    waiting_[waiting_count_++] = piece.front();
    piece.remove_prefix(1);
    const std::size_t whole = codec_.WholeCharacters({waiting_, waiting_count_}, mode);
    if (whole == 0) continue;
    written += codec_.DecodeToUtf8({waiting_, whole}, out + written, mode);
    waiting_count_ -= whole;
    KeepFrom(waiting_, whole, waiting_count_);
  }
  const std::size_t whole = codec_.WholeCharacters(piece, mode);
  written += codec_.DecodeToUtf8(piece.substr(0, whole), out + written, mode);
  const std::string_view rest = piece.substr(whole);
  std::memcpy(waiting_ + waiting_count_, rest.data(), rest.size());
  waiting_count_ += rest.size();
  return written;
}

std::size_t UnicodeToUtf8::Finish(char* out) {
  unsigned char mode = 0;
  const std::size_t written = codec_.DecodeToUtf8({waiting_, waiting_count_}, out, mode);
  waiting_count_ = 0;
  return written;
}

Utf8ToUnicode::Utf8ToUnicode(unsigned page, std::string_view mark)
    : codec_(*OwnCodecOf(page)), mark_(mark) {}

std::size_t Utf8ToUnicode::WriteMark(char* out) {
  if (mark_written_) return 0;
  mark_written_ = true;
  std::copy(mark_.begin(), mark_.end(), out);
  return mark_.size();
}

// A sequence cut short decodes otherwise alone than with what follows, so it
// waits (WholeUtf8Characters): never more than kMostUtf8LeftOut bytes.
std::size_t Utf8ToUnicode::Encode(std::string_view piece, char* out) {
  std::size_t written = WriteMark(out);
  ShiftState state;
  while (waiting_count_ > 0 && !piece.empty()) {
    waiting_[waiting_count_++] = piece.front();
    piece.remove_prefix(1);
    const std::size_t whole = WholeUtf8Characters({waiting_, waiting_count_});
    if (whole == 0) continue;
    written += codec_.EncodeFromUtf8({waiting_, whole}, out + written, state);
    waiting_count_ -= whole;
    KeepFrom(waiting_, whole, waiting_count_);
  }
  const std::size_t whole = WholeUtf8Characters(piece);
  written += codec_.EncodeFromUtf8(piece.substr(0, whole), out + written, state);
  const std::string_view rest = piece.substr(whole);
  std::memcpy(waiting_ + waiting_count_, rest.data(), rest.size());
  waiting_count_ += rest.size();
  return written;
}

std::size_t Utf8ToUnicode::Finish(char* out) {
  std::size_t written = WriteMark(out);
  ShiftState state;
  written += codec_.EncodeFromUtf8({waiting_, waiting_count_}, out + written, state);
  waiting_count_ = 0;
  return written;
}

}  // namespace platform
