#pragma once

#include <streambuf>
#include <string>
#include <string_view>

#include "platform/os_error.h"

// The stream buffer behind trelvane-convert's standard error and output: it
// gathers a line's text and hands it over whole at each flush, so a
// character of several bytes is never cut in two on its way to a Windows
// console, which is given characters rather than bytes (see
// platform/console.h). It keeps the first failure, so that output lost on
// the way is told at the end rather than taken for done.
class StandardStreamBuffer : public std::streambuf {
 public:
  using Writer = platform::OsError (*)(std::string_view text);
  using Closer = platform::OsError (*)();
  // `write` is platform::WriteStandardError or platform::WriteStandardOutput,
  // `close` platform::CloseStandardOutput or none.
  explicit StandardStreamBuffer(Writer write, Closer close = nullptr)
      : write_(write), close_(close) {}
  ~StandardStreamBuffer() override;

  // Writes out what is left and closes the stream; returns the first failure
  // of any write to it or of the close, kSuccess when everything arrived.
  platform::OsError Close();

 protected:
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  void WriteWholeLinesIfMany();
  platform::OsError Write(std::string_view text);

  Writer write_;
  Closer close_;
  std::string pending_;
  platform::OsError failure_ = platform::kSuccess;
};
