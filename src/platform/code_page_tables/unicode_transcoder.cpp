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

// Converts a piece whose last character may be cut short by its end: the
// bytes of such a character wait in `waiting` for the next piece, as they
// convert otherwise alone than whole. The waiting bytes first take the
// piece's bytes one at a time until they are whole. `whole_of` tells how many
// of some bytes are whole characters; `convert` converts whole ones to `out`
// and returns how many bytes it wrote.
template <typename WholeOf, typename Convert>
std::size_t ConvertAcrossPieces(std::string_view piece, char* out, char* waiting,
                                std::size_t& waiting_count, WholeOf whole_of, Convert convert) {
  std::size_t written = 0;
  while (waiting_count > 0 && !piece.empty()) {
    waiting[waiting_count++] = piece.front();
    piece.remove_prefix(1);
    const std::size_t whole = whole_of(std::string_view(waiting, waiting_count));
    if (whole == 0) continue;
    written += convert(std::string_view(waiting, whole), out + written);
    waiting_count -= whole;
    KeepFrom(waiting, whole, waiting_count);
  }
  const std::size_t whole = whole_of(piece);
  written += convert(piece.substr(0, whole), out + written);
  const std::string_view rest = piece.substr(whole);
  std::memcpy(waiting + waiting_count, rest.data(), rest.size());
  waiting_count += rest.size();
  return written;
}

}  // namespace

UnicodeToUtf8::UnicodeToUtf8(unsigned page) : codec_(*OwnCodecOf(page)) {}

// At most four bytes make a character.
std::size_t UnicodeToUtf8::Decode(std::string_view piece, char* out) {
  unsigned char mode = 0;
  return ConvertAcrossPieces(
      piece, out, waiting_, waiting_count_,
      [&](std::string_view bytes) { return codec_.WholeCharacters(bytes, mode); },
      [&](std::string_view bytes, char* into) { return codec_.DecodeToUtf8(bytes, into, mode); });
}

std::size_t UnicodeToUtf8::DecodeWhole(std::string_view whole, char* out) const {
  unsigned char mode = 0;
  return codec_.DecodeToUtf8(whole, out, mode);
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
  const std::size_t marked = WriteMark(out);
  ShiftState state;
  return marked + ConvertAcrossPieces(piece, out + marked, waiting_, waiting_count_,
                                      WholeUtf8Characters, [&](std::string_view bytes, char* into) {
                                        return codec_.EncodeFromUtf8(bytes, into, state);
                                      });
}

std::size_t Utf8ToUnicode::Finish(char* out) {
  std::size_t written = WriteMark(out);
  ShiftState state;
  written += codec_.EncodeFromUtf8({waiting_, waiting_count_}, out + written, state);
  waiting_count_ = 0;
  return written;
}

}  // namespace platform
