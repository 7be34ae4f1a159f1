#pragma once

#include <stdexcept>

// Raised for a source this program cannot convert as asked, such as UTF-16
// text read as a byte page.
class UnsupportedTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
