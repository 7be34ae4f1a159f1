#pragma once

#include <streambuf>
#include <string>
#include <string_view>

#include "platform/os_error.h"

// The stream buffer behind trelvane-convert's standard error and output: it
// gathers a line's text and hands it over whole at each flush, so a
// character of several bytes is never cut in two on its way to a Windows
// console, which is given characters rather than bytes (see
// platform/console.h).
class StandardStreamBuffer : public std::streambuf {
 public:
  using Writer = platform::OsError (*)(std::string_view text);
  // `write` is platform::WriteStandardError or platform::WriteStandardOutput.
  explicit StandardStreamBuffer(Writer write) : write_(write) {}
  ~StandardStreamBuffer() override;

 protected:
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  void WriteWholeLinesIfMany();

  Writer write_;
  std::string pending_;
};
