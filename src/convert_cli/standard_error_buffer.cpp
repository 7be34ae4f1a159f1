#include "convert_cli/standard_error_buffer.h"

#include "platform/console.h"

// What is left goes out with the program's end; a failure then has nowhere
// to be told.
StandardErrorBuffer::~StandardErrorBuffer() { sync(); }

StandardErrorBuffer::int_type StandardErrorBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  pending_ += traits_type::to_char_type(byte);
  return byte;
}

std::streamsize StandardErrorBuffer::xsputn(const char* bytes, std::streamsize count) {
  pending_.append(bytes, static_cast<std::size_t>(count));
  return count;
}

// A text that cannot be written is dropped, not tried again with the next.
int StandardErrorBuffer::sync() {
  if (pending_.empty()) return 0;
  platform::OsError error = platform::WriteStandardError(pending_);
  pending_.clear();
  return error == platform::kSuccess ? 0 : -1;
}
