#pragma once

#include <streambuf>
#include <string>

// The stream buffer behind trelvane-convert's standard error: it gathers a
// line's text and hands it over whole at each flush, so a character of two
// bytes is never cut in two on its way to a Windows console, which is given
// characters rather than bytes (see platform/console.h).
class StandardErrorBuffer : public std::streambuf {
 public:
  ~StandardErrorBuffer() override;

 protected:
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  std::string pending_;
};
