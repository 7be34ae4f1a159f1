#include "conversion/line_recoder.h"

#include "conversion/inexact_character_error.h"

namespace {

// Text is recoded in pieces of at most this many bytes, through a buffer
// that holds a piece's worst growth.
constexpr std::size_t kPieceBytes = 16 * 1024;

}  // namespace

LineRecoder::LineRecoder(TextWriter& result, const platform::CodePageRecoder& recoder, bool strict)
    : result_(result),
      recoder_(recoder),
      strict_(strict),
      own_codec_source_(platform::IsOwnCodecPage(recoder.FromPage())),
      recoded_(platform::CodePageRecoder::kMaxBytesPerByte * kPieceBytes +
               platform::CodePageRecoder::kMaxEndLineBytes) {}

void LineRecoder::BeginLine() {
  ++line_;
  characters_before_ = 0;
  waiting_.clear();
  result_.BeginLine();
}

bool LineRecoder::CopyStretch(TextReader& source) {
  std::string_view stretch;
  bool line_goes_on = ReadStretch(source, stretch);
  if (line_goes_on) {
    Write(stretch);
  } else {
    WriteLast(stretch);
  }
  return line_goes_on;
}

// The own codecs decode a character that the end of the text cuts short as
// its first byte alone, as the line's end recodes it: so the rest of a line,
// with nothing waiting before it, is recoded as it stands, without first
// finding where its characters end, which on GB18030 costs a pass over the
// line. Most lines are a single stretch.
void LineRecoder::WriteLast(std::string_view stretch) {
  if (!own_codec_source_ || !waiting_.empty() || stretch.size() > kPieceBytes) {
    return Write(stretch);
  }
  RecodeWhole(stretch);
}

// The line's last bytes go a character at a time: a sequence cut short
// among them must not take the bytes after it along.
void LineRecoder::EndLine() {
  std::string_view rest = waiting_;
  while (!rest.empty()) {
    std::size_t length = recoder_.FirstCharacterLength(rest, state_);
    RecodeWhole(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  waiting_.clear();
  std::size_t count = recoder_.EndLine(state_, recoded_.data());
  if (count > 0) result_.Write({recoded_.data(), count});
  result_.EndLine();
}

// A piece cut inside a character leaves its start for the next piece; at the
// stretch's end it waits for the next stretch.
void LineRecoder::Write(std::string_view stretch) {
  CompleteWaiting(stretch);
  while (!stretch.empty()) {
    std::string_view piece = stretch.substr(0, kPieceBytes);
    std::size_t whole = recoder_.WholeCharacters(piece, state_);
    RecodeWhole(piece.substr(0, whole));
    if (whole < piece.size() && piece.size() == stretch.size()) {
      waiting_.assign(piece.substr(whole));
      return;
    }
    stretch.remove_prefix(whole);
  }
}

// The waiting bytes take the stretch's first bytes one at a time until they
// are whole characters; a byte that cannot go on a character ends it.
void LineRecoder::CompleteWaiting(std::string_view& stretch) {
  while (!waiting_.empty() && !stretch.empty()) {
    waiting_ += stretch.front();
    stretch.remove_prefix(1);
    std::size_t whole = recoder_.WholeCharacters(waiting_, state_);
    if (whole == 0) continue;
    std::string completed = waiting_.substr(0, whole);
    waiting_.erase(0, whole);
    RecodeWhole(completed);
  }
}

void LineRecoder::RecodeWhole(std::string_view text) {
  if (text.empty()) return;
  if (strict_) CheckExact(text);
  std::size_t count = recoder_.Recode(text, recoded_.data(), &state_);
  result_.Write({recoded_.data(), count});
}

void LineRecoder::CheckExact(std::string_view text) {
  if (auto inexact = recoder_.FirstInexact(text, state_)) {
    std::uint64_t column =
        characters_before_ + recoder_.CountCharacters(text.substr(0, inexact->offset), state_) + 1;
    throw InexactCharacterError(line_, column, *inexact,
                                text.substr(inexact->offset, inexact->length), recoder_.FromPage(),
                                recoder_.ToPage());
  }
  characters_before_ += recoder_.CountCharacters(text, state_);
}
