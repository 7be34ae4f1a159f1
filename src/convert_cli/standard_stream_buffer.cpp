#include "convert_cli/standard_stream_buffer.h"

#include <utility>

namespace {

// Text unflushed beyond this goes out by whole lines, so that the lines of a
// long --dry-run or --detect never pile up in memory.
constexpr std::size_t kMostPending = 64 * 1024;

}  // namespace

// What is left goes out with the program's end; a failure then has nowhere
// to be told, which is why standard output is closed before.
StandardStreamBuffer::~StandardStreamBuffer() { sync(); }

StandardStreamBuffer::int_type StandardStreamBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  pending_ += traits_type::to_char_type(byte);
  WriteWholeLinesIfMany();
  return byte;
}

std::streamsize StandardStreamBuffer::xsputn(const char* bytes, std::streamsize count) {
  pending_.append(bytes, static_cast<std::size_t>(count));
  WriteWholeLinesIfMany();
  return count;
}

// A text that cannot be written is dropped, not tried again with the next.
int StandardStreamBuffer::sync() {
  if (pending_.empty()) return 0;
  platform::OsError error = Write(pending_);
  pending_.clear();
  return error == platform::kSuccess ? 0 : -1;
}

platform::OsError StandardStreamBuffer::Close() {
  sync();
  if (close_ == nullptr) return failure_;
  const platform::OsError error = std::exchange(close_, nullptr)();
  if (failure_ == platform::kSuccess) failure_ = error;
  return failure_;
}

platform::OsError StandardStreamBuffer::Write(std::string_view text) {
  const platform::OsError error = write_(text);
  if (failure_ == platform::kSuccess) failure_ = error;
  return error;
}

// A line is never cut, and with it no character.
void StandardStreamBuffer::WriteWholeLinesIfMany() {
  if (pending_.size() < kMostPending) return;
  const std::size_t line_end = pending_.rfind('\n');
  if (line_end == std::string::npos) return;
  Write(std::string_view(pending_).substr(0, line_end + 1));
  pending_.erase(0, line_end + 1);
}
