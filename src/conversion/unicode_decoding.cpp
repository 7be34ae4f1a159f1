#include "conversion/unicode_decoding.h"

#include <cstring>

#include "conversion/inexact_character_error.h"
#include "conversion/text_block.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

// Bytes that may wait between two reads: a unit cut short and a high
// surrogate waiting for its partner, or the bytes before the mark is known.
constexpr std::size_t kMostWaiting = 8;

}  // namespace

UnicodeDecoding::UnicodeDecoding(unsigned page, bool byte_order_open, bool ctrl_z_at_block_starts,
                                 bool strict, std::size_t read_size)
    : chosen_page_(page),
      byte_order_open_(byte_order_open),
      ctrl_z_at_block_starts_(ctrl_z_at_block_starts),
      strict_(strict),
      raw_(read_size + kMostWaiting) {}

std::span<char> UnicodeDecoding::Room() { return {raw_.data() + waiting_, raw_.size() - waiting_}; }

// Only whole characters are decoded, and as whole ones, so the decoder never
// holds bytes back and the output's first character begins at the first byte
// waiting: the offsets of the characters after it are counted from there.
std::size_t UnicodeDecoding::Decode(std::size_t count, bool at_end, char* out) {
  waiting_ += count;
  if (page_ == 0 && !StartText(at_end)) return 0;
  const std::string_view text(raw_.data(), waiting_);
  std::size_t whole = at_end ? text.size() : units_->WholeCharacters(text);
  whole = EndAtBlockStartCtrlZ(whole);
  if (strict_) whole = StopBeforeInvalid(whole);
  output_offset_ = waiting_offset_;
  std::size_t written = decoder_->DecodeWhole(text.substr(0, whole), out);
  Drop(whole);
  if (at_end && waiting_ == 0) ended_ = true;
  if (ended_) written += decoder_->Finish(out + written);
  return written;
}

// The mark decides the byte order where the name leaves it open, so the
// first four bytes wait for each other, unless the file is shorter.
bool UnicodeDecoding::StartText(bool at_end) {
  const std::string_view start(raw_.data(), waiting_);
  if (start.size() < 4 && !at_end) return false;
  const platform::UnicodeSourceForm form =
      platform::ReadUnicodeSourceAs(chosen_page_, byte_order_open_, start);
  page_ = form.page;
  width_ = platform::IsUtf32Page(page_) ? 4 : 2;
  decoder_.emplace(page_);
  units_.emplace(page_, platform::kUtf8CodePage);
  Drop(form.mark_length);
  return true;
}

// Block starts are file offsets, so where the reads happen to end cannot
// change where the text ends.
std::size_t UnicodeDecoding::EndAtBlockStartCtrlZ(std::size_t whole) {
  if (!ctrl_z_at_block_starts_) return whole;
  const std::size_t ctrl_z_byte = platform::IsBigEndianPage(page_) ? width_ - 1 : 0;
  std::size_t at = (kTextBlockSize - waiting_offset_ % kTextBlockSize) % kTextBlockSize;
  for (; at + width_ <= whole; at += kTextBlockSize) {
    bool ctrl_z = true;
    for (std::size_t i = 0; i < width_; ++i) {
      ctrl_z = ctrl_z && raw_[at + i] == (i == ctrl_z_byte ? kCtrlZ : '\0');
    }
    if (ctrl_z) {
      ctrl_z_offset_ = waiting_offset_ + at;
      ended_ = true;
      return at;
    }
  }
  return whole;
}

// The text before a unit that is no character goes on first, so that an
// inexact character before it, on an earlier line, is the one reported. A
// Ctrl+Z unit after it is never reached, however far the last read went.
std::size_t UnicodeDecoding::StopBeforeInvalid(std::size_t whole) {
  const std::string_view text(raw_.data(), whole);
  const std::optional<platform::InexactCharacter> invalid = units_->FirstInexact(text);
  if (!invalid) return whole;
  ended_ = false;
  ctrl_z_offset_.reset();
  if (invalid->offset > 0) return invalid->offset;
  throw InexactCharacterError(waiting_offset_, *invalid, text.substr(0, invalid->length), page_,
                              platform::kUtf8CodePage);
}

std::uint64_t UnicodeDecoding::SourceOffset(const char* out, std::size_t position) const {
  std::uint64_t offset = output_offset_;
  for (std::size_t i = 0; i < position; ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if ((byte & 0xC0) == 0x80) continue;
    offset += width_ == 4 || byte >= 0xF0 ? 4 : 2;
  }
  return offset;
}

void UnicodeDecoding::Drop(std::size_t count) {
  waiting_ -= count;
  std::memmove(raw_.data(), raw_.data() + count, waiting_);
  waiting_offset_ += count;
}
